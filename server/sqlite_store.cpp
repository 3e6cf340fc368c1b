/*
 * Keeps players, runs, best scores and submission counts through a single SQLite connection. Each
 * public method locks the mutex for its whole length, prepares its statement afresh, binds, steps
 * and copies the results out before unlocking. The methods that write with several statements open
 * a Transaction before preparing them, so an exception on the way finalises the statements first
 * and then rolls back. SQLite failures surface as StoreError.
 */
#include "server/sqlite_store.h"

#include <sqlite3.h>

#include "server/board_sql.h"

namespace server {
namespace {

// Runs at every open, so each statement must tolerate what exists already; a column added here
// would not reach a table that an older database has. Since bests refers to runs and both refer to
// players, rows must be inserted in the order player, run, best.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS players(
  id TEXT PRIMARY KEY,
  token_digest TEXT NOT NULL,
  created_at INTEGER NOT NULL DEFAULT (unixepoch()));
CREATE TABLE IF NOT EXISTS runs(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  date TEXT NOT NULL,
  player_id TEXT NOT NULL REFERENCES players(id),
  seconds REAL NOT NULL,
  coins INTEGER NOT NULL,
  frames INTEGER NOT NULL,
  replay BLOB NOT NULL,
  submitted_at INTEGER NOT NULL DEFAULT (unixepoch()));
CREATE INDEX IF NOT EXISTS runs_by_player ON runs(date, player_id);
CREATE TABLE IF NOT EXISTS bests(
  date TEXT NOT NULL,
  player_id TEXT NOT NULL REFERENCES players(id),
  seconds REAL NOT NULL,
  coins INTEGER NOT NULL,
  run_id INTEGER NOT NULL REFERENCES runs(id),
  PRIMARY KEY(date, player_id));
CREATE INDEX IF NOT EXISTS bests_by_score ON bests(date, seconds DESC, coins DESC, run_id);
CREATE TABLE IF NOT EXISTS run_digests(
  date TEXT NOT NULL,
  player_id TEXT NOT NULL REFERENCES players(id),
  digest TEXT NOT NULL,
  seconds REAL NOT NULL,
  coins INTEGER NOT NULL,
  PRIMARY KEY(date, player_id, digest));
CREATE TABLE IF NOT EXISTS submission_counts(
  player_id TEXT NOT NULL,
  minute INTEGER NOT NULL,
  count INTEGER NOT NULL,
  PRIMARY KEY(player_id, minute));
)";

// One prepared statement, finalised on every path out.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    // If this throws, the destructor does not run, but a failed prepare leaves no statement to
    // finalise.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) Fail("prepare");
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may go away before the step.
    // Parameter indexes start at 1, while the column numbers of the readers below start at 0.
    Check(sqlite3_bind_text(stmt_, index, text.data(), int(text.size()), SQLITE_TRANSIENT), "bind");
    return *this;
  }
  Statement& Bind(int index, double value) {
    Check(sqlite3_bind_double(stmt_, index, value), "bind");
    return *this;
  }
  Statement& Bind(int index, long value) {
    Check(sqlite3_bind_int64(stmt_, index, value), "bind");
    return *this;
  }
  Statement& BindBlob(int index, const std::string& bytes) {
    Check(sqlite3_bind_blob(stmt_, index, bytes.data(), int(bytes.size()), SQLITE_TRANSIENT), "bind");
    return *this;
  }
  // True while there is a row to read.
  bool Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Fail("step");
    return false;
  }
  std::string Text(int column) const {
    // The text must be fetched before its byte count, as the fetch may convert the value. The
    // count keeps embedded zero bytes, and a NULL column becomes an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? std::string(text, size_t(sqlite3_column_bytes(stmt_, column))) : std::string();
  }
  double Real(int column) const { return sqlite3_column_double(stmt_, column); }
  long Integer(int column) const { return long(sqlite3_column_int64(stmt_, column)); }

 private:
  void Check(int rc, const char* what) {
    if (rc != SQLITE_OK) Fail(what);
  }
  [[noreturn]] void Fail(const char* what) {
    throw StoreError(std::string("sqlite ") + what + ": " + sqlite3_errmsg(db_));
  }

  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// BEGIN IMMEDIATE on construction; rolled back unless Commit was reached.
class Transaction {
 public:
  // IMMEDIATE takes the write lock at once, so waiting for another writer happens here and not
  // halfway through the work. If it fails, the constructor throws and no rollback is attempted.
  explicit Transaction(sqlite3* db) : db_(db) { Run("BEGIN IMMEDIATE"); }
  ~Transaction() {
    if (open_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  void Commit() {
    Run("COMMIT");
    // Cleared only after COMMIT succeeded, so a failed commit is still rolled back by the
    // destructor.
    open_ = false;
  }

 private:
  void Run(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
      throw StoreError(std::string("sqlite ") + sql + ": " + sqlite3_errmsg(db_));
  }
  sqlite3* db_;
  bool open_ = true;
};

// Rows of (player, seconds, coins).
std::vector<BoardRow> ReadRows(Statement& query) {
  std::vector<BoardRow> rows;
  while (query.Step()) rows.push_back({query.Text(0), query.Real(1), int(query.Integer(2))});
  return rows;
}

}  // namespace

SqliteStore::SqliteStore(const std::string& path) {
  // NOMUTEX turns off SQLite's own locking of the connection, which makes this class's mutex
  // essential. NOFOLLOW refuses a path that is a symbolic link.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    // A failed open usually still yields a handle, which holds the message and must be closed; the
    // text is copied before that.
    const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw StoreError("cannot open " + path + ": " + why);
  }
  // The destructor does not run when a constructor throws, so the catch block closes the
  // connection.
  try {
    // Set first, so that the statements below already wait up to 5000 ms for another process's
    // lock.
    sqlite3_busy_timeout(db_, 5000);
    Statement wal(db_, "PRAGMA journal_mode=WAL");
    if (!wal.Step() || wal.Text(0) != "wal") throw StoreError("cannot use a write-ahead log in " + path);
    Execute("PRAGMA synchronous=FULL");
    // SQLite keeps this setting per connection, not in the file; without it the REFERENCES clauses
    // may go unenforced.
    Execute("PRAGMA foreign_keys=ON");
    Execute(kSchema);
  } catch (...) {
    sqlite3_close(db_);
    throw;
  }
}

SqliteStore::~SqliteStore() { sqlite3_close(db_); }

void SqliteStore::Execute(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    // SQLite allocated the message, so it is copied and then freed before the throw.
    const std::string why = error ? error : "unknown error";
    sqlite3_free(error);
    throw StoreError("sqlite: " + why);
  }
}

bool SqliteStore::AddPlayer(const std::string& id, const std::string& tokenDigest) {
  std::lock_guard lock(mutex_);
  Statement add(db_, board_sql::kAddPlayer);
  add.Bind(1, id).Bind(2, tokenDigest);
  // A returned row means the player was inserted. Stepping on to the end finishes the statement
  // here, where a failed commit throws, while the Statement destructor would ignore it.
  const bool added = add.Step();
  while (add.Step()) {
  }
  return added;
}

std::optional<std::string> SqliteStore::TokenDigestOf(const std::string& id) {
  std::lock_guard lock(mutex_);
  Statement find(db_, board_sql::kTokenDigest);
  find.Bind(1, id);
  if (!find.Step()) return std::nullopt;
  return find.Text(0);
}

long SqliteStore::CountSubmission(const std::string& player, long minute) {
  std::lock_guard lock(mutex_);
  Transaction transaction(db_);
  Statement count(db_, board_sql::kCountSubmission);
  count.Bind(1, player).Bind(2, minute);
  if (!count.Step()) throw StoreError("sqlite: no count returned");
  const long seen = count.Integer(0);
  // A write statement that still has rows pending would make COMMIT fail, so it is run to its end.
  while (count.Step()) {
  }
  // A count of 1 marks the player's first submission of this minute, so the clean-up runs then and
  // is skipped for counts 2, 3 and so on.
  if (seen == 1) {
    Statement forget(db_, board_sql::kForgetOldCounts);
    forget.Bind(1, player).Bind(2, minute);
    forget.Step();
  }
  transaction.Commit();
  return seen;
}

KeptScore SqliteStore::AddRun(const RunRecord& run) {
  std::lock_guard lock(mutex_);
  Transaction transaction(db_);
  Statement claim(db_, board_sql::kClaimDigest);
  // The digest is claimed before the run is stored. The cast on coins is needed because an int
  // would be ambiguous between the double and long overloads of Bind.
  claim.Bind(1, run.date).Bind(2, run.player).Bind(3, run.replayDigest).Bind(4, run.seconds).Bind(5, long(run.coins));
  // No row back means this replay was claimed earlier. The stored score is returned, not the one
  // passed in, and leaving without Commit rolls the transaction back. FindKept is used because
  // KeptRun would lock the mutex a second time.
  if (!claim.Step()) {
    const std::optional<KeptScore> kept = FindKept(run.date, run.player, run.replayDigest);
    if (!kept) throw StoreError("sqlite: a kept replay's score is missing");
    return *kept;
  }
  while (claim.Step()) {
  }
  Statement add(db_, board_sql::kAddRun);
  add.Bind(1, run.date).Bind(2, run.player).Bind(3, run.seconds).Bind(4, long(run.coins)).Bind(5, run.frames);
  add.BindBlob(6, run.replay);
  if (!add.Step()) throw StoreError("sqlite: no run id returned");
  // The best score records which run it came from, so the run must be inserted and its id read
  // before the offer below.
  const long runId = add.Integer(0);
  while (add.Step()) {
  }
  Statement best(db_, board_sql::kOfferBest);
  best.Bind(1, run.date).Bind(2, run.player).Bind(3, run.seconds).Bind(4, long(run.coins)).Bind(5, runId);
  best.Step();
  // Digest, run and best become visible together; a throw before this point leaves none of them,
  // so a resend can claim the digest again.
  transaction.Commit();
  return {run.seconds, run.coins};
}

std::optional<KeptScore> SqliteStore::KeptRun(const std::string& date, const std::string& player,
                                              const std::string& digest) {
  std::lock_guard lock(mutex_);
  return FindKept(date, player, digest);
}

// Takes no lock itself: the caller must hold the mutex, as AddRun and KeptRun do.
std::optional<KeptScore> SqliteStore::FindKept(const std::string& date, const std::string& player,
                                               const std::string& digest) {
  Statement query(db_, board_sql::kKeptRun);
  query.Bind(1, date).Bind(2, player).Bind(3, digest);
  if (!query.Step()) return std::nullopt;
  return KeptScore{query.Real(0), int(query.Integer(1))};
}

std::vector<BoardRow> SqliteStore::Top(const std::string& date, int count) {
  std::lock_guard lock(mutex_);
  Statement query(db_, board_sql::kTop);
  query.Bind(1, date).Bind(2, long(count));
  // No matching rows gives an empty list, not an error.
  return ReadRows(query);
}

std::vector<BoardRow> SqliteStore::RunsOf(const std::string& date, const std::string& player) {
  std::lock_guard lock(mutex_);
  Statement query(db_, board_sql::kRunsOf);
  query.Bind(1, date).Bind(2, player);
  return ReadRows(query);
}

std::optional<Standing> SqliteStore::StandingOf(const std::string& date, const std::string& player) {
  std::lock_guard lock(mutex_);
  Statement query(db_, board_sql::kStanding);
  query.Bind(1, date).Bind(2, player);
  // No row for this player and date gives an empty optional, so a caller can tell that from a
  // score of zero.
  if (!query.Step()) return std::nullopt;
  return Standing{query.Real(0), int(query.Integer(1)), query.Integer(2)};
}

}  // namespace server
