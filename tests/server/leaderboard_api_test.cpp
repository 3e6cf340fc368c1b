// The API over real HTTP on both stores, with a verifier that plays nothing (its body format is in
// support/fake_verifier.h): what reaches the board, and every refusal with its status and reason.
#include <gtest/gtest.h>

#include <future>
#include <string>

#include "engine/core/log.h"
#include "server/support/board_server.h"
#include "server/support/board_store.h"
#include "server/support/fake_verifier.h"

namespace server_test {
namespace {

// These tests send requests through a BoardClient to a BoardServer running in the same process,
// and check both ends: the reply with its status, body and headers, and the rows read straight
// from the store with RunsOf. Between them sits a FakeVerifier, which scores a body such as "run
// 61.5 3" as 61.5 s and 3 coins and records the jobs it gets, so a test can tell whether a request
// got as far as verification. The fixture serves a board with default settings before each test. A
// test that needs other limits calls Serve again before it registers players, and moves time by
// writing now_.
constexpr const char* kDay = "2026-12-26";

// The order of the fields matters, since they are destroyed from the last to the first: the client
// and the server go before the store, the verifier and the clock that the server uses. A field the
// server depends on belongs above server_.
class LeaderboardApiTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  // GTEST_SKIP returns from SetUp at once, so when the store is unavailable the three pointers
  // stay null and the test body does not run.
  void SetUp() override {
    if (const std::string why = BoardStore::Unavailable(GetParam()); !why.empty()) GTEST_SKIP() << why;
    board_ = std::make_unique<BoardStore>(GetParam());
    Serve({});
  }

  // Serves the board again with CONFIG (its clock reads now_).
  void Serve(server::ApiConfig config) {
    // The old server is gone before the new one is built. The assignment below would otherwise
    // construct the second server while the first still served the same board.
    server_.reset();
    // This replaces any clock the caller set. The lambda reads now_ at each call, so a test can
    // change the time after Serve without starting the server again.
    config.now = [this] { return now_.load(); };
    server_ = std::make_unique<BoardServer>(board_->store(), verifier_, config);
    client_ = std::make_unique<BoardClient>(server_->port());
  }

  BoardClient& client() { return *client_; }

  // Atomic because the test writes it while the server may read it from another thread. It stands
  // still unless a test moves it, so a test's submissions normally all fall within one minute of
  // the rate limit.
  std::atomic<int64_t> now_{1'798'000'000};
  FakeVerifier verifier_;
  std::unique_ptr<BoardStore> board_;
  std::unique_ptr<BoardServer> server_;
  std::unique_ptr<BoardClient> client_;
};

INSTANTIATE_TEST_SUITE_P(Stores, LeaderboardApiTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         StoreKindName());

TEST_P(LeaderboardApiTest, HelloRegisterSubmitAndSeeTheRunOnTheBoard) {
  const Player player = client().Register();
  EXPECT_EQ(player.id.size(), 16u);
  // A token is the player's id, a dot and a secret. Searching backwards from position 0 can match
  // only at the start, so this is a prefix check.
  EXPECT_EQ(player.token.rfind(player.id + ".", 0), 0u);

  // The body decides the score; the query is only the player's claim, which has to agree with it.
  const Reply submitted = client().Submit(player, kDay, "run 61.5 3", "?seconds=61.5&coins=3");
  ASSERT_EQ(submitted.status, 201) << submitted.body;
  EXPECT_EQ(submitted.body["score"]["seconds"], 61.5);
  EXPECT_EQ(submitted.body["score"]["coins"], 3);
  EXPECT_EQ(submitted.body["rank"], 1);
  ASSERT_EQ(verifier_.Jobs().size(), 1u);
  EXPECT_EQ(verifier_.Jobs()[0].date, kDay);
  EXPECT_EQ(verifier_.Jobs()[0].claimedSeconds, 61.5);
  EXPECT_EQ(verifier_.Jobs()[0].claimedCoins, 3);

  const Reply top = client().Get(std::string("/v1/daily/") + kDay + "/top");
  ASSERT_EQ(top.status, 200);
  // The whole object is compared, so an additional field in the public reply would fail here too.
  EXPECT_EQ(top.body, nlohmann::json::parse(R"({"date":"2026-12-26","top":[{"player":")" + player.id +
                                            R"(","seconds":61.5,"coins":3}]})"));
  const Reply best = client().Get(std::string("/v1/daily/") + kDay + "/players/" + player.id);
  ASSERT_EQ(best.status, 200);
  EXPECT_EQ(best.body["score"]["seconds"], 61.5);
  EXPECT_EQ(best.body["rank"], 1);
  // Another day's board knows nothing of it.
  EXPECT_EQ(client().Get("/v1/daily/2026-12-25/players/" + player.id).status, 404);
  EXPECT_EQ(client().Get("/v1/daily/2026-12-25/top").body["top"].size(), 0u);
}

TEST_P(LeaderboardApiTest, EachPlayersBestRanksAndTwoPlayersNeverMix) {
  const Player a = client().Register(), b = client().Register();
  ASSERT_NE(a.id, b.id);
  // A claim may be left out: the verifier's score is what counts.
  for (const char* run : {"run 50 9", "run 60 1", "run 40 50"}) ASSERT_EQ(client().Submit(a, kDay, run).status, 201);
  const Reply bRun = client().Submit(b, kDay, "run 55 2");
  ASSERT_EQ(bRun.status, 201);
  EXPECT_EQ(bRun.body["rank"], 2) << "behind A's 60 s";
  // A run worse than A's best leaves A's best and rank as they were.
  const Reply worse = client().Submit(a, kDay, "run 10 0");
  // The reply carries the score of the run just sent but the rank of the player's best. Ranked by
  // its own 10 s, this run would come second, behind B's 55 s.
  EXPECT_EQ(worse.body["score"]["seconds"], 10);
  EXPECT_EQ(worse.body["rank"], 1);

  const Reply top = client().Get(std::string("/v1/daily/") + kDay + "/top");
  // Five runs are stored by now, four of A's and one of B's, yet each player takes a single place.
  ASSERT_EQ(top.body["top"].size(), 2u);
  // A's 40 s run has 50 coins and still loses to the 60 s run with 1 coin: coins count only
  // between equal seconds.
  EXPECT_EQ(top.body["top"][0], (nlohmann::json{{"player", a.id}, {"seconds", 60}, {"coins", 1}}));
  EXPECT_EQ(top.body["top"][1], (nlohmann::json{{"player", b.id}, {"seconds", 55}, {"coins", 2}}));
  EXPECT_EQ(client().Get(std::string("/v1/daily/") + kDay + "/players/" + b.id).body["score"]["seconds"], 55);

  // Every run is kept, under its own player only.
  const auto aRuns = board_->store().RunsOf(kDay, a.id), bRuns = board_->store().RunsOf(kDay, b.id);
  ASSERT_EQ(aRuns.size(), 4u);
  // Index 2 is the run of 40 s and 50 coins both in the order sent and by falling seconds, so this
  // does not settle which order RunsOf uses.
  EXPECT_EQ(aRuns[2].coins, 50);
  ASSERT_EQ(bRuns.size(), 1u);
  EXPECT_EQ(bRuns[0].seconds, 55);
}

TEST_P(LeaderboardApiTest, BoardIsBestFirstByCoinsOnEqualSecondsCappedAndTiesShareARank) {
  server::ApiConfig config;
  // Both counts are below the seven players entered, so the default and the cap each visibly
  // shorten the list.
  config.defaultTop = 3;
  config.maxTop = 5;
  Serve(config);
  struct Entry {
    const char* run;
    Player player{};
  };
  // Best first, these are 90, 45, the two runs of 30 s with 4 coins, 30 s with 1 coin, 10 and 5.
  // The 10 s run has the most coins and still comes sixth.
  std::vector<Entry> entries{{"run 30 1"}, {"run 30 4"}, {"run 90 0"}, {"run 30 4"}, {"run 10 8"}, {"run 45 2"}, {"run 5 0"}};
  for (auto& entry : entries) {
    entry.player = client().Register();
    ASSERT_EQ(client().Submit(entry.player, kDay, entry.run).status, 201);
  }
  const std::string top = std::string("/v1/daily/") + kDay + "/top";
  const Reply all = client().Get(top + "?n=100");
  ASSERT_EQ(all.body["top"].size(), 5u) << "n is capped";
  // Entries 1 and 3 are equal in seconds and coins, and the one submitted earlier is expected
  // first.
  const std::vector<std::string> order{entries[2].player.id, entries[5].player.id, entries[1].player.id,
                                       entries[3].player.id, entries[0].player.id};
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(all.body["top"][i]["player"], order[i]) << "place " << i + 1;
  EXPECT_EQ(client().Get(top).body["top"].size(), 3u) << "the default count";
  EXPECT_EQ(client().Get(top + "?n=2").body["top"].size(), 2u);
  // The two players with 30 s and 4 coins share third place; the next is fifth.
  auto rank = [&](const Entry& e) { return client().Get(top.substr(0, top.size() - 3) + "players/" + e.player.id).body["rank"]; };
  EXPECT_EQ(rank(entries[1]), 3);
  EXPECT_EQ(rank(entries[3]), 3);
  // A rank is one more than the number of players who did strictly better. Four are ahead of entry
  // 0, so it is fifth and no one is fourth.
  EXPECT_EQ(rank(entries[0]), 5);
  // Seventh is past the cap of five: a player's own rank is given even when the list does not
  // reach that far.
  EXPECT_EQ(rank(entries[6]), 7);
}

TEST_P(LeaderboardApiTest, AbsentOrBadTokenIs401AndKeepsNothing) {
  const Player a = client().Register(), b = client().Register();
  std::string flipped = a.token;
  // The last digit becomes another valid digit, so the token keeps its shape and only the
  // comparison of the secret can refuse it.
  flipped.back() = flipped.back() == '0' ? '1' : '0';
  // A's secret under B's id: the id in a token is not a way to act as someone else.
  const std::string aSecretAsB = b.id + a.token.substr(a.id.size());
  // The part cut from A's token begins at the dot, so putting any 16-digit id in front gives a
  // well-formed token.
  const std::string unknownId = std::string(16, '0') + a.token.substr(a.id.size());
  // Only a missing header has a reason of its own. The other cases share one, so the answer does
  // not tell a caller whether the id exists or the secret was wrong.
  const struct {
    const char* name;
    std::string header;
    const char* reason;
  } cases[] = {
      {"no header", "", "missing token"},
      {"another scheme", "Basic " + a.token, "bad token"},
      {"no token", "Bearer ", "bad token"},
      {"one digit changed", "Bearer " + flipped, "bad token"},
      {"A's secret under B's id", "Bearer " + aSecretAsB, "bad token"},
      {"an id nobody has", "Bearer " + unknownId, "bad token"},
      {"not a token's shape", "Bearer hello", "bad token"},
      {"upper-case digits", "Bearer " + [&] { std::string t = a.token; for (char& c : t) c = char(toupper(c)); return t; }(), "bad token"},
  };
  for (const auto& c : cases) {
    const Reply reply = client().SubmitWith(kDay, c.header, "run 99 9");
    EXPECT_EQ(reply.status, 401) << c.name;
    EXPECT_EQ(reply.Error(), c.reason) << c.name;
    // HTTP requires a 401 to name the scheme the client should use.
    EXPECT_EQ(reply.Header("WWW-Authenticate"), "Bearer") << c.name;
  }
  EXPECT_TRUE(verifier_.Jobs().empty()) << "nothing is verified before the token is";
  EXPECT_TRUE(board_->store().RunsOf(kDay, a.id).empty());
  EXPECT_TRUE(board_->store().RunsOf(kDay, b.id).empty());
  // A's own token writes A's row, never B's.
  ASSERT_EQ(client().Submit(a, kDay, "run 20 0").status, 201);
  EXPECT_EQ(board_->store().RunsOf(kDay, a.id).size(), 1u);
  EXPECT_TRUE(board_->store().RunsOf(kDay, b.id).empty());
  EXPECT_EQ(client().Get(std::string("/v1/daily/") + kDay + "/players/" + b.id).status, 404);
}

TEST_P(LeaderboardApiTest, RefusedRunsAnswer4xxWithTheirReasonAndNeverReachTheBoard) {
  const Player player = client().Register();
  // A readable request whose run is turned down gets 422; a request that is itself malformed, by
  // its query or an empty body, gets 400. All ten are sent by one player with the clock standing
  // still, so the test relies on the default limit per minute leaving room for them.
  const struct {
    const char* body;
    const char* query;
    int status;
    const char* reason;
  } cases[] = {
      {"refuse the seed is not this day's", "", 422, "the seed is not this day's"},
      {"refuse another simulation version", "", 422, "another simulation version"},
      {"something else", "", 422, "malformed replay"},
      // Genuine inputs, an inflated claim.
      {"run 30 2", "?seconds=300&coins=2", 422, "claimed score differs from the replay's"},
      {"run 30 2", "?seconds=30&coins=20", 422, "claimed score differs from the replay's"},
      {"run 30 2", "?seconds=lots", 400, "bad seconds: want a plain number"},
      {"run 30 2", "?seconds=-1", 400, "bad seconds: want a plain number"},
      {"run 30 2", "?seconds=inf", 400, "bad seconds: want a plain number"},
      {"run 30 2", "?coins=2.5", 400, "bad coins: want a whole number"},
      {"", "", 400, "no replay: the body must be the replay file"},
  };
  for (const auto& c : cases) {
    const Reply reply = client().Submit(player, kDay, c.body, c.query);
    EXPECT_EQ(reply.status, c.status) << c.body << c.query;
    EXPECT_EQ(reply.Error(), c.reason) << c.body << c.query;
  }
  EXPECT_TRUE(board_->store().RunsOf(kDay, player.id).empty());
  EXPECT_EQ(client().Get(std::string("/v1/daily/") + kDay + "/players/" + player.id).status, 404);
}

TEST_P(LeaderboardApiTest, AResendOfTheSameReplayByItsPlayerIsAnsweredAsBeforeAndKeptOnce) {
  const Player a = client().Register(), b = client().Register();
  ASSERT_EQ(client().Submit(b, kDay, "run 90 0").status, 201);  // so that A's rank is not simply 1
  const Reply first = client().Submit(a, kDay, "run 42 7", "?seconds=42&coins=7");
  ASSERT_EQ(first.status, 201) << first.body;
  EXPECT_EQ(first.body["rank"], 2);
  // Taken before the resends, so that any verification they cause shows up as a larger count.
  const size_t verified = verifier_.Jobs().size();

  // The client lost the answer (killed before it saved its queue) and sends the same bytes again.
  for (const char* query : {"?seconds=42&coins=7", ""}) {
    const Reply again = client().Submit(a, kDay, "run 42 7", query);
    EXPECT_EQ(again.status, 201) << query;
    // The rank is compared along with the score. It can be equal because nothing else is submitted
    // between the first answer and the resends.
    EXPECT_EQ(again.body, first.body) << query;
  }
  EXPECT_EQ(board_->store().RunsOf(kDay, a.id).size(), 1u) << "a resend made a second row";
  EXPECT_EQ(verifier_.Jobs().size(), verified) << "a resend was played again";
  // The same bytes with a claim they do not give are still refused.
  EXPECT_EQ(client().Submit(a, kDay, "run 42 7", "?seconds=99&coins=7").status, 422);

  // The same bytes from another player, or on another day, are runs of their own.
  EXPECT_EQ(client().Submit(b, kDay, "run 42 7").status, 201);
  // B's rows are the 90 s run from the start and this one. A run counts as a resend only when day,
  // player and bytes all match.
  EXPECT_EQ(board_->store().RunsOf(kDay, b.id).size(), 2u);
  EXPECT_EQ(client().Submit(a, "2026-12-27", "run 42 7").status, 201);
  EXPECT_EQ(board_->store().RunsOf("2026-12-27", a.id).size(), 1u);
  EXPECT_EQ(board_->store().RunsOf(kDay, a.id).size(), 1u);
}

TEST_P(LeaderboardApiTest, TwoCopiesOfOneRunReachingTheStoreAtOnceKeepOneRowAndOneScore) {
  const Player a = client().Register();
  server::Store& store = board_->store();
  // The record goes straight to the store, so no earlier check in the server can catch the copies:
  // AddRun itself must keep just one. The last field is the replay's digest, by which copies are
  // recognised.
  const server::RunRecord run{kDay, a.id, 42, 7, 2520, "bytes", std::string(64, 'a')};
  std::vector<std::future<server::KeptScore>> copies;
  // The async policy forces real threads; the default one may put each call off until get(), which
  // would run them one after another. The lambdas hold references to store and run, which outlive
  // the futures.
  for (int i = 0; i < 4; ++i) copies.push_back(std::async(std::launch::async, [&] { return store.AddRun(run); }));
  for (auto& copy : copies) {
    const server::KeptScore kept = copy.get();
    EXPECT_EQ(kept.seconds, 42);
    EXPECT_EQ(kept.coins, 7);
  }
  // A copy whose re-simulation said otherwise cannot change what was kept first.
  server::RunRecord other = run;
  other.seconds = 99;
  // AddRun answers with the score that was kept, 42, and not with the 99 it was handed.
  EXPECT_EQ(store.AddRun(other).seconds, 42);
  EXPECT_EQ(store.RunsOf(kDay, a.id).size(), 1u);
  EXPECT_EQ(store.StandingOf(kDay, a.id)->seconds, 42);
  ASSERT_TRUE(store.KeptRun(kDay, a.id, run.replayDigest));
  EXPECT_FALSE(store.KeptRun(kDay, a.id, std::string(64, 'b')));
  EXPECT_FALSE(store.KeptRun("2026-12-27", a.id, run.replayDigest));
}

TEST_P(LeaderboardApiTest, VerifierTroubleIs503WithRetryAfterOr500AndKeepsNothing) {
  const Player a = client().Register(), b = client().Register();
  // While A's run holds the only worker, B's is turned away at once rather than left waiting.
  auto held = std::async(std::launch::async, [&] { return BoardClient(server_->port()).Submit(a, kDay, "hold"); });
  // Without this wait B's run could reach the verifier first and be accepted, and the busy answer
  // would depend on timing.
  verifier_.WaitUntilHeld();
  const Reply busy = client().Submit(b, kDay, "run 70 0");
  // The checks up to Release are EXPECT and not ASSERT for a reason: an early return would destroy
  // held, whose destructor waits for a submission that is still blocked in the verifier.
  EXPECT_EQ(busy.status, 503);
  EXPECT_EQ(busy.Header("Retry-After"), "2");
  EXPECT_FALSE(busy.Error().empty());
  // This has to come before held.get(), which would otherwise wait forever. A's run then finishes
  // normally with 201.
  verifier_.Release();
  EXPECT_EQ(held.get().status, 201);
  EXPECT_TRUE(board_->store().RunsOf(kDay, b.id).empty());

  const Reply failed = client().Submit(b, kDay, "fail");
  EXPECT_EQ(failed.status, 500);
  EXPECT_EQ(failed.Error(), "verification failed") << "the worker's trouble is logged, not told";
  EXPECT_TRUE(board_->store().RunsOf(kDay, b.id).empty());
}

TEST_P(LeaderboardApiTest, BodiesOverTheCapAre413AndCompressedOnes415) {
  server::ApiConfig config;
  config.maxBodyBytes = 4096;
  Serve(config);
  const Player player = client().Register();
  // "run 12 1" is 8 characters, so with the padding the body is exactly 4096 bytes, and one more
  // space makes the 4097 that are refused below.
  const std::string atCap = "run 12 1" + std::string(4096 - 8, ' ');
  EXPECT_EQ(client().Submit(player, kDay, atCap).status, 201) << "a body of exactly the cap is taken";

  const Reply over = client().Submit(player, kDay, atCap + " ");
  EXPECT_EQ(over.status, 413);
  EXPECT_EQ(over.Error(), "body too large");

  // In chunks, with no length to check first: cut off once past the cap.
  BoardClient chunked(server_->port());
  size_t sent = 0;
  const auto result = chunked.raw().Post(
      (std::string("/v1/daily/") + kDay + "/runs").c_str(), {{"Authorization", "Bearer " + player.token}},
      [&](size_t, httplib::DataSink& sink) {
        const std::string piece = sent == 0 ? "run 99 9" : std::string(1024, ' ');
        sent += piece.size();
        sink.write(piece.data(), piece.size());
        if (sent > 64 * 1024) sink.done();
        return true;
      },
      "application/octet-stream");
  // The result is empty when the connection fails, so it must be checked before it is
  // dereferenced.
  ASSERT_TRUE(result) << "the server answers";
  EXPECT_EQ(result->status, 413);

  // The body is plain text, so the header alone is enough for the refusal.
  const Reply zipped = client().SubmitWith(kDay, "Bearer " + player.token, "run 98 9", "", {{"Content-Encoding", "gzip"}});
  EXPECT_EQ(zipped.status, 415);
  // The one row is the 12 s run sent at the cap; the 99 s and 98 s bodies left nothing.
  ASSERT_EQ(board_->store().RunsOf(kDay, player.id).size(), 1u);
  EXPECT_EQ(board_->store().RunsOf(kDay, player.id)[0].seconds, 12);
}

TEST_P(LeaderboardApiTest, SubmissionsPastThePlayersLimitAre429UntilTheNextMinute) {
  server::ApiConfig config;
  config.runsPerMinute = 3;
  Serve(config);
  now_ = 1'798'000'040;  // 20 s into a minute
  const Player a = client().Register(), b = client().Register();
  // Refused runs count too: each one cost a verification.
  EXPECT_EQ(client().Submit(a, kDay, "run 1 0").status, 201);
  EXPECT_EQ(client().Submit(a, kDay, "junk").status, 422);
  EXPECT_EQ(client().Submit(a, kDay, "run 2 0").status, 201);
  const Reply limited = client().Submit(a, kDay, "run 3 0");
  EXPECT_EQ(limited.status, 429);
  // The limit counts by whole clock minutes: 20 s into this one, 40 s are left.
  EXPECT_EQ(limited.Header("Retry-After"), "40");
  // The three jobs are "run 1 0", "junk" and "run 2 0".
  EXPECT_EQ(verifier_.Jobs().size(), 3u) << "a limited run is not verified";
  EXPECT_EQ(client().Submit(b, kDay, "run 4 0").status, 201) << "one player's limit is not another's";
  // This lands exactly on the start of the next minute. A sliding window of 60 s would still count
  // the three earlier submissions and refuse the next run.
  now_ += 40;
  EXPECT_EQ(client().Submit(a, kDay, "run 5 0").status, 201);
  // Kept are the runs of 1, 2 and 5 s; the junk and the limited 3 s run are not.
  EXPECT_EQ(board_->store().RunsOf(kDay, a.id).size(), 3u);
}

TEST_P(LeaderboardApiTest, ServersSharingOneBoardKeepNothingOfTheirOwn) {
  server::ApiConfig config;
  config.runsPerMinute = 3;
  // Serve sets the clock only on its own copy of the config. The second server is built from this
  // one directly, so it needs the clock here to count in the same minute.
  config.now = [this] { return now_.load(); };
  Serve(config);
  // A second store opened on the same data. It is declared before the server that uses it, so it
  // is destroyed after it.
  const auto otherStore = board_->Reopen();
  BoardServer other(*otherStore, verifier_, config);
  BoardClient there(other.port());
  const Player player = client().Register();
  ASSERT_EQ(there.Submit(player, kDay, "run 40 4").status, 201) << "a token made here works there";
  EXPECT_EQ(client().Submit(player, kDay, "run 41 0").status, 201);
  // The 41 s run was submitted through the first server, so the second must read the shared board
  // and not rely on what it has seen itself.
  EXPECT_EQ(there.Get(std::string("/v1/daily/") + kDay + "/top").body["top"][0]["seconds"], 41);
  EXPECT_EQ(client().Submit(player, kDay, "run 42 0").status, 201);
  // The runs of 40, 41 and 42 s used up the limit of three. This server had taken only the first
  // of them, so a count of its own would have let the fourth through.
  EXPECT_EQ(there.Submit(player, kDay, "run 43 0").status, 429) << "the limit counts both servers' submissions";
}

TEST_P(LeaderboardApiTest, BadDatesIdsAndCountsAre400AndUnknownPathsAJson404) {
  const Player player = client().Register();
  // The first two have the right shape but name no real day; the others lack a leading zero, are
  // no date at all, fall before 1970, or carry an extra character.
  for (const char* date : {"2026-02-30", "2026-13-01", "2026-1-01", "today", "1969-12-31", "2026-12-26x"}) {
    const std::string day = date;
    EXPECT_EQ(client().Submit(player, day, "run 1 0").status, 400) << day;
    EXPECT_EQ(client().Get("/v1/daily/" + day + "/top").Error(), "bad date: want a real day as YYYY-MM-DD") << day;
    EXPECT_EQ(client().Get("/v1/daily/" + day + "/players/" + player.id).status, 400) << day;
  }
  // The date is checked before the replay is handed to the verifier.
  EXPECT_TRUE(verifier_.Jobs().empty());
  EXPECT_EQ(client().Get("/v1/daily/2024-02-29/top").status, 200) << "a leap day is a day";
  // One id is too short, one is a digit too long, one has the right length but letters that are
  // not hex digits, and one holds escaped punctuation. Each is written as a std::string because
  // the list needs a single element type.
  for (const std::string& id : {std::string("x"), player.id + "0", std::string(16, 'G'), std::string("%27%20OR%201=1")})
    EXPECT_EQ(client().Get(std::string("/v1/daily/") + kDay + "/players/" + id).Error(), "bad player id") << id;
  // A count below one or not in plain digits is refused, unlike one above the cap, which is
  // quietly lowered.
  for (const char* n : {"0", "-1", "ten", "1e3"})
    EXPECT_EQ(client().Get(std::string("/v1/daily/") + kDay + "/top?n=" + n).status, 400) << n;
  const Reply nowhere = client().Get("/v1/nowhere");
  EXPECT_EQ(nowhere.status, 404);
  EXPECT_EQ(nowhere.Error(), "no such endpoint");
}

TEST_P(LeaderboardApiTest, TheLogNamesRequestsButNeverATokenOrItsDigest) {
  // Capture starts before the player registers, so the request that hands out the token is
  // searched as well.
  engine::LogCapture log;
  const Player player = client().Register();
  ASSERT_EQ(client().Submit(player, kDay, "run 8 1", "?seconds=8&coins=1").status, 201);
  // The refused header still contains the complete secret, so a log line quoting a bad token would
  // be caught below.
  ASSERT_EQ(client().SubmitWith(kDay, "Bearer " + player.token + "x", "run 8 1").status, 401);
  ASSERT_EQ(client().Submit(player, kDay, "fail").status, 500);
  // The extra 1 skips the dot between id and secret. The id is left out of the search because only
  // the secret must stay private.
  const std::string secret = player.token.substr(player.id.size() + 1);
  const std::string digest = *board_->store().TokenDigestOf(player.id);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "POST /v1/players 201"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "verification failed: worker died"));
  for (const auto& line : log.lines) {
    EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(digest), std::string::npos) << line.text;
  }
  EXPECT_EQ(digest.size(), 64u) << "the store keeps a SHA-256 digest";
  EXPECT_EQ(digest.find(secret), std::string::npos) << "and not the token";
}

TEST_P(LeaderboardApiTest, TheBoardOutlivesTheServer) {
  const Player player = client().Register();
  ASSERT_EQ(client().Submit(player, kDay, "run 33 3").status, 201);
  // From here the fixture's client_ points at a port no longer served. The local client declared
  // below hides the client() accessor for the rest of the test.
  server_.reset();
  auto reopened = board_->Reopen();
  // Built directly with a default config, this server does not read now_.
  BoardServer again(*reopened, verifier_, {});
  BoardClient client(again.port());
  EXPECT_EQ(client.Get(std::string("/v1/daily/") + kDay + "/players/" + player.id).body["score"]["seconds"], 33);
  EXPECT_EQ(client.Submit(player, kDay, "run 34 0").status, 201) << "the token still works";
}

}  // namespace
}  // namespace server_test
