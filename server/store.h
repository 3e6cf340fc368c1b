#pragma once
// Where players and verified runs are kept. Two implementations: SQLite in one file (one server)
// and PostgreSQL (several stateless servers sharing one database). Every call is safe from any
// thread; a failure throws StoreError and leaves nothing half-written.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace server {

struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A verified run, as the server re-simulated it.
struct RunRecord {
  std::string date;    // YYYY-MM-DD
  std::string player;  // the id the bearer token proved
  double seconds = 0;
  int coins = 0;
  long frames = 0;
  std::string replay;  // the replay file's bytes
  std::string replayDigest;  // SHA-256 of REPLAY, in hex: a resend of the same replay is one run
};

// The score a kept run was ranked at.
struct KeptScore {
  double seconds = 0;
  int coins = 0;
};

struct BoardRow {
  std::string player;
  double seconds = 0;
  int coins = 0;
};

// A player's best run of a day and its place: 1 is first; players with equal scores share a rank.
struct Standing {
  double seconds = 0;
  int coins = 0;
  long rank = 0;
};

class Store {
 public:
  virtual ~Store() = default;

  // False when ID is taken already.
  virtual bool AddPlayer(const std::string& id, const std::string& tokenDigest) = 0;
  virtual std::optional<std::string> TokenDigestOf(const std::string& id) = 0;
  // Counts one more submission by PLAYER in the minute MINUTE (minutes since the epoch) and
  // answers how many that minute has now. Shared by every server on the same database.
  virtual long CountSubmission(const std::string& player, long minute) = 0;
  // Keeps RUN, and makes it the player's best of its day when it beats the best so far (seconds,
  // then coins). Durable when it returns. A replay the player kept for that day already (the same
  // digest: a client resending after it lost the answer) is not kept again; either way the
  // answer is the score the replay is kept at.
  virtual KeptScore AddRun(const RunRecord& run) = 0;
  // The score of the replay with DIGEST that PLAYER kept for DATE, when there is one.
  virtual std::optional<KeptScore> KeptRun(const std::string& date, const std::string& player,
                                           const std::string& digest) = 0;
  // The day's best runs, one per player, best first; ties in the order they were reached.
  virtual std::vector<BoardRow> Top(const std::string& date, int count) = 0;
  virtual std::optional<Standing> StandingOf(const std::string& date, const std::string& player) = 0;
  // Every run PLAYER has kept for DATE (for checks and audits), oldest first.
  virtual std::vector<BoardRow> RunsOf(const std::string& date, const std::string& player) = 0;
};

}  // namespace server
