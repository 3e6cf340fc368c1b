#pragma once
// A recorded session as one file: what it was recorded by and with (the simulation it played, the
// build, the seed, the language, the screen), the saves it started from, and its input tape.
// The reader trusts nothing: a file that is damaged, cut short, too big, of another format or of
// another simulation is refused with the reason, and a save's name is a plain file name.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_tape.h"

namespace engine {

struct SavedFile {
  std::string name;
  std::string bytes;
  bool operator==(const SavedFile&) const = default;
};

struct Replay {
  static constexpr uint32_t kFormatVersion = 1;
  static constexpr size_t kMaxFileBytes = 64u << 20;

  uint32_t simulationVersion = 0;
  std::string buildId;
  uint64_t seed = 0;
  bool bot = false;    // the built-in player pressed; it is there again when this plays back
  bool daily = false;  // a daily chase attempt (the seed is the day's)
  std::string language;
  int screenWidth = 0, screenHeight = 0;
  std::vector<SavedFile> saves;
  InputTape tape;
  bool operator==(const Replay&) const = default;
};

std::string EncodeReplay(const Replay& replay);
// False with the reason in ERROR. A replay of another SIMULATION_VERSION is refused: it would play
// differently, and a wrong game shown as a replay is worse than none.
bool DecodeReplay(std::string_view bytes, uint32_t simulationVersion, Replay& out, std::string& error);

// Whole-file helpers; false with the reason in ERROR. Writing goes through a temporary file in the
// same folder, renamed over the target once complete.
bool ReadReplayFile(const std::string& path, uint32_t simulationVersion, Replay& out, std::string& error);
bool WriteReplayFile(const std::string& path, const Replay& replay, std::string& error);

// The saves of FOLDER a session starts from: its regular files but the log and the lock.
std::vector<SavedFile> SnapshotSaves(const std::string& folder);

}  // namespace engine
