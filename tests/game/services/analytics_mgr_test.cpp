// Analytics: each report is a bare event name, sent to the three back-ends in order through their
// own methods; the start steps; the file sinks.
#include "game/services/analytics_mgr.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/platform_events.h"
#include "support/headless_test.h"

namespace game {
namespace {

using B = AnalyticsMgr::Backend;
using Sent = std::vector<std::pair<B, std::string>>;

// Fixture that runs AnalyticsMgr inside a small engine scene. Load builds the scene, a test calls
// the manager, and Events or Steps then reads back what it recorded in reports(), split by each
// report's step flag. The file sink tests further down use no scene and drive JsonlAnalyticsSink
// directly.
class AnalyticsMgrTest : public ::testing::Test {
 protected:
  // The settings are assigned inside the scene builder, right after AddComponent, because the
  // start steps already use them: the step "set_app_id:com.example.sirendash" carries the
  // packageId given here.
  void Load(bool attribution = true) {
    engine::Engine::Instance().RegisterScene(1060, "Analytics", [this, attribution](engine::Scene& s) {
      analytics = s.CreateObject("Analytics")->AddComponent<AnalyticsMgr>();
      analytics->attributionEnabled = attribution;
      analytics->attributionDevKey = "AbCdEfGhIjKlMnOpQrStUv";
      analytics->packageId = "com.example.sirendash";
    });
    engine::Engine::Instance().LoadScene(1060);
  }
  void TearDown() override {
    // Also runs after a test that has shut the engine down itself, so Shutdown has to tolerate a
    // second call.
    engine::Engine::Instance().Shutdown();
    engine::Debug::SetStderrEnabled(true);
  }
  // Keeps the order in which reports were recorded, since the tests compare whole sequences and
  // not just their contents.
  Sent Events() const {
    Sent got;
    for (const auto& r : analytics->reports())
      if (!r.step) got.emplace_back(r.backend, r.name);
    return got;
  }
  Sent Steps() const {
    Sent got;
    for (const auto& r : analytics->reports())
      if (r.step) got.emplace_back(r.backend, r.name);
    return got;
  }

  AnalyticsMgr* analytics = nullptr;
};

TEST_F(AnalyticsMgrTest, HelloEachOperationSendsItsNameToItsBackEndsInOrder) {
  Load();
  ASSERT_EQ(AnalyticsMgr::Instance(), analytics);
  struct Case {
    void (*send)(AnalyticsMgr&);
    const char* name;
    bool toAnalytics;
  };
  // Captureless lambdas convert to the plain function pointer in Case. toAnalytics is false for
  // ShareEvent alone, which is expected at Social and Attribution only.
  const Case cases[] = {
      {[](AnalyticsMgr& a) { a.AchievedLevel("10"); }, "pass_10", true},
      {[](AnalyticsMgr& a) { a.DeathCount("1"); }, "game_over_at_1", true},
      {[](AnalyticsMgr& a) { a.RewardAd(); }, "watch_reward_video_ad", true},
      {[](AnalyticsMgr& a) { a.InterstitialAd(); }, "show_interstitial_ad", true},
      {[](AnalyticsMgr& a) { a.ShareEvent(); }, "Share", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the reports of the previous case, which would otherwise be counted in this one.
    analytics->ClearReports();
    c.send(*analytics);
    Sent want = {{B::Social, c.name}, {B::Attribution, c.name}};
    if (c.toAnalytics) want.emplace_back(B::Analytics, c.name);
    EXPECT_EQ(Events(), want);
  }
  engine::Engine::Instance().Shutdown();
  // Shutdown destroys the manager and clears its Instance, so the fixture's analytics pointer must
  // not be used after this point.
  EXPECT_EQ(AnalyticsMgr::Instance(), nullptr);
}

TEST_F(AnalyticsMgrTest, StartStepsComeOnCreationAndActivationAgainOnResume) {
  Load();
  Sent want = {{B::Social, "initialise"},
               {B::Social, "activate_app"},
               {B::Attribution, "set_developer_key"},
               {B::Attribution, "set_app_id:com.example.sirendash"},
               {B::Attribution, "start"}};
  EXPECT_EQ(Steps(), want);
  analytics->ClearReports();
  analytics->OnApplicationPause(true);
  // Going into the pause records no step; only the return from it repeats activate_app, and the
  // other start steps are not sent again.
  EXPECT_TRUE(Steps().empty());
  analytics->OnApplicationPause(false);
  EXPECT_EQ(Steps(), (Sent{{B::Social, "activate_app"}}));
  // The window's focus is how the desktop says so.
  analytics->ClearReports();
  engine::PlatformEvents::Send(engine::PlatformEvent::FocusLost);
  EXPECT_TRUE(Steps().empty());
  engine::PlatformEvents::Send(engine::PlatformEvent::FocusGained);
  EXPECT_EQ(Steps(), (Sent{{B::Social, "activate_app"}}));
}

TEST_F(AnalyticsMgrTest, WithAttributionOffNothingReachesIt) {
  Load(false);
  analytics->DeathCount("3");
  // reports() holds events and steps alike, so this covers the three attribution start steps as
  // well as the event.
  for (const auto& r : analytics->reports()) EXPECT_NE(r.backend, B::Attribution) << r.name;
}

TEST(JsonlAnalyticsSinkTest, EachReportIsOneJsonLineAndAnUnwritableFileIsOneError) {
  auto dir = testing_support::MakeTempFolder("siren-analytics-test");
  // Removed again so that the sink has to create both missing folder levels itself.
  std::filesystem::remove_all(dir);
  std::string path = (dir / "analytics" / "social.jsonl").string();
  {
    JsonlAnalyticsSink sink(path, "0123456789abcdef");
    sink.Write("event", "pass_3");
    sink.Write("step", "activate_app");
    // The quotes and the newline must be escaped inside the JSON string; a raw newline would split
    // this report in two and break the count of three lines.
    sink.Write("event", "odd \"name\"\n");
  }
  std::ifstream in(path);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], "pass_3");
  EXPECT_EQ(lines[0]["session"], "0123456789abcdef");
  EXPECT_GT(lines[0]["time"].get<double>(), 1.7e9);
  EXPECT_EQ(lines[1]["step"], "activate_app");
  EXPECT_EQ(lines[2]["event"], "odd \"name\"\n");

  // A folder that cannot exist: a plain file stands where it should be.
  std::ofstream(dir / "blocked") << "x";
  // Keeps the expected error off the test output; LogCapture still receives it.
  engine::Debug::SetStderrEnabled(false);
  engine::LogCapture log;
  JsonlAnalyticsSink blocked((dir / "blocked" / "analytics.jsonl").string(), "s");
  for (int i = 0; i < 3; ++i) blocked.Write("event", "pass_1");
  engine::Debug::SetStderrEnabled(true);
  // Each failed write counts as dropped, but the error is logged for the first one only, so a
  // broken disk does not flood the log.
  EXPECT_EQ(blocked.dropped(), 3);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  std::filesystem::remove_all(dir);
}

// Every line of FILE, each parsed as JSON (a line that is not JSON fails the test).
std::vector<nlohmann::json> JsonLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) {
    EXPECT_TRUE(nlohmann::json::accept(line)) << "not a whole line: " << line;
    // Tested again because parse throws on bad input; a broken line is reported by the EXPECT and
    // then skipped.
    if (nlohmann::json::accept(line)) lines.push_back(nlohmann::json::parse(line));
  }
  return lines;
}

// A full disk is what a file-size limit makes of the file: the write stops short, then fails.
TEST(JsonlAnalyticsSinkTest, AShortWriteLeavesNoHalfLineAndTheErrorSaysWhy) {
  auto dir = testing_support::MakeTempFolder("siren-analytics-short-write");
  std::filesystem::remove_all(dir);
  auto path = dir / "analytics.jsonl";
  engine::Debug::SetStderrEnabled(false);
  engine::LogCapture log;
  {
    JsonlAnalyticsSink sink(path.string(), "s");
    sink.Write("event", "pass_1");
    // Read while the sink is still open, so Write must have handed the complete line to the file
    // before it returns.
    auto whole = std::filesystem::file_size(path);
    struct sigaction ignore {
    }, old{};
    // By default SIGXFSZ kills the process when a write passes the size limit; ignored, it lets
    // the write fail with EFBIG, the reason looked for in the log below.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &old);
    rlimit was{};
    getrlimit(RLIMIT_FSIZE, &was);
    rlimit full = was;
    // Only the soft limit is lowered, so it can be raised again without privileges. It applies to
    // every file the process writes, which is why it is restored straight after the one write.
    full.rlim_cur = rlim_t(whole + 20);
    setrlimit(RLIMIT_FSIZE, &full);
    sink.Write("event", "pass_2");  // 20 bytes fit, the rest does not
    setrlimit(RLIMIT_FSIZE, &was);
    sigaction(SIGXFSZ, &old, nullptr);
    EXPECT_EQ(std::filesystem::file_size(path), whole) << "the part line is cut off again";
    EXPECT_EQ(sink.dropped(), 1);
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_NE(log.lines.back().text.find(std::strerror(EFBIG)), std::string::npos) << log.lines.back().text;
    // The same sink must work again once there is room: pass_3 follows pass_1 directly, and pass_2
    // is lost.
    sink.Write("event", "pass_3");
  }
  std::vector<nlohmann::json> lines = JsonLines(path);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "pass_1");
  EXPECT_EQ(lines[1]["event"], "pass_3");

  // Half a line from an earlier session: the next session's line stands on its own.
  std::ofstream(path, std::ios::app) << "{\"event\":\"pass_";
  { JsonlAnalyticsSink(path.string(), "s").Write("event", "pass_4"); }
  std::ifstream in(path);
  std::string line, last;
  while (std::getline(in, line)) last = line;
  ASSERT_TRUE(nlohmann::json::accept(last)) << last;
  EXPECT_EQ(nlohmann::json::parse(last)["event"], "pass_4");
  engine::Debug::SetStderrEnabled(true);
  std::filesystem::remove_all(dir);
}

TEST(JsonlAnalyticsSinkTest, AFullFileBecomesTheOldOneAndANewOneStarts) {
  auto dir = testing_support::MakeTempFolder("siren-analytics-rotation");
  std::filesystem::remove_all(dir);
  auto path = dir / "analytics.jsonl";
  constexpr long kCap = 400;
  {
    JsonlAnalyticsSink sink(path.string(), "0123456789abcdef", kCap);
    // With its event and 16-character session, each line takes over 40 bytes, so 20 of them exceed
    // the 800 that two files of kCap can hold. The file therefore rotates more than once and the
    // earliest reports are gone.
    for (int i = 1; i <= 20; ++i) sink.Write("event", "pass_" + std::to_string(i));
  }
  auto old = dir / "analytics.jsonl.1";
  ASSERT_TRUE(std::filesystem::exists(old));
  EXPECT_LE(std::filesystem::file_size(path), uintmax_t(kCap));
  EXPECT_LE(std::filesystem::file_size(old), uintmax_t(kCap));
  // JsonLines also checks that rotation cut no line in half.
  std::vector<nlohmann::json> older = JsonLines(old), newer = JsonLines(path);
  ASSERT_FALSE(older.empty());
  ASSERT_FALSE(newer.empty());
  EXPECT_EQ(newer.back()["event"], "pass_20");
  // The two files hold the latest reports, in order, without a gap between them.
  std::string first = older.back()["event"], next = newer.front()["event"];
  // substr(5) strips "pass_" and leaves the number. If the old file ends with pass_14, the new one
  // has to begin with pass_15; a report lost or repeated at the rotation breaks this.
  EXPECT_EQ(std::stoi(next.substr(5)), std::stoi(first.substr(5)) + 1);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
