/*
 * Decodes a replay only to choose the route; the chosen verifier gets the job unchanged and its
 * verdict is returned as it is.
 */
#include "server/build_routed_verifier.h"

#include "engine/input/replay_file.h"
#include "game/core/simulation_version.h"

namespace server {

bool RecordedInBrowser(const std::string& replay) {
  engine::Replay read;
  std::string error;
  // A failed decode gives false before webAssembly is looked at.
  return engine::DecodeReplay(replay, game::kSimulationVersion, read, error) && read.webAssembly;
}

Verdict BuildRoutedVerifier::Verify(const VerifyJob& job) {
  if (!RecordedInBrowser(job.replay)) return desktop_.Verify(job);
  if (web_) return web_->Verify(job);
  Verdict refused;
  refused.kind = Verdict::Kind::Refused;
  refused.reason = kNoBrowserRuns;
  return refused;
}

}  // namespace server
