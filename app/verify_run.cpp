/*
 * Turns one request into a verdict. ReadVerifyRequest parses and checks the run, MakeVerifyFolder
 * makes the folder it is played in, and PlayVerifiedRun sets the engine up from the replay, lets
 * the tape drive the game and reads the score off the daily chase. Failed covers a malformed
 * request or a folder that cannot be prepared; Refused is kept for a run that does not pass the
 * daily check.
 */
#include "app/verify_run.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/replay_session.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/file_store.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/input/input_seam.h"
#include "engine/platform/input_feeds.h"
#include "engine/platform/replay_backend.h"
#include "game/core/local_save.h"
#include "game/flow/daily_chase.h"
#include "game/flow/daily_run_check.h"
#include "game/scene/scenes.h"
#include "server/verify_wire.h"

namespace app {

using server::Verdict;

Verdict VerifyFailed(std::string why) {
  Verdict v;
  v.kind = Verdict::Kind::Failed;
  v.reason = std::move(why);
  return v;
}

bool ReadVerifyRequest(std::string_view request, engine::Replay& replay, Verdict& verdict) {
  std::string_view date, bytes;
  if (!server::wire::ParseRequest(request, date, bytes)) {
    verdict = VerifyFailed("the request is malformed");
    return false;
  }
  // Cleared first, because ReadDailyRun writes its reason straight into the verdict.
  verdict = Verdict{};
  if (game::ReadDailyRun(bytes, date, game::DailyChase::StartSaves(), replay, verdict.reason)) return true;
  verdict.kind = Verdict::Kind::Refused;
  return false;
}

Verdict PlayVerifiedRun(const engine::Replay& replay, const std::string& folder) {
  // LockDataFolder is given no path, so the data path has to be set before it.
  engine::Application::SetPersistentDataPath(folder);
  std::string error;
  if (!engine::FileStore::LockDataFolder(error) || !PlantSaves(replay, folder, error))
    return VerifyFailed("cannot prepare the run's folder: " + error);
  game::LocalSave::Recover();
  // Seed, language and screen size are in place before LoadScene, so the scene already starts
  // under the recorded conditions.
  engine::Random::InitState(replay.seed);
  if (!replay.language.empty()) engine::Application::SetSystemLanguage(replay.language);
  engine::Screen::SetSize(replay.screenWidth, replay.screenHeight);
  engine::ReplayBackend backend(replay.tape);
  // The seam is given the tape's address, so the replay must stay alive and in place until Stop.
  engine::InputSeam::Play(&replay.tape, engine::LiveInputFeeds());
  game::RegisterScenes(false, uint32_t(replay.seed), true);
  engine::Engine::Instance().LoadScene(0);
  Verdict verdict;
  verdict.frames = backend.Run(-1);
  engine::InputSeam::Stop();
  verdict.kind = Verdict::Kind::Accepted;
  if (const game::DailyChase* daily = game::DailyChase::Active()) {
    verdict.seconds = daily->score().seconds;
    verdict.coins = daily->score().coins;
  }
  return verdict;
}

namespace {

// Where the pool wants this worker's runs played: its TMPDIR. Node hands the WebAssembly game no
// environment, so there the pool starts the worker in that folder instead.
std::string PoolFolder() {
#ifdef __EMSCRIPTEN__
  // The error_code form does not throw; on failure the path is empty and MakeVerifyFolder falls
  // back to /tmp.
  std::error_code ec;
  return std::filesystem::current_path(ec).string();
#else
  const char* tmp = std::getenv("TMPDIR");
  return tmp && *tmp ? tmp : "";
#endif
}

}  // namespace

std::string MakeVerifyFolder(std::string& error) {
  const std::string pool = PoolFolder();
  std::string folder = (pool.empty() ? std::string("/tmp") : pool) + "/siren-dash-verify-XXXXXX";
  // mkdtemp overwrites the six X's in place, so folder then holds the real name.
  if (::mkdtemp(folder.data())) return folder;
  error = std::string("cannot make a folder to play in: ") + std::strerror(errno);
  return {};
}

void RemoveEmptyPoolFolder() {
  const std::string pool = PoolFolder();
  // The prefix keeps a shared TMPDIR such as /tmp from being removed, and rmdir fails on a folder
  // that still has something in it.
  if (std::filesystem::path(pool).filename().string().rfind("siren-dash-verifier-", 0) == 0) ::rmdir(pool.c_str());
}

}  // namespace app
