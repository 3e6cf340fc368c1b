#pragma once
// Sends each submitted run to the verifier of the build kind that recorded it. The browser's
// (WebAssembly) build rounds sin, cos and atan2 differently now and then from the desktop's, so a
// run re-simulated by the other kind can end at another score: a browser run goes to the
// WebAssembly game's pool, any other to the desktop game's. Which kind recorded a run is read
// from the replay itself, by the replay reader; a replay it cannot read goes to the desktop pool,
// which refuses it with the reader's reason. Without a WebAssembly pool a browser run is refused.
#include "server/verifier.h"

namespace server {

inline constexpr const char* kNoBrowserRuns =
    "this server does not verify browser runs: it has no WebAssembly build of the game to play them";

class BuildRoutedVerifier final : public Verifier {
 public:
  // WEB may be null: this server then refuses browser runs.
  BuildRoutedVerifier(Verifier& desktop, Verifier* web) : desktop_(desktop), web_(web) {}
  Verdict Verify(const VerifyJob& job) override;

 private:
  Verifier& desktop_;
  Verifier* web_;
};

// Whether REPLAY (a replay file's bytes) reads as one the WebAssembly build recorded.
bool RecordedInBrowser(const std::string& replay);

}  // namespace server
