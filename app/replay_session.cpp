/*
 * Serves both ends of a recorded session: the header taken before recording, and the folder, saves
 * and description used when replaying. Most functions hand over to the engine, adding this
 * program's build id and simulation version.
 */
#include "app/replay_session.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/state_hash.h"
#include "engine/input/session_start.h"
#include "game/core/simulation_version.h"

#ifndef SIREN_BUILD_ID
#define SIREN_BUILD_ID "unknown"
#endif

namespace app {

bool ChooseReplayFolder(const Options& options, std::string& folder, bool& fresh, std::string& error) {
  // Set before anything can fail; the caller deletes the folder afterwards only when this is true.
  fresh = options.dataDir.empty();
  if (!fresh) {
    folder = options.dataDir;
    if (!engine::SnapshotSaves(folder).empty()) {
      error = "--data-dir " + folder + " holds saves, which the replay's own would overwrite; give an empty folder";
      return false;
    }
    return true;
  }
  return engine::MakeSessionFolder(folder, error);
}

bool PlantSaves(const engine::Replay& replay, const std::string& folder, std::string& error) {
  return engine::PlantSaves(replay.saves, folder, error);
}

const char* BuildId() { return SIREN_BUILD_ID; }

engine::Replay BeginRecording(uint64_t seed, bool bot, const std::string& folder) {
  return engine::ReplayHeader(game::kSimulationVersion, BuildId(), seed, bot, folder);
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
  // A sorted copy, because the tape's own order is the order of play.
  std::vector<engine::FrameTimeRun> runs = tape.frameTimes;
  std::sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.seconds < b.seconds; });
  const uint64_t frames = tape.frameCount();
  double total = 0, median = 0;
  uint64_t counted = 0;
  for (const engine::FrameTimeRun& run : runs) {
    total += run.seconds * run.count;
    // Finds the run holding the middle frame, the lower one for an even count, without expanding
    // the runs. With 3 frames of 10 ms and 2 of 20 ms the middle is frame 3; the first run covers
    // frames 1 to 3, so the median is 10 ms. An empty tape leaves it at 0.
    if (counted < (frames + 1) / 2 && counted + run.count >= (frames + 1) / 2) median = run.seconds;
    counted += run.count;
  }
  const long changes = std::count_if(tape.inputs.begin(), tape.inputs.end(), [](const engine::TapedInput& in) {
    return in.kind == engine::InputKind::Screen;
  });
  char line[256];
  // The empty checks keep front and back from being called on a tape without frames.
  std::snprintf(line, sizeof line, "%llu frames, %.1f s of clock (%.3f ms a frame as the median, %.3f to %.3f), %ld screen change%s",
                static_cast<unsigned long long>(frames), total, median * 1000, runs.empty() ? 0.0 : runs.front().seconds * 1000,
                runs.empty() ? 0.0 : runs.back().seconds * 1000, changes, changes == 1 ? "" : "s");
  return line;
}


std::string SessionLine(long frames, const std::string& folder) { return engine::SessionLine(frames, folder); }

}  // namespace app
