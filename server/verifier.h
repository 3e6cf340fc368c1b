#pragma once
// What checks a submitted daily run: it plays the replay again with the game's own simulation and
// says what score the inputs give. The board trusts only that score.
#include <cmath>
#include <optional>
#include <string>

namespace server {

struct VerifyJob {
  std::string date;    // YYYY-MM-DD the run is submitted for
  std::string replay;  // the replay file's bytes, as posted
  std::optional<double> claimedSeconds;  // what the client says it scored, when it says
  std::optional<int> claimedCoins;
};

struct Verdict {
  enum class Kind {
    Accepted,  // SECONDS and COINS are the re-simulated score
    Refused,   // the run is not a valid daily run of DATE; REASON says why (a 4xx)
    Busy,      // the queue is full: try again later (a 503 with Retry-After)
    Failed,    // the verifier itself broke (a 500); REASON says how
  };
  Kind kind = Kind::Failed;
  std::string reason;
  double seconds = 0;
  int coins = 0;
  long frames = 0;
};

// Whether the job's claimed (seconds, coins) is the score SECONDS and COINS; seconds as shown, to a
// tenth. No claim matches anything.
inline bool ClaimMatches(const VerifyJob& job, double seconds, int coins) {
  if (job.claimedCoins && *job.claimedCoins != coins) return false;
  // The game shows and sends seconds to a tenth; the half-tenth and a hair allow its rounding.
  return !job.claimedSeconds || std::fabs(*job.claimedSeconds - seconds) <= 0.05 + 1e-9;
}

class Verifier {
 public:
  virtual ~Verifier() = default;
  // Blocks until the run is verified; answers Busy at once when no more work can be queued.
  virtual Verdict Verify(const VerifyJob& job) = 0;
};

}  // namespace server
