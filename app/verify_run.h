#pragma once
// One submitted daily run played again, for siren-dash --verify in either build: the request read
// and checked as a daily run, and the run replayed headless in a folder of its own.
#include <string>
#include <string_view>

#include "engine/input/replay_file.h"
#include "server/verifier.h"

namespace app {

server::Verdict VerifyFailed(std::string why);

// The run a request carries, checked as a daily run of its date. False with VERDICT (Refused or
// Failed, with the reason) when it is none.
bool ReadVerifyRequest(std::string_view request, engine::Replay& replay, server::Verdict& verdict);

// Plays REPLAY from its saves in FOLDER, with the engine as the assets left it: once per process.
server::Verdict PlayVerifiedRun(const engine::Replay& replay, const std::string& folder);

// A fresh folder under TMPDIR (else /tmp) to play a run in; empty with ERROR when none can be made.
std::string MakeVerifyFolder(std::string& error);

// The folder the pool made for this worker (its TMPDIR) outlives a pool that was killed; empty,
// it goes with the worker.
void RemoveEmptyPoolFolder();

}  // namespace app
