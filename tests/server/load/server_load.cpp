// siren-server-load: a bounded load test of siren-dash-server on the loopback address. Clients
// register and submit genuine daily attempts (with their claims), the same attempts with moves
// edited and sealed again, and inflated claims, for a fixed time; then the figures. Then the same
// load again, a kill -9 of the server in the middle of it, a restart, and a check that every run
// answered 201 is on the board. Exit code 1 when a run was lost or nothing was accepted.
//   siren-server-load [--clients N] [--seconds S] [--run-seconds S] [--replays K] [--workers W]
//                     [--db postgresql://... | --db private]
// "--db private" starts a PostgreSQL of its own for the run (Debian's binaries, a temp folder).
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "server/postgres_store.h"
#include "server/server_options.h"
#include "server/sqlite_store.h"
#include "server/support/board_server.h"
#include "server/support/daily_replays.h"
#include "server/support/postgres_cluster.h"
#include "server/support/server_process.h"
#include "server/support/temp_folder.h"

namespace {

using namespace server_test;
using Clock = std::chrono::steady_clock;

constexpr const char* kDay = "2026-12-26";

struct Settings {
  int clients = 8;
  double seconds = 20;
  double runSeconds = 60;
  int replays = 4;
  int workers = 0;
  std::string db;
};

struct Submission {
  std::string body, query;
};

struct Accepted {
  std::string player;
  double seconds;
  int coins;
};

// What the clients saw, under one lock.
struct Tally {
  std::mutex mutex;
  std::vector<double> latencies;  // milliseconds
  std::map<int, long> statuses;
  std::map<std::string, long> reasons;
  std::vector<Accepted> accepted;
};

int Cores() {
  cpu_set_t set;
  return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : int(std::thread::hardware_concurrency());
}

bool Parse(int argc, char** argv, Settings& s) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i], value = argv[i + 1];
    try {
      if (flag == "--clients") s.clients = std::stoi(value);
      else if (flag == "--seconds") s.seconds = std::stod(value);
      else if (flag == "--run-seconds") s.runSeconds = std::stod(value);
      else if (flag == "--replays") s.replays = std::stoi(value);
      else if (flag == "--workers") s.workers = std::stoi(value);
      else if (flag == "--db") s.db = value;
      else return false;
    } catch (const std::exception&) {
      return false;
    }
  }
  return argc % 2 == 1 && s.clients > 0 && s.seconds > 0 && s.runSeconds > 0 && s.replays > 0 && s.workers >= 0 &&
         (s.db.empty() || s.db == "private" || s.db.rfind("postgres", 0) == 0);
}

// Genuine runs with their true claims, edited runs with no claim, and genuine runs claiming more.
std::vector<Submission> MakeSubmissions(const Settings& s, const std::string& folder) {
  std::vector<Submission> made;
  for (int seed = 1; seed <= s.replays; ++seed) {
    const DailyReplay run = RecordDailyRun(folder, kDay, seed, s.runSeconds);
    std::printf("server-load:   attempt %d: %.1f s, %d coins, %zu bytes\n", seed, run.seconds, run.coins, run.bytes.size());
    char claim[96], inflated[96];
    std::snprintf(claim, sizeof claim, "?seconds=%.1f&coins=%d", run.seconds, run.coins);
    std::snprintf(inflated, sizeof inflated, "?seconds=%.1f&coins=%d", run.seconds + 10, run.coins);
    made.push_back({run.bytes, claim});
    made.push_back({TamperedCopy(folder, run), ""});
    if (seed % 2 == 0) made.push_back({run.bytes, inflated});
  }
  return made;
}

// N clients for SECONDS (or until STOP); each registers, then submits round the list, as a new
// player each time round (the same replay sent again by its player is a resend, answered from the
// board without a re-simulation).
void Load(int port, const Settings& s, const std::vector<Submission>& submissions, double seconds, Tally& tally,
          std::atomic<bool>& stop) {
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  std::vector<std::thread> clients;
  for (int c = 0; c < s.clients; ++c) {
    clients.emplace_back([&, c] {
      BoardClient client(port);
      Player player;
      try {
        player = client.Register();
      } catch (const std::exception&) {
        return;
      }
      for (size_t i = size_t(c); !stop && Clock::now() < end; ++i) {
        if (i > size_t(c) && i % submissions.size() == size_t(c) % submissions.size()) {
          try {
            player = client.Register();
          } catch (const std::exception&) {
            return;
          }
        }
        const Submission& next = submissions[i % submissions.size()];
        const auto start = Clock::now();
        const Reply reply = client.Submit(player, kDay, next.body, next.query);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (reply.status == 0) return;  // the server is gone
        std::lock_guard lock(tally.mutex);
        tally.latencies.push_back(ms);
        ++tally.statuses[reply.status];
        if (reply.status == 201)
          tally.accepted.push_back({player.id, reply.body["score"]["seconds"].get<double>(),
                                    reply.body["score"]["coins"].get<int>()});
        else
          ++tally.reasons[reply.Error()];
        if (reply.status == 503) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
  }
  for (auto& client : clients) client.join();
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

// Every accepted run in the store, each matched once; prints the ones missing.
long CountKept(server::Store& store, const std::vector<Accepted>& accepted) {
  std::map<std::string, std::vector<server::BoardRow>> kept;
  long found = 0;
  for (const Accepted& run : accepted) {
    auto [at, fresh] = kept.try_emplace(run.player);
    if (fresh) at->second = store.RunsOf(kDay, run.player);
    auto& rows = at->second;
    const auto match = std::find_if(rows.begin(), rows.end(), [&](const server::BoardRow& row) {
      return row.seconds == run.seconds && row.coins == run.coins;
    });
    if (match == rows.end()) {
      std::printf("server-load: LOST a run of %s: %.3f s, %d coins\n", run.player.c_str(), run.seconds, run.coins);
      continue;
    }
    rows.erase(match);
    ++found;
  }
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  Settings s;
  if (!Parse(argc, argv, s)) {
    std::fprintf(stderr,
                 "usage: siren-server-load [--clients N] [--seconds S] [--run-seconds S] [--replays K] [--workers W] "
                 "[--db postgresql://...|private]\n");
    return 2;
  }
  const int cores = Cores();
  if (s.workers == 0) s.workers = std::max(1, std::min(cores, 4));
  TempFolder work;
  std::unique_ptr<PostgresCluster> cluster;
  if (s.db == "private") {
    const auto binaries = PostgresCluster::FindBinaries();
    if (!binaries) {
      std::fprintf(stderr, "server-load: no PostgreSQL binaries under /usr/lib/postgresql (scripts/install-deps)\n");
      return 2;
    }
    cluster = std::make_unique<PostgresCluster>(*binaries);
    s.db = cluster->url();
  }
  std::printf("server-load: recording %d daily attempts of %.0f s of run...\n", s.replays, s.runSeconds);
  std::fflush(stdout);
  const std::vector<Submission> submissions = MakeSubmissions(s, work.path());

  std::vector<std::string> flags{"--workers", std::to_string(s.workers), "--queue", std::to_string(4 * s.workers),
                                 "--runs-per-minute", "1000000", "--assets", SIREN_ASSET_DIR};
  if (s.db.empty())
    flags.insert(flags.end(), {"--data-dir", work.path() + "/board"});
  else
    flags.insert(flags.end(), {"--db", s.db});
  auto server = std::make_unique<ServerProcess>(SIREN_SERVER, flags, work.path() + "/server.log");
  std::printf("server-load: %d clients for %.0f s on 127.0.0.1:%d (%s), %d verify workers, %d cores free to this run\n",
              s.clients, s.seconds, server->port(), s.db.empty() ? "SQLite" : "PostgreSQL", s.workers, cores);

  Tally tally;
  std::atomic<bool> stop{false};
  const auto start = Clock::now();
  Load(server->port(), s, submissions, s.seconds, tally, stop);
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

  const long total = long(tally.latencies.size());
  const long accepted = tally.statuses[201], refused = tally.statuses[422], busy = tally.statuses[503];
  const long other = total - accepted - refused - busy;
  const double verified = double(accepted + refused) / elapsed;
  std::printf("server-load: %ld submissions in %.1f s: %.1f/s; latency p50 %.1f ms, p99 %.1f ms\n", total, elapsed,
              double(total) / elapsed, Percentile(tally.latencies, 0.50), Percentile(tally.latencies, 0.99));
  std::printf("server-load: accepted %ld, refused %ld, busy (503) %ld, other %ld\n", accepted, refused, busy, other);
  for (const auto& [reason, count] : tally.reasons) std::printf("server-load:   %5ld  %s\n", count, reason.c_str());
  std::printf("server-load: verification %.1f runs/s, %.1f runs/s per core (%d workers, one core each; %.0f s runs)\n",
              verified, verified / std::min(s.workers, cores), s.workers, s.runSeconds);

  // The same load again, cut short by a kill -9 once some of it has been answered.
  const size_t before = tally.accepted.size();
  std::thread killer([&] {
    const auto until = Clock::now() + std::chrono::duration<double>(std::max(1.0, s.seconds / 2));
    while (Clock::now() < until) {
      {
        std::lock_guard lock(tally.mutex);
        if (tally.accepted.size() >= before + size_t(s.clients) * 2) break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    server->Kill9();
    stop = true;
  });
  Load(server->port(), s, submissions, 1e9, tally, stop);
  killer.join();
  const size_t inFlight = tally.accepted.size() - before;
  server = std::make_unique<ServerProcess>(SIREN_SERVER, flags, work.path() + "/server.log");
  std::unique_ptr<server::Store> store;
  if (s.db.empty())
    store = std::make_unique<server::SqliteStore>(work.path() + "/board/" + server::kBoardFileName);
  else
    store = std::make_unique<server::PostgresStore>(s.db, 1);
  const long kept = CountKept(*store, tally.accepted);
  BoardClient client(server->port());
  const Reply top = client.Get(std::string("/v1/daily/") + kDay + "/top");
  std::printf("server-load: killed with SIGKILL after %zu more answers 201; restarted: %ld of %zu accepted runs on the "
              "board%s\n",
              inFlight, kept, tally.accepted.size(), top.status == 200 ? ", and it answers again" : ", but it does not answer");
  const bool sound = kept == long(tally.accepted.size()) && accepted > 0 && top.status == 200;
  std::printf("server-load: %s\n", sound ? "ok" : "FAILED");
  return sound ? 0 : 1;
}
