#pragma once
// --record and --replay for the game's main: what a recording takes down before play starts, and
// the data folder a replay plays in.
#include <string>

#include "app/options.h"
#include "engine/input/replay_file.h"

namespace app {

// Where a replay plays: --data-dir when given (it must hold no saves, for they would be
// overwritten), else a fresh temporary folder, which FRESH says and which is removed afterwards.
bool ChooseReplayFolder(const Options& options, std::string& folder, bool& fresh, std::string& error);

// Writes the replay's saves into FOLDER, where the session started from them.
bool PlantSaves(const engine::Replay& replay, const std::string& folder, std::string& error);

// The build this program is (git's short hash at configure time, else "unknown").
const char* BuildId();

// The header of a recording about to start: the program, the seed, the player and what the
// session starts from (the data folder's saves, the language, the screen).
engine::Replay BeginRecording(uint64_t seed, bool bot, const std::string& folder);

// Whether REPLAY was recorded by a build of this kind (desktop or WebAssembly): only then is its
// arithmetic this build's to the last bit.
bool RecordedByThisKindOfBuild(const engine::Replay& replay);

// What a replay holds, in a line for its player: its frames, the clock they ran by (the mean and
// the extremes of the frame times) and the screen changes on its tape.
std::string DescribeReplay(const engine::Replay& replay);

// The line a session without the bot prints when recorded or replayed, so the two can be compared:
// its frames and the hash of its world and saves as they stand.
std::string SessionLine(long frames, const std::string& folder);

}  // namespace app
