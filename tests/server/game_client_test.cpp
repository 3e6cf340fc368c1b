// The game's leaderboard client against siren-dash-server itself: a person's daily attempt waiting
// in the queue is sent, verified by the real verifier, and the board the client reads back ranks it.
// The client's own tests speak to a stand-in; this one holds the two sides to one API.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/platform/headless_platform.h"
#include "game/flow/daily_day.h"
#include "game/services/leaderboard_client.h"
#include "game/services/leaderboard_queue.h"
#include "server/support/board_store.h"
#include "server/support/daily_replays.h"
#include "server/support/server_process.h"
#include "server/support/temp_folder.h"
#include "support/headless_test.h"

namespace {

namespace fs = std::filesystem;
using game::WorldBoard;

class GameClientTest : public testing_support::HeadlessTest {
 protected:
  void TearDown() override {
    engine::Engine::Instance().Shutdown();
    HeadlessTest::TearDown();
  }
};

TEST_F(GameClientTest, AnAttemptInTheQueueIsRankedByTheServerAndReadBackOnTheBoard) {
  server_test::BoardStore board(server_test::StoreKind::Sqlite);
  server_test::TempFolder work;
  const std::string today = game::DailyDay::Today().date;
  const server_test::DailyReplay run = server_test::RecordDailyRun(work.path(), today, 5, 8);
  std::vector<std::string> flags = board.ServerFlags();
  flags.insert(flags.end(), {"--workers", "1", "--assets", SIREN_ASSET_DIR});
  server_test::ServerProcess server(SIREN_SERVER, flags, work.path() + "/server.log");

  // As a finished attempt leaves it: its replay in the archive, its claim in the queue.
  const std::string name = today + "-1.replay";
  fs::create_directories(dataDir / "daily");
  std::ofstream(dataDir / "daily" / name, std::ios::binary) << run.bytes;
  game::LeaderboardQueue::Add({today, name, run.seconds, run.coins});

  game::LeaderboardClient* client = nullptr;
  const std::string url = "http://127.0.0.1:" + std::to_string(server.port());
  engine::Engine::Instance().RegisterScene(1241, "Board", [&](engine::Scene& scene) {
    client = scene.CreateObject("Services")->AddComponent<game::LeaderboardClient>();
    client->url = url;
  });
  engine::Engine::Instance().LoadScene(1241);
  // The wall-clock bound only ends a hung test; it times nothing.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!(client->board().state == WorldBoard::State::Shown && client->board().playerRank > 0)) {
    ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "no board with the attempt on it";
    engine::HeadlessPlatform::Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  const WorldBoard& shown = client->board();
  EXPECT_EQ(shown.date, today);
  EXPECT_EQ(shown.playerRank, 1);
  EXPECT_DOUBLE_EQ(shown.playerSeconds, run.seconds);
  EXPECT_EQ(shown.playerCoins, run.coins);
  ASSERT_EQ(shown.top.size(), 1u);
  EXPECT_DOUBLE_EQ(shown.top[0].seconds, run.seconds);
  EXPECT_EQ(shown.queued, 0);
  EXPECT_TRUE(game::LeaderboardQueue::Load().empty()) << "the accepted run leaves the queue";
}

}  // namespace
