/*
 * Keeps players, runs, best scores and submission counts in PostgreSQL through a bounded pool of
 * connections. Each store method hands a lambda to the pool's With, which lends it a connection,
 * takes the connection back and turns failures into StoreError. The lambda opens its own
 * transaction, and that transaction ends before the connection returns to the pool. Methods that
 * write must commit explicitly, since a transaction destroyed without a commit is rolled back. The
 * constructor creates the tables before any other method can run.
 */
#include "server/postgres_store.h"

#include <condition_variable>
#include <mutex>
#include <pqxx/pqxx>
#include <vector>

#include "server/board_sql.h"

namespace server {
namespace {

// Safe to run at each start, because existing tables and indexes are left alone; for the same
// reason, editing a column here does not alter a table already made. The primary keys allow one
// best per player and date, and one digest row per player, date and replay.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS players(
  id TEXT PRIMARY KEY,
  token_digest TEXT NOT NULL,
  created_at TIMESTAMPTZ NOT NULL DEFAULT now());
CREATE TABLE IF NOT EXISTS runs(
  id BIGSERIAL PRIMARY KEY,
  date TEXT NOT NULL,
  player_id TEXT NOT NULL REFERENCES players(id),
  seconds DOUBLE PRECISION NOT NULL,
  coins INTEGER NOT NULL,
  frames BIGINT NOT NULL,
  replay BYTEA NOT NULL,
  submitted_at TIMESTAMPTZ NOT NULL DEFAULT now());
CREATE INDEX IF NOT EXISTS runs_by_player ON runs(date, player_id);
CREATE TABLE IF NOT EXISTS bests(
  date TEXT NOT NULL,
  player_id TEXT NOT NULL REFERENCES players(id),
  seconds DOUBLE PRECISION NOT NULL,
  coins INTEGER NOT NULL,
  run_id BIGINT NOT NULL REFERENCES runs(id),
  PRIMARY KEY(date, player_id));
CREATE INDEX IF NOT EXISTS bests_by_score ON bests(date, seconds DESC, coins DESC, run_id);
CREATE TABLE IF NOT EXISTS run_digests(
  date TEXT NOT NULL,
  player_id TEXT NOT NULL REFERENCES players(id),
  digest TEXT NOT NULL,
  seconds DOUBLE PRECISION NOT NULL,
  coins INTEGER NOT NULL,
  PRIMARY KEY(date, player_id, digest));
CREATE TABLE IF NOT EXISTS submission_counts(
  player_id TEXT NOT NULL,
  minute BIGINT NOT NULL,
  count INTEGER NOT NULL,
  PRIMARY KEY(player_id, minute));
)";

// Servers starting together would race on CREATE TABLE IF NOT EXISTS; this lock takes turns.
constexpr long kSchemaLock = 0x5173'4461'7368;

// Reads columns by position, so a query passed here must select player, seconds and coins in that
// order.
std::vector<BoardRow> ReadRows(const pqxx::result& result) {
  std::vector<BoardRow> rows;
  rows.reserve(result.size());
  for (const auto& row : result) rows.push_back({row[0].as<std::string>(), row[1].as<double>(), row[2].as<int>()});
  return rows;
}

}  // namespace

// LENT counts the slots in use, including connections still being opened, while idle connections
// are not counted. With a limit of 2 and two slots lent, a third borrower waits until one is given
// back.
struct PostgresStore::Pool {
  std::string url;
  int limit = 1;
  std::mutex mutex;
  std::condition_variable freed;
  std::vector<std::unique_ptr<pqxx::connection>> idle;
  int lent = 0;

  // Waits without a time limit for a slot, then reuses the most recently returned connection or
  // opens a new one.
  std::unique_ptr<pqxx::connection> Borrow() {
    std::unique_lock lock(mutex);
    freed.wait(lock, [&] { return lent < limit; });
    ++lent;
    if (!idle.empty()) {
      auto connection = std::move(idle.back());
      idle.pop_back();
      return connection;
    }
    // Connecting can be slow, and the slot is already reserved, so others may use the pool
    // meanwhile. The mutex must also be free here because GiveBack locks it when connecting fails.
    lock.unlock();
    try {
      return std::make_unique<pqxx::connection>(url);
    } catch (...) {
      GiveBack(nullptr);
      throw;
    }
  }

  // A null or broken connection is let go; the next borrower opens a new one.
  void GiveBack(std::unique_ptr<pqxx::connection> connection) {
    std::lock_guard lock(mutex);
    --lent;
    if (connection && connection->is_open()) idle.push_back(std::move(connection));
    freed.notify_one();
  }

  // Runs WORK on a pooled connection; every database failure comes out as a StoreError.
  template <class Work>
  auto With(Work&& work) {
    // Stays null when Borrow throws, which tells the handlers below that the slot has already been
    // returned and must not be counted back twice.
    std::unique_ptr<pqxx::connection> connection;
    try {
      connection = Borrow();
      if constexpr (std::is_void_v<decltype(work(*connection))>) {
        work(*connection);
        GiveBack(std::move(connection));
      } else {
        auto answer = work(*connection);
        GiveBack(std::move(connection));
        return answer;
      }
    } catch (const pqxx::broken_connection& e) {
      // Frees the slot without pooling the broken connection, which is closed when this function
      // unwinds.
      if (connection) GiveBack(nullptr);
      throw StoreError(std::string("postgresql connection: ") + e.what());
    } catch (const std::exception& e) {
      if (connection) GiveBack(std::move(connection));
      // A StoreError thrown by the work itself passes through unchanged instead of gaining a
      // second prefix.
      if (dynamic_cast<const StoreError*>(&e)) throw;
      throw StoreError(std::string("postgresql: ") + e.what());
    }
  }
};

// A connection count below 1 becomes 1, since a limit of 0 would leave Borrow waiting forever.
PostgresStore::PostgresStore(const std::string& url, int connections) : pool_(std::make_unique<Pool>()) {
  pool_->url = url;
  pool_->limit = connections < 1 ? 1 : connections;
  pool_->With([](pqxx::connection& c) {
    pqxx::work work(c);
    // Must come before the schema statement; the lock is held until the transaction ends, so the
    // next server proceeds once the tables are committed.
    work.exec_params("SELECT pg_advisory_xact_lock($1)", kSchemaLock);
    work.exec(kSchema);
    work.commit();
  });
}

// Defined here, where Pool is a complete type, because the unique_ptr needs that to delete it.
PostgresStore::~PostgresStore() = default;

bool PostgresStore::AddPlayer(const std::string& id, const std::string& tokenDigest) {
  return pool_->With([&](pqxx::connection& c) {
    pqxx::work work(c);
    const auto added = work.exec_params(board_sql::kAddPlayer, id, tokenDigest);
    work.commit();
    return !added.empty();
  });
}

std::optional<std::string> PostgresStore::TokenDigestOf(const std::string& id) {
  return pool_->With([&](pqxx::connection& c) -> std::optional<std::string> {
    pqxx::read_transaction work(c);
    const auto found = work.exec_params(board_sql::kTokenDigest, id);
    if (found.empty()) return std::nullopt;
    return found[0][0].as<std::string>();
  });
}

long PostgresStore::CountSubmission(const std::string& player, long minute) {
  return pool_->With([&](pqxx::connection& c) {
    pqxx::work work(c);
    const long seen = work.exec_params1(board_sql::kCountSubmission, player, minute)[0].as<long>();
    // Old counts are cleared only when the returned count is 1, so later submissions in the same
    // minute skip that work.
    if (seen == 1) work.exec_params(board_sql::kForgetOldCounts, player, minute);
    work.commit();
    return seen;
  });
}

// The digest claim, the run and the best score share one transaction, so a failure midway also
// undoes the claim and the same replay can be sent again.
KeptScore PostgresStore::AddRun(const RunRecord& run) {
  return pool_->With([&](pqxx::connection& c) {
    pqxx::work work(c);
    // A resend being kept by another server at this moment makes this claim wait for it.
    if (work.exec_params(board_sql::kClaimDigest, run.date, run.player, run.replayDigest, run.seconds, run.coins)
            .empty()) {
      // The replay was claimed before, so the answer is the score stored then, not the one in RUN.
      // Returning without a commit loses nothing, as no row was added.
      const auto kept = work.exec_params(board_sql::kKeptRun, run.date, run.player, run.replayDigest);
      if (kept.empty()) throw StoreError("postgresql: a kept replay's score is missing");
      return KeptScore{kept[0][0].as<double>(), kept[0][1].as<int>()};
    }
    // The run goes in before the best score because bests.run_id references it. The binarystring
    // wrapper sends the replay as raw bytes, zeros included, rather than as text.
    const long runId = work.exec_params1(board_sql::kAddRun, run.date, run.player, run.seconds, run.coins, run.frames,
                                         pqxx::binarystring(run.replay))[0]
                           .as<long>();
    work.exec_params(board_sql::kOfferBest, run.date, run.player, run.seconds, run.coins, runId);
    work.commit();
    return KeptScore{run.seconds, run.coins};
  });
}

std::optional<KeptScore> PostgresStore::KeptRun(const std::string& date, const std::string& player,
                                                const std::string& digest) {
  return pool_->With([&](pqxx::connection& c) -> std::optional<KeptScore> {
    pqxx::read_transaction work(c);
    const auto kept = work.exec_params(board_sql::kKeptRun, date, player, digest);
    if (kept.empty()) return std::nullopt;
    return KeptScore{kept[0][0].as<double>(), kept[0][1].as<int>()};
  });
}

std::vector<BoardRow> PostgresStore::Top(const std::string& date, int count) {
  return pool_->With([&](pqxx::connection& c) {
    pqxx::read_transaction work(c);
    return ReadRows(work.exec_params(board_sql::kTop, date, count));
  });
}

std::vector<BoardRow> PostgresStore::RunsOf(const std::string& date, const std::string& player) {
  return pool_->With([&](pqxx::connection& c) {
    pqxx::read_transaction work(c);
    return ReadRows(work.exec_params(board_sql::kRunsOf, date, player));
  });
}

std::optional<Standing> PostgresStore::StandingOf(const std::string& date, const std::string& player) {
  return pool_->With([&](pqxx::connection& c) -> std::optional<Standing> {
    pqxx::read_transaction work(c);
    const auto found = work.exec_params(board_sql::kStanding, date, player);
    if (found.empty()) return std::nullopt;
    return Standing{found[0][0].as<double>(), found[0][1].as<int>(), found[0][2].as<long>()};
  });
}

}  // namespace server
