// Browser runs are played again by the browser's own build: the WebAssembly game under Node, one
// run per process, each started ahead of its job. Its sin, cos and atan2 round differently now and
// then from the desktop's, so the desktop game can end a browser run elsewhere and refuse a
// person's honest score. A browser-recorded attempt is accepted at the score it was played to; a
// server without the WebAssembly build refuses it with the reason; a web worker that dies or
// hangs fails its job and the pool goes on.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <future>
#include <optional>
#include <thread>

#include "engine/input/replay_file.h"
#include "game/core/simulation_version.h"
#include "server/build_routed_verifier.h"
#include "server/process_verifier.h"
#include "server/support/board_server.h"
#include "server/support/board_store.h"
#include "server/support/daily_replays.h"
#include "server/support/fake_verifier.h"
#include "server/support/server_process.h"
#include "server/support/temp_folder.h"
#include "server/support/wait_for.h"
#include "server/support/web_build.h"

namespace server_test {
namespace {

using server::Verdict;
using server::VerifyJob;

constexpr const char* kDay = "2026-12-26";

class WebVerifierTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = WebBuildUnavailable(); !why.empty()) GTEST_SKIP() << why;
  }

  static server::ProcessVerifierOptions WebOptions(int workers) {
    const WebBuild web = TheWebBuild();
    server::ProcessVerifierOptions o = server::WebAssemblyWorkers(web.node, web.game, web.assets);
    o.workers = workers;
    o.queue = 4;
    return o;
  }

  // A minute-long attempt the WebAssembly build played, recorded once for the program.
  static const DailyReplay& BrowserRun() {
    static const TempFolder folder;
    static const DailyReplay run = RecordBrowserDailyRun(folder.path(), kDay, 3, 60);
    return run;
  }

  // The claim as the game sends it: seconds to a tenth.
  static VerifyJob Claimed(const DailyReplay& run) {
    return VerifyJob{kDay, run.bytes, std::round(run.seconds * 10) / 10, run.coins};
  }

  TempFolder work_;
};

TEST_F(WebVerifierTest, ABrowserRunIsPlayedByTheWebAssemblyGameToItsOwnScoreAndADesktopRunByTheDesktops) {
  const DailyReplay& browser = BrowserRun();
  engine::Replay read;
  std::string error;
  ASSERT_TRUE(engine::DecodeReplay(browser.bytes, game::kSimulationVersion, read, error)) << error;
  ASSERT_TRUE(read.webAssembly && read.daily && !read.bot) << "the fixture is no person's browser attempt";
  EXPECT_TRUE(server::RecordedInBrowser(browser.bytes));

  FakeVerifier desktop;
  server::ProcessVerifier web(WebOptions(2));
  server::BuildRoutedVerifier verifier(desktop, &web);
  const Verdict v = verifier.Verify(Claimed(browser));
  ASSERT_EQ(v.kind, Verdict::Kind::Accepted) << v.reason;
  EXPECT_EQ(v.seconds, browser.seconds);
  EXPECT_EQ(v.coins, browser.coins);
  EXPECT_TRUE(desktop.Jobs().empty()) << "a browser run went to the desktop game";
  // An inflated claim is refused by the web pool as by the desktop one.
  VerifyJob inflated = Claimed(browser);
  *inflated.claimedSeconds += 10;
  EXPECT_EQ(verifier.Verify(inflated).kind, Verdict::Kind::Refused);

  const DailyReplay desktopRun = RecordDailyRun(work_.path(), kDay, 4, 5);
  EXPECT_FALSE(server::RecordedInBrowser(desktopRun.bytes));
  verifier.Verify(Claimed(desktopRun));
  ASSERT_EQ(desktop.Jobs().size(), 1u) << "a desktop run did not go to the desktop game";
  EXPECT_EQ(desktop.Jobs()[0].replay, desktopRun.bytes);
  // What the reader cannot read is the desktop pool's to refuse, with the reader's reason.
  verifier.Verify(VerifyJob{kDay, "no replay", {}, {}});
  EXPECT_EQ(desktop.Jobs().size(), 2u);
}

TEST_F(WebVerifierTest, WithoutTheWebAssemblyBuildABrowserRunIsRefusedWithTheReasonNotMisverified) {
  FakeVerifier desktop;
  server::BuildRoutedVerifier verifier(desktop, nullptr);
  const Verdict v = verifier.Verify(Claimed(BrowserRun()));
  EXPECT_EQ(v.kind, Verdict::Kind::Refused);
  EXPECT_EQ(v.reason, server::kNoBrowserRuns);
  EXPECT_TRUE(desktop.Jobs().empty());

  // Through the API: a 422 with the reason, and nothing on the board.
  BoardStore board(StoreKind::Sqlite);
  BoardServer server(board.store(), verifier, {});
  BoardClient client(server.port());
  const Player player = client.Register();
  const Reply reply = client.Submit(player, kDay, BrowserRun().bytes);
  EXPECT_EQ(reply.status, 422) << reply.body;
  EXPECT_EQ(reply.Error(), server::kNoBrowserRuns);
  EXPECT_TRUE(board.store().RunsOf(kDay, player.id).empty());
}

TEST_F(WebVerifierTest, AWebWorkerKilledOrHungFailsItsJobAndThePoolGoesOnWithAFreshOneLeavingNoFiles) {
  BrowserRun();  // recorded outside the folder watched
  const TempFolder tmp;
  ::setenv("TMPDIR", tmp.path().c_str(), 1);
  {
    std::optional<server::ProcessVerifier> holder;
    server::ProcessVerifier& pool = holder.emplace(WebOptions(1));
    ASSERT_TRUE(WaitFor([&] { return pool.workerIds().at(0) > 0; }));
    const pid_t waiting = pool.workerIds().at(0);
    ASSERT_EQ(::kill(waiting, SIGKILL), 0);  // dies warm, before its job
    const Verdict lost = pool.Verify(Claimed(BrowserRun()));
    EXPECT_EQ(lost.kind, Verdict::Kind::Failed);
    EXPECT_EQ(lost.reason, "the verifier stopped while verifying");

    std::vector<pid_t> seen{waiting};
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(WaitFor([&] { return pool.workerIds().at(0) > 0; }));
      const pid_t next = pool.workerIds().at(0);
      EXPECT_EQ(std::count(seen.begin(), seen.end(), next), 0) << "a worker served a second job";
      seen.push_back(next);
      const Verdict v = pool.Verify(Claimed(BrowserRun()));
      ASSERT_EQ(v.kind, Verdict::Kind::Accepted) << v.reason;
      EXPECT_EQ(v.seconds, BrowserRun().seconds);
    }
    holder.reset();
  }
  {
    // The WebAssembly game cannot stop its own run: the pool's limit does.
    server::ProcessVerifierOptions o = WebOptions(1);
    o.runSeconds = 0.001;
    o.graceSeconds = 0.01;
    server::ProcessVerifier slow(o);
    const auto asked = std::chrono::steady_clock::now();
    const Verdict v = slow.Verify(Claimed(BrowserRun()));
    EXPECT_EQ(v.kind, Verdict::Kind::Failed);
    EXPECT_EQ(v.reason, "the verifier did not answer in time");
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(5));
  }
  ::unsetenv("TMPDIR");
  for (const auto& left : std::filesystem::directory_iterator(tmp.path()))
    ADD_FAILURE() << "left behind: " << left.path();
}

TEST_F(WebVerifierTest, TheServerGivenTheWebBuildRanksABrowserRunAtItsScore) {
  const WebBuild web = TheWebBuild();
  ServerProcess server(
      SIREN_SERVER,
      {"--data-dir", work_.path() + "/board", "--workers", "1", "--web-game", web.game, "--node", web.node},
      work_.path() + "/server.log");
  BoardClient client(server.port());
  const Player player = client.Register();
  const DailyReplay& run = BrowserRun();
  char claim[96];
  std::snprintf(claim, sizeof claim, "?seconds=%.1f&coins=%d", run.seconds, run.coins);
  const Reply reply = client.Submit(player, kDay, run.bytes, claim);
  ASSERT_EQ(reply.status, 201) << reply.body;
  EXPECT_EQ(reply.body["score"]["seconds"].get<double>(), run.seconds);
  EXPECT_EQ(reply.body["score"]["coins"], run.coins);
  EXPECT_EQ(reply.body["rank"], 1);
}

}  // namespace
}  // namespace server_test
