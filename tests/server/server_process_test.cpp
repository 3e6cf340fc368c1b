// siren-dash-server itself, with its real verifier playing real daily attempts again: what it
// ranks and refuses, and that a kill -9 in the middle of submissions loses no run it answered 201.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>

#include "server/support/board_server.h"
#include "server/support/board_store.h"
#include "server/support/daily_replays.h"
#include "server/support/server_process.h"

namespace server_test {
namespace {

// The expected log line in the first test spells this date out, so the two must change together.
constexpr const char* kDay = "2026-12-26";

class ServerProcessTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  // GTEST_SKIP returns from here and the test body is then not run, so no test sees board_ while
  // it is null.
  void SetUp() override {
    if (const std::string why = BoardStore::Unavailable(GetParam()); !why.empty()) GTEST_SKIP() << why;
    board_ = std::make_unique<BoardStore>(GetParam());
  }

  // Each call starts a new process on the same board_, which is how a restarted server finds the
  // runs of the one before it. The caller owns the process.
  std::unique_ptr<ServerProcess> Start() {
    std::vector<std::string> flags = board_->ServerFlags();
    // The rate limit is set far out of reach so that quick submissions are not turned away for
    // their number, and the queue has room for more than the four clients that submit at once.
    for (const char* flag : {"--workers", "2", "--queue", "64", "--runs-per-minute", "100000"}) flags.push_back(flag);
    flags.insert(flags.end(), {"--assets", SIREN_ASSET_DIR});
    return std::make_unique<ServerProcess>(SIREN_SERVER, flags, work_.path() + "/server.log");
  }

  // The seconds are rounded to one decimal, so 12.34 s and 5 coins become "?seconds=12.3&coins=5".
  static std::string Claim(const DailyReplay& run, double seconds, int coins) {
    char text[96];
    std::snprintf(text, sizeof text, "?seconds=%.1f&coins=%d", seconds, coins);
    return text;
  }

  // Members go in reverse order, so the work folder is removed after the board. A server started
  // in a test is a local there and ends before both.
  TempFolder work_;
  std::unique_ptr<BoardStore> board_;
};

INSTANTIATE_TEST_SUITE_P(Stores, ServerProcessTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         StoreKindName());

TEST_P(ServerProcessTest, RanksWhatTheReplayScoresAndRefusesWhatIsNoRealDailyRun) {
  const DailyReplay genuine = RecordDailyRun(work_.path(), kDay, 7, 12);
  const std::string tampered = TamperedCopy(work_.path(), genuine);
  const std::string bot = BotDailyRun(work_.path(), kDay, 600);
  const auto server = Start();
  BoardClient client(server->port());
  const Player player = client.Register();

  const Reply accepted = client.Submit(player, kDay, genuine.bytes, Claim(genuine, genuine.seconds, genuine.coins));
  ASSERT_EQ(accepted.status, 201) << accepted.body;
  // The claim was sent with one decimal, yet the answer must carry the unrounded seconds: the
  // score comes from the replay, and the claim is only compared with it.
  EXPECT_DOUBLE_EQ(accepted.body["score"]["seconds"].get<double>(), genuine.seconds);
  EXPECT_EQ(accepted.body["score"]["coins"], genuine.coins);

  // An empty reason means that some error text must be there but its wording is not checked. The
  // last body is 2 x 1048576 + 1 = 2097153 bytes, one over 2 MiB, and is answered 413 where the
  // others get 422.
  const struct {
    const char* name;
    std::string date, body, query;
    int status;
    std::string reason;
  } refusals[] = {
      {"an inflated claim", kDay, genuine.bytes, Claim(genuine, genuine.seconds + 30, genuine.coins), 422,
       "claimed score differs from the re-simulated one"},
      {"more coins claimed", kDay, genuine.bytes, Claim(genuine, genuine.seconds, genuine.coins + 5), 422,
       "claimed score differs from the re-simulated one"},
      {"another day's seed", "2026-12-25", genuine.bytes, "", 422, "its seed is not the daily seed of 2026-12-25"},
      {"the built-in bot", kDay, bot, "", 422, ""},
      {"not a replay", kDay, "SIREN but not really", "", 422, ""},
      {"half a replay", kDay, genuine.bytes.substr(0, genuine.bytes.size() / 2), "", 422, ""},
      {"over the cap", kDay, std::string((2u << 20) + 1, 'x'), "", 413, "body too large"},
  };
  for (const auto& r : refusals) {
    const Reply reply = client.Submit(player, r.date, r.body, r.query);
    EXPECT_EQ(reply.status, r.status) << r.name << ": " << reply.body;
    EXPECT_FALSE(reply.Error().empty()) << r.name;
    if (!r.reason.empty()) {
      EXPECT_EQ(reply.Error(), r.reason) << r.name;
    }
  }
  // Edited inputs, sealed again, are simply another run: ranked at what they score when played.
  const Reply edited = client.Submit(player, kDay, tampered);
  ASSERT_EQ(edited.status, 201) << edited.body;
  // The rows are read from the store itself, not through the server. Two are expected, the genuine
  // run and then the edited one; a refused run that had been stored would raise the count.
  const auto runs = board_->Reopen()->RunsOf(kDay, player.id);
  ASSERT_EQ(runs.size(), 2u) << "refused runs are not kept";
  EXPECT_EQ(runs[1].seconds, edited.body["score"]["seconds"].get<double>());
  const Reply best = client.Get(std::string("/v1/daily/") + kDay + "/players/" + player.id);
  EXPECT_EQ(best.body["score"]["seconds"].get<double>(), std::max(runs[0].seconds, runs[1].seconds));

  // What the server wrote down names requests, never the token.
  const std::string secret = player.token.substr(player.id.size() + 1);
  std::vector<std::string> logs{work_.path() + "/server.log"};  // its stderr
  // Index 1 is the value of the first flag, used here as the SQLite board's folder, so this line
  // depends on the order in which ServerFlags lists them.
  if (GetParam() == StoreKind::Sqlite) logs.push_back(board_->ServerFlags()[1] + "/server.log");
  for (const std::string& log : logs) {
    const std::string text = ReadFile(log);
    EXPECT_EQ(text.find(secret), std::string::npos) << log;
  }
  EXPECT_NE(ReadFile(work_.path() + "/server.log").find("POST /v1/daily/2026-12-26/runs 201"), std::string::npos);
}

TEST_P(ServerProcessTest, KilledMidSubmissionsEveryRunAnswered201IsOnTheBoardAfterARestart) {
  std::vector<DailyReplay> replays;
  for (int seed = 1; seed <= 3; ++seed) replays.push_back(RecordDailyRun(work_.path(), kDay, seed, 6 + seed));
  auto server = Start();

  struct Accepted {
    std::string player;
    double seconds;
    int coins;
  };
  // The mutex guards the vector only. The count is atomic and goes up after the push, so the main
  // thread can watch it without the lock.
  std::mutex mutex;
  std::vector<Accepted> accepted;
  std::atomic<int> answered201{0};
  std::atomic<bool> stop{false};
  std::vector<std::thread> clients;
  for (int c = 0; c < 4; ++c) {
    // c is copied because the loop variable changes while the threads run. Everything else is held
    // by reference and must live until the joins.
    clients.emplace_back([&, c] {
      BoardClient client(server->port());
      Player player = client.Register();
      for (int i = c; !stop; ++i) {
        // A new player each time round: the same replay from the same player is one run.
        if (i > c && i % int(replays.size()) == c % int(replays.size())) {
          // Register throws when it is not answered 201, and an exception that left the thread
          // function would end the whole test program.
          try {
            player = client.Register();
          } catch (const std::exception&) {
            break;  // the server is gone
          }
        }
        const Reply reply = client.Submit(player, kDay, replays[size_t(i) % replays.size()].bytes);
        if (reply.status == 0) break;  // the server is gone
        // Any other answer promises nothing, so the run is not recorded as one that must survive.
        if (reply.status != 201) continue;
        std::lock_guard lock(mutex);
        accepted.push_back({player.id, reply.body["score"]["seconds"].get<double>(), reply.body["score"]["coins"].get<int>()});
        ++answered201;
      }
    });
  }
  while (answered201 < 8) std::this_thread::yield();
  // The kill comes before the stop flag so that clients are still submitting when the server dies;
  // the other way round they could finish in peace. The joins then make it safe to read accepted
  // without the lock and to replace server, which the threads also use.
  server->Kill9();
  stop = true;
  for (auto& client : clients) client.join();

  server = Start();
  BoardClient client(server->port());
  std::map<std::string, std::vector<Accepted>> byPlayer;
  for (const auto& run : accepted) byPlayer[run.player].push_back(run);
  const auto store = board_->Reopen();
  for (const auto& [player, runs] : byPlayer) {
    auto kept = store->RunsOf(kDay, player);
    // More rows than answers are fine: a run can be stored just before the kill while its 201 is
    // lost on the way.
    EXPECT_GE(kept.size(), runs.size()) << player;
    double best = 0;
    for (const auto& run : runs) {
      best = std::max(best, run.seconds);
      const auto found = std::find_if(kept.begin(), kept.end(), [&](const server::BoardRow& row) {
        return row.seconds == run.seconds && row.coins == run.coins;
      });
      ASSERT_NE(found, kept.end()) << player << " lost a run of " << run.seconds << " s";
      // A matched row is taken out, so two answered runs with equal scores need two rows and
      // cannot both be satisfied by one.
      kept.erase(found);
    }
    const Reply standing = client.Get(std::string("/v1/daily/") + kDay + "/players/" + player);
    // The standing may be better than the best answered run for the same reason, a stored run
    // whose answer never arrived.
    EXPECT_GE(standing.body["score"]["seconds"].get<double>(), best) << player;
  }
  EXPECT_EQ(client.Submit(client.Register(), kDay, replays[0].bytes).status, 201) << "the board takes runs again";
}

}  // namespace
}  // namespace server_test
