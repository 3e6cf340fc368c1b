#include "app/replay_session.h"

#include "engine/core/state_hash.h"
#include "engine/input/session_start.h"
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
  return engine::MakeSessionFolder(folder, error);
}

bool PlantSaves(const engine::Replay& replay, const std::string& folder, std::string& error) {
  return engine::PlantSaves(replay.saves, folder, error);
}

const char* BuildId() { return SIREN_BUILD_ID; }

engine::Replay BeginRecording(uint64_t seed, bool bot, const std::string& folder) {
  return engine::ReplayHeader(game::kSimulationVersion, BuildId(), seed, bot, folder);
}

std::string SessionLine(long frames, const std::string& folder) { return engine::SessionLine(frames, folder); }

}  // namespace app
