// The leaderboard client in a headless scene against a small board server of the test's own on the
// loopback address: it registers once and keeps the token to itself, a queued run outlives the
// process and is sent once, a run waits out an unreachable or busy server, a refused one is
// dropped, and answers the board cannot read leave it Offline.
#include "game/services/leaderboard_client.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/file_store.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/net/http_client.h"
#include "engine/platform/headless_platform.h"
#include "game/flow/daily_day.h"
#include "game/scene/scenes.h"
#include "game/scene/services_setup.h"
#include "support/headless_test.h"
#include "support/loopback_server.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using testing_support::LoopbackServer;

constexpr const char* kToken = "tok-5e1f0c3a9b7d4e21";

// Whether a warning of LOG holds PART.
bool Mentions(const engine::LogCapture& log, const std::string& part) {
  for (const auto& line : log.lines)
    if (line.level == engine::LogLevel::Warning && line.text.find(part) != std::string::npos) return true;
  return false;
}

struct Answer {
  int status = 201;
  std::string body;
  std::string retryAfter;
};

// The server's side as the API says, with scripted answers.
class FakeBoard {
 public:
  struct Run {
    std::string date, seconds, coins, authorization, body;
  };

  // TOKEN is what it gives every player it registers.
  explicit FakeBoard(int port = 0, std::string token = kToken) : token_(std::move(token)) {
    server_.Post("/v1/players", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      ++registrations_;
      res.status = 201;
      res.set_content(
          std::string(R"({"id":"player-)") + std::to_string(registrations_) + R"(","token":")" + token_ + "\"}",
          "application/json");
    });
    server_.Post(R"(/v1/daily/([0-9-]+)/runs)", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      runs_.push_back({req.matches[1], req.get_param_value("seconds"), req.get_param_value("coins"),
                       req.get_header_value("Authorization"), req.body});
      Answer answer = runAnswers_.empty() ? Answer{} : runAnswers_.front();
      if (!runAnswers_.empty()) runAnswers_.pop_front();
      if (answer.body.empty() && answer.status == 201) answer.body = R"({"score":{"seconds":61.25,"coins":7},"rank":2})";
      res.status = answer.status;
      if (!answer.retryAfter.empty()) res.set_header("Retry-After", answer.retryAfter);
      res.set_content(answer.body, "application/json");
    });
    server_.Get(R"(/v1/daily/([0-9-]+)/top)", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      ++boardReads_;
      res.status = top_.status;
      res.set_content(top_.body.empty() ? DefaultTop(req.matches[1]) : top_.body, "application/json");
    });
    server_.Get(R"(/v1/daily/([0-9-]+)/players/([A-Za-z0-9_-]+))", [this](const httplib::Request& req,
                                                                          httplib::Response& res) {
      std::lock_guard lock(mutex_);
      res.status = player_.status;
      res.set_content(player_.body.empty() ? R"({"date":"2026-12-26","player":")" + std::string(req.matches[2]) +
                                                  R"(","score":{"seconds":61.25,"coins":7},"rank":2})"
                                            : player_.body,
                      "application/json");
    });
    loopback_ = std::make_unique<LoopbackServer>(server_, port);
  }
  ~FakeBoard() { loopback_.reset(); }

  std::string Url() const { return loopback_->Url(); }
  void AnswerRuns(std::vector<Answer> answers) {
    std::lock_guard lock(mutex_);
    runAnswers_.assign(answers.begin(), answers.end());
  }
  void AnswerTop(Answer answer) {
    std::lock_guard lock(mutex_);
    top_ = std::move(answer);
  }
  void AnswerPlayer(Answer answer) {
    std::lock_guard lock(mutex_);
    player_ = std::move(answer);
  }
  int registrations() {
    std::lock_guard lock(mutex_);
    return registrations_;
  }
  int boardReads() {
    std::lock_guard lock(mutex_);
    return boardReads_;
  }
  std::vector<Run> runs() {
    std::lock_guard lock(mutex_);
    return runs_;
  }

 private:
  static std::string DefaultTop(const std::string& date) {
    return R"({"date":")" + date +
           R"(","top":[{"player":"ace","seconds":300.5,"coins":40},{"player":"player-1","seconds":61.25,"coins":7}]})";
  }

  const std::string token_;
  httplib::Server server_;
  std::unique_ptr<LoopbackServer> loopback_;
  std::mutex mutex_;
  int registrations_ = 0;
  int boardReads_ = 0;
  std::vector<Run> runs_;
  std::deque<Answer> runAnswers_;
  Answer top_{200, {}, {}};
  Answer player_{200, {}, {}};
};

class LeaderboardClientTest : public testing_support::HeadlessTest {
 protected:
  void TearDown() override {
    EndSession();
    HeadlessTest::TearDown();
  }

  // A game session on the data folder, its client talking to URL.
  void StartSession(const std::string& url) {
    engine::Engine::Instance().RegisterScene(1240, "Board", [this, url](engine::Scene& scene) {
      client = scene.CreateObject("Services")->AddComponent<LeaderboardClient>();
      client->url = url;
      client->OnBoardChanged([this](const WorldBoard& board) { states.push_back(board.state); });
    });
    states.clear();
    engine::Engine::Instance().LoadScene(1240);
    engine::HeadlessPlatform::Step();
  }
  // The process ends: the next session knows only what is on the disk.
  void EndSession() {
    engine::Engine::Instance().Shutdown();
    engine::FileStore::Instance().Flush();
    engine::FileStore::Instance().Forget();
    client = nullptr;
  }

  // Steps frames until DONE holds; the wall-clock bound only ends a hung test, it times nothing.
  template <class Done>
  bool StepUntil(Done done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      engine::HeadlessPlatform::Step();
      std::this_thread::yield();
    }
    return true;
  }
  bool StepUntilShown() { return StepUntil([&] { return client->board().state == WorldBoard::State::Shown; }); }
  bool StepUntilOffline() { return StepUntil([&] { return client->board().state == WorldBoard::State::Offline; }); }
  // Game seconds of frames, each one's answers delivered.
  void StepSeconds(double seconds) { engine::HeadlessPlatform::Step(int(seconds * 60 + 0.5)); }

  // A daily attempt kept in the archive, as a finished attempt leaves it.
  QueuedRun Attempt(int n, double seconds = 61.25, int coins = 7) {
    const std::string date = DailyDay::Today().date;
    const std::string name = date + "-" + std::to_string(n) + ".replay";
    fs::create_directories(dataDir / "daily");
    std::ofstream(dataDir / "daily" / name, std::ios::binary) << "replay bytes of attempt " << n;
    return {date, name, seconds, coins};
  }
  std::vector<std::string> QueuedNames() const {
    std::vector<std::string> names;
    for (const QueuedRun& run : LeaderboardQueue::Load()) names.push_back(run.replay);
    return names;
  }

  LeaderboardClient* client = nullptr;
  std::vector<WorldBoard::State> states;
};

TEST_F(LeaderboardClientTest, HelloItRegistersOnceKeepsTheTokenToItselfAndShowsTheDaysBoard) {
  FakeBoard server;
  engine::LogCapture log;
  StartSession(server.Url());
  ASSERT_TRUE(StepUntilShown());
  const WorldBoard& board = client->board();
  EXPECT_EQ(board.date, DailyDay::Today().date);
  ASSERT_EQ(board.top.size(), 2u);
  EXPECT_EQ(board.top[0].player, "ace");
  EXPECT_EQ(board.top[0].seconds, 300.5);
  EXPECT_EQ(board.top[0].coins, 40);
  EXPECT_EQ(board.playerRank, 2);
  EXPECT_EQ(board.playerSeconds, 61.25);
  EXPECT_EQ(board.playerCoins, 7);
  EXPECT_EQ(board.queued, 0);
  EXPECT_EQ(states.front(), WorldBoard::State::Loading);
  EXPECT_EQ(states.back(), WorldBoard::State::Shown);

  const fs::path account = dataDir / LeaderboardAccountFile::kFileName;
  struct stat info;
  ASSERT_EQ(::stat(account.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u) << "the token is for its owner's eyes only";
  EXPECT_NE(testing_support::ReadFileText(account).find(kToken), std::string::npos);
  for (const auto& line : log.lines) EXPECT_EQ(line.text.find(kToken), std::string::npos) << line.text;

  // The next start keeps the account; a player who has no run today has no rank.
  EndSession();
  server.AnswerPlayer({404, R"({"error":"no run"})", {}});
  StartSession(server.Url());
  ASSERT_TRUE(StepUntilShown());
  EXPECT_EQ(server.registrations(), 1);
  EXPECT_EQ(client->board().playerRank, 0);
  EXPECT_EQ(client->board().top.size(), 2u);

  // Another server never sees this one's token: the game registers there anew.
  EndSession();
  StartSession("http://localhost:" + server.Url().substr(server.Url().rfind(':') + 1));
  ASSERT_TRUE(StepUntilShown());
  EXPECT_EQ(server.registrations(), 2);
}

TEST_F(LeaderboardClientTest, ARunQueuedJustBeforeTheProcessDiesIsSentOnceAtTheNextStart) {
  FakeBoard server;
  const QueuedRun run = Attempt(1, 61.25, 7);
  StartSession(server.Url());
  client->Submit(run);
  // The moment Submit returns the run is on the disk: a kill here loses nothing.
  const std::string onDisk = testing_support::ReadFileText(dataDir / LeaderboardQueue::kFileName);
  EXPECT_NE(onDisk.find(run.replay), std::string::npos) << onDisk;
  EXPECT_EQ(client->board().queued, 1);
  EndSession();  // before any answer was taken
  EXPECT_TRUE(server.runs().empty());

  StartSession(server.Url());
  ASSERT_TRUE(StepUntil([&] { return client->board().state == WorldBoard::State::Shown && server.runs().size() == 1; }));
  EXPECT_TRUE(QueuedNames().empty());
  EXPECT_EQ(client->board().queued, 0);
  const FakeBoard::Run sent = server.runs().front();
  EXPECT_EQ(sent.date, run.date);
  EXPECT_EQ(sent.seconds, "61.25");
  EXPECT_EQ(sent.coins, "7");
  EXPECT_EQ(sent.body, "replay bytes of attempt 1");
  EXPECT_EQ(sent.authorization, std::string("Bearer ") + kToken);

  EndSession();
  StartSession(server.Url());
  ASSERT_TRUE(StepUntilShown());
  EXPECT_EQ(server.runs().size(), 1u) << "an accepted run is never sent again";
}

// The game's leaderboard moved (a new address in the settings, or a page deployed against another
// server): the account made on the old one stays unsent, and what waits goes to the new one only
// under the account made there.
TEST_F(LeaderboardClientTest, AfterTheAddressChangesAWaitingRunGoesThereOnlyUnderTheAccountMadeThere) {
  const std::string oldToken = "tok-old-server-1a2b3c4d5e", newToken = "tok-new-server-9f8e7d6c5b";
  FakeBoard before(0, oldToken), after(0, newToken);
  StartSession(before.Url());
  ASSERT_TRUE(StepUntilShown());
  ASSERT_EQ(before.registrations(), 1);
  EndSession();

  StartSession(after.Url());
  client->Submit(Attempt(1));
  ASSERT_TRUE(StepUntil([&] { return client->board().state == WorldBoard::State::Shown && after.runs().size() == 1; }));
  EXPECT_EQ(after.registrations(), 1);
  EXPECT_EQ(after.runs()[0].authorization, "Bearer " + newToken);
  EXPECT_TRUE(before.runs().empty());
  const std::string account = testing_support::ReadFileText(dataDir / LeaderboardAccountFile::kFileName);
  EXPECT_NE(account.find(newToken), std::string::npos);
  EXPECT_NE(account.find(after.Url()), std::string::npos) << "the account names the server it was made on";
}

TEST_F(LeaderboardClientTest, UnreachableTheBoardIsOfflineTheRunWaitsAndIsSentOnceTheServerIsBack) {
  const int port = testing_support::ClosedPort();
  engine::LogCapture log;
  StartSession("http://127.0.0.1:" + std::to_string(port));
  client->Submit(Attempt(1));
  ASSERT_TRUE(StepUntilOffline());
  EXPECT_EQ(client->board().queued, 1);
  EXPECT_TRUE(Mentions(log, "leaderboard: cannot register"));
  EXPECT_EQ(QueuedNames().size(), 1u);

  FakeBoard server(port);
  // Within the first pause nothing is tried again...
  StepSeconds(LeaderboardClient::kFirstRetrySeconds / 2);
  EXPECT_EQ(client->http->inFlight(), 0u);
  EXPECT_EQ(server.registrations(), 0);
  // ...and after it everything goes through.
  StepSeconds(LeaderboardClient::kFirstRetrySeconds);
  ASSERT_TRUE(StepUntilShown());
  EXPECT_EQ(server.runs().size(), 1u);
  EXPECT_TRUE(QueuedNames().empty());
}

TEST_F(LeaderboardClientTest, ARefusedRunIsDroppedWithItsReasonWhileABusyOrLimitedServerKeepsIt) {
  FakeBoard server;
  StartSession(server.Url());
  ASSERT_TRUE(StepUntilShown());
  struct Case {
    Answer answer;
    bool kept;
    double wait;  // seconds before it may be tried again
  };
  const Case cases[] = {
      {{400, R"({"error":"the seed is not that date's"})", {}}, false, 0},
      {{422, R"({"error":"played by the built-in bot"})", {}}, false, 0},
      {{503, R"({"error":"busy"})", "30"}, true, 30},
      {{429, R"({"error":"slow down"})", {}}, true, LeaderboardClient::kFirstRetrySeconds},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.status);
    engine::LogCapture log;
    const size_t before = server.runs().size();
    server.AnswerRuns({c.answer});
    const QueuedRun run = Attempt(++n);
    client->Submit(run);
    ASSERT_TRUE(StepUntil([&] { return server.runs().size() == before + 1 && client->http->inFlight() == 0; }));
    engine::HeadlessPlatform::Step();
    EXPECT_EQ(QueuedNames(), c.kept ? std::vector<std::string>{run.replay} : std::vector<std::string>{});
    if (!c.kept) {
      EXPECT_TRUE(Mentions(log, "was refused: HTTP " + std::to_string(c.answer.status)));
      EXPECT_TRUE(Mentions(log, ReadRefusal(c.answer.body)));
      continue;
    }
    EXPECT_EQ(client->board().state, WorldBoard::State::Offline);
    // Not before the wait is out (the server's Retry-After when it gives one), then sent again.
    StepSeconds(c.wait - 1);
    EXPECT_EQ(server.runs().size(), before + 1);
    StepSeconds(1.5);
    ASSERT_TRUE(StepUntil([&] { return QueuedNames().empty() && client->board().state == WorldBoard::State::Shown; }));
    EXPECT_EQ(server.runs().size(), before + 2);
  }
}

TEST_F(LeaderboardClientTest, AnAnswerTheBoardCannotReadLeavesItOfflineWithALogLine) {
  FakeBoard server;
  struct Case {
    const char* what;
    Answer top;
    Answer player;
  };
  const std::string day = DailyDay::Today().date;
  const Case cases[] = {
      {"top not JSON", {200, "<html>oops</html>", {}}, {200, {}, {}}},
      {"top not a list", {200, R"({"date":")" + day + R"(","top":{"player":"a"}})", {}}, {200, {}, {}}},
      {"a row's name", {200, R"({"date":")" + day + R"(","top":[{"player":"a b\n","seconds":1,"coins":1}]})", {}}, {200, {}, {}}},
      {"negative seconds", {200, R"({"date":")" + day + R"(","top":[{"player":"a","seconds":-1,"coins":1}]})", {}}, {200, {}, {}}},
      {"coins as text", {200, R"({"date":")" + day + R"(","top":[{"player":"a","seconds":1,"coins":"1"}]})", {}}, {200, {}, {}}},
      {"no date", {200, R"({"top":[]})", {}}, {200, {}, {}}},
      {"rank zero", {200, {}, {}}, {200, R"({"player":"p","score":{"seconds":1,"coins":1},"rank":0})", {}}},
      {"player truncated", {200, {}, {}}, {200, R"({"player":"p","seconds":1,)", {}}},
      {"top a server error", {500, "", {}}, {200, {}, {}}},
  };
  StartSession(server.Url());
  ASSERT_TRUE(StepUntilShown());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::LogCapture log;
    server.AnswerTop(c.top);
    server.AnswerPlayer(c.player);
    client->Refresh();
    ASSERT_TRUE(StepUntilOffline());
    EXPECT_TRUE(Mentions(log, "leaderboard: cannot read"));
    // The last good board is kept while the state says it is not the server's latest.
    EXPECT_EQ(client->board().top.size(), 2u);
    // Mended, the next try shows it again.
    server.AnswerTop({200, {}, {}});
    server.AnswerPlayer({200, {}, {}});
    client->Refresh();
    ASSERT_TRUE(StepUntilShown());
  }
}

TEST_F(LeaderboardClientTest, WithNoLeaderboardSetTheGameSceneHasNoClientAndAsksNothing) {
  FakeBoard server;
  // The shipped settings set none, and neither does a data folder's override without the key.
  std::ofstream(dataDir / "services.json") << R"({"package_id":"com.example.sirendash"})";
  const std::string url = LeaderboardUrl("", dataDir.string());
  EXPECT_EQ(url, "");
  RegisterScenes(false, 1, false, url);
  engine::Engine::Instance().LoadScene(kGameSceneIndex);
  engine::HeadlessPlatform::Step(120);
  EXPECT_EQ(LeaderboardClient::Instance(), nullptr);
  EndSession();

  // Set in the override, the same scene talks to it; the flag overrides the setting.
  std::ofstream(dataDir / "services.json") << R"({"leaderboard_url":")" << server.Url() << "\"}";
  EXPECT_EQ(LeaderboardUrl("", dataDir.string()), server.Url());
  EXPECT_EQ(LeaderboardUrl("https://other.example.org", dataDir.string()), "https://other.example.org");
  RegisterScenes(false, 1, false, LeaderboardUrl("", dataDir.string()));
  engine::Engine::Instance().LoadScene(kGameSceneIndex);
  ASSERT_NE(LeaderboardClient::Instance(), nullptr);
  client = LeaderboardClient::Instance();
  ASSERT_TRUE(StepUntilShown());
  EXPECT_EQ(server.registrations(), 1);

  // A daily attempt plays in a folder of its own: no client there, whatever is set.
  EndSession();
  RegisterScenes(false, 1, true, server.Url());
  engine::Engine::Instance().LoadScene(kGameSceneIndex);
  engine::HeadlessPlatform::Step();
  EXPECT_EQ(LeaderboardClient::Instance(), nullptr);
  EXPECT_EQ(server.registrations(), 1);
}

}  // namespace
}  // namespace game
