#include "game/flow/daily_session.h"

#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/state_hash.h"
#include "engine/input/input_seam.h"
#include "engine/input/session_start.h"
#include "game/core/local_save.h"
#include "game/core/simulation_version.h"
#include "game/flow/daily_archive.h"
#include "game/flow/daily_chase.h"
#include "game/scene/scenes.h"
#include "game/services/leaderboard_queue.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_rank.h"

namespace game {
namespace {

// Shows the ranking panel once, over the start screen the career's scene opens with.
class RankingOnReturn : public engine::Component {
 public:
  void Update() override {
    if (UIManager* ui = UIManager::Instance()) ui->Show<UIRank>(true);
    scene()->Destroy(gameObject());
  }
};

}  // namespace

DailySession& DailySession::Instance() {
  static DailySession session;
  return session;
}

bool DailySession::Begin(const DailyDay& day, bool bot, After after, std::string& error) {
  if (active_) {
    error = "a daily chase attempt is under way already";
    return false;
  }
  std::string folder;
  if (!engine::MakeSessionFolder(folder, error)) return false;
  if (!engine::PlantSaves(DailyChase::StartSaves(), folder, error)) {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return false;
  }
  day_ = day;
  bot_ = bot;
  after_ = after;
  active_ = true;
  started_ = false;
  kept_ = false;
  finished_ = false;
  score_ = {};
  career_ = engine::Application::persistentDataPath();
  folder_ = folder;
  // At launch nothing plays yet; from a panel the scene that asked must first finish its frame.
  if (after == After::Quit)
    Start();
  else
    engine::Engine::Instance().AfterThisFrame([this] { Start(); });
  return true;
}

void DailySession::Start() {
  if (!active_) return;  // left before its frame ended
  // The career's scene ends first, so whatever it saves on its way out lands in the career's folder.
  engine::Engine::Instance().Shutdown();
  LocalSave::Flush();
  engine::Application::SetPersistentDataPath(folder_);
  started_ = true;
  engine::Random::InitState(day_.seed);
  engine::Debug::Log("daily chase of " + day_.date + " in " + folder_);
  replay_ = engine::ReplayHeader(kSimulationVersion, buildId, day_.seed, bot_, folder_);
  replay_.daily = true;
  engine::InputSeam::Record(&replay_.tape);
  DailyChase::RaceGhostsOf(career_, day_);
  RegisterScenes(bot_, uint32_t(day_.seed), true);
  engine::Engine::Instance().LoadScene(kBootSceneIndex);
}

void DailySession::Over(const DailyScore& score) {
  if (!active_ || after_ == After::Quit) return engine::Engine::Instance().RequestQuit();
  score_ = score;
  engine::Engine::Instance().AfterThisFrame([this] { Return(); });
}

std::string DailySession::Keep(std::string& error) {
  if (!started() || kept_) {
    error = "no daily chase attempt to keep";
    return {};
  }
  engine::InputSeam::Stop();
  kept_ = true;
  const DailyChase* attempt = DailyChase::Active();
  if (attempt) score_ = attempt->score();
  // The attempt's saves as they stand once every queued write has landed: what its replay ends with.
  LocalSave::Flush();
  lastLine_ = engine::SessionLine(long(replay_.tape.frameCount()), folder_);
  lastKept_ = DailyArchive::Keep(career_, day_, replay_, score_, error, attempt ? &attempt->path() : nullptr);
  finished_ = attempt && attempt->over();
  DailyArchive::Prune(career_, DailyDay::Today());
  if (!lastKept_.empty())
    engine::Debug::Log("daily chase: the attempt is kept as " + lastKept_ + " " + lastLine_);
  return lastKept_;
}

void DailySession::Leave() {
  if (!active_) return;
  if (started_) {
    // What the attempt's scene saved on its way out lands in the attempt's folder, not the career's.
    LocalSave::Flush();
    engine::Application::SetPersistentDataPath(career_);
  }
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
  active_ = false;
}

void DailySession::Return() {
  std::string error;
  if (Keep(error).empty()) engine::Debug::LogError("daily chase: the attempt's replay is lost: " + error);
  engine::Engine::Instance().Shutdown();
  Leave();
  // A finished attempt goes to the world board too; the career's client sends it from its queue.
  if (!leaderboard.empty() && finished_ && !lastKept_.empty())
    LeaderboardQueue::Add({day_.date, std::filesystem::path(lastKept_).filename().string(), score_.seconds, score_.coins});
  RegisterScenes(false, 0, false, leaderboard);
  engine::Random::InitState(engine::Random::FreshSeed());
  engine::Engine::Instance().LoadScene(kGameSceneIndex);
  if (engine::Scene* scene = engine::Engine::Instance().activeScene())
    scene->CreateObject("RankingOnReturn")->AddComponent<RankingOnReturn>();
}

}  // namespace game
