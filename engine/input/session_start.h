#pragma once
// What a session needs to start from a replay's saves or to be recorded: the saves planted in a
// folder, a fresh folder to play in, and the header a recording starts with.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/replay_file.h"

namespace engine {

// Writes SAVES into FOLDER (made when missing) for a session to start from; an existing file of
// a save's name is never written over. False with the reason in ERROR.
bool PlantSaves(const std::vector<SavedFile>& saves, const std::string& folder, std::string& error);
// A fresh, empty folder under $TMPDIR (else /tmp) for a session to play in: its path in FOLDER,
// or false with the reason in ERROR.
bool MakeSessionFolder(std::string& folder, std::string& error);

// The header of a recording about to start: the simulation and build that record it, the seed,
// the player and what the session starts from (FOLDER's saves, the language, the screen).
Replay ReplayHeader(uint32_t simulationVersion, std::string buildId, uint64_t seed, bool bot, const std::string& folder);

}  // namespace engine
