#include "app/replay_session.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/state_hash.h"
#include "engine/core/screen.h"
#include "game/core/simulation_version.h"

#ifndef SIREN_BUILD_ID
#define SIREN_BUILD_ID "unknown"
#endif

namespace app {

bool ChooseReplayFolder(const Options& options, std::string& folder, bool& fresh, std::string& error) {
  fresh = options.dataDir.empty();
  if (!fresh) {
    folder = options.dataDir;
    if (!engine::SnapshotSaves(folder).empty()) {
      error = "--data-dir " + folder + " holds saves, which the replay's own would overwrite; give an empty folder";
      return false;
    }
    return true;
  }
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/siren-dash-replay-XXXXXX";
  if (!::mkdtemp(pattern.data())) {
    error = "cannot make a folder to replay in (" + pattern + "): " + std::strerror(errno);
    return false;
  }
  folder = pattern;
  return true;
}

bool PlantSaves(const engine::Replay& replay, const std::string& folder, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  for (const engine::SavedFile& save : replay.saves) {
    // The reader has let only plain file names through; O_EXCL keeps an existing file whole.
    const std::string path = folder + "/" + save.name;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    for (size_t done = 0; ok && done < save.bytes.size();) {
      ssize_t n = ::write(fd, save.bytes.data() + done, save.bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      ok = n > 0;
      if (ok) done += size_t(n);
    }
    if (fd >= 0) ::close(fd);
    if (!ok) {
      error = "cannot write the replay's save " + path + ": " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

engine::Replay BeginRecording(uint64_t seed, bool bot, const std::string& folder) {
  engine::Replay replay;
  replay.simulationVersion = game::kSimulationVersion;
  replay.buildId = SIREN_BUILD_ID;
  replay.seed = seed;
  replay.bot = bot;
#ifdef __EMSCRIPTEN__
  replay.webAssembly = true;
#endif
  replay.language = engine::Application::systemLanguage();
  replay.screenWidth = engine::Screen::width();
  replay.screenHeight = engine::Screen::height();
  replay.screenInsets = engine::Screen::givenInsets();
  replay.saves = engine::SnapshotSaves(folder);
  return replay;
}

bool RecordedByThisKindOfBuild(const engine::Replay& replay) {
#ifdef __EMSCRIPTEN__
  return replay.webAssembly;
#else
  return !replay.webAssembly;
#endif
}

std::string DescribeReplay(const engine::Replay& replay) {
  const engine::InputTape& tape = replay.tape;
  std::vector<engine::FrameTimeRun> runs = tape.frameTimes;
  std::sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.seconds < b.seconds; });
  const uint64_t frames = tape.frameCount();
  double total = 0, median = 0;
  uint64_t counted = 0;
  for (const engine::FrameTimeRun& run : runs) {
    total += run.seconds * run.count;
    if (counted < (frames + 1) / 2 && counted + run.count >= (frames + 1) / 2) median = run.seconds;
    counted += run.count;
  }
  const long changes = std::count_if(tape.inputs.begin(), tape.inputs.end(), [](const engine::TapedInput& in) {
    return in.kind == engine::InputKind::Screen;
  });
  char line[256];
  std::snprintf(line, sizeof line, "%llu frames, %.1f s of clock (%.3f ms a frame as the median, %.3f to %.3f), %ld screen change%s",
                static_cast<unsigned long long>(frames), total, median * 1000, runs.empty() ? 0.0 : runs.front().seconds * 1000,
                runs.empty() ? 0.0 : runs.back().seconds * 1000, changes, changes == 1 ? "" : "s");
  return line;
}

std::string SessionLine(long frames, const std::string& folder) {
  engine::StateHash hash;
  if (engine::Scene* scene = engine::Engine::Instance().activeScene()) hash.AddWorld(*scene);
  hash.AddFolder(folder);
  return "{\"frames\":" + std::to_string(frames) + ",\"state_hash\":\"" + hash.Hex() + "\"}";
}

}  // namespace app
