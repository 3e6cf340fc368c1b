// Daily attempts kept in the career folder: numbered per day, each with its score beside it,
// listed newest day first and best first, and those past 30 days removed, nothing else.
#include "game/flow/daily_archive.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace {

namespace fs = std::filesystem;

TEST(DailyArchiveTest, AttemptsAreNumberedPerDayAndThoseOfOver30DaysAgoGo) {
  const fs::path dir = fs::temp_directory_path() / ("daily-archive-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "daily");
  const auto today = *game::DailyDay::Of("2026-12-26");
  engine::Replay replay;
  replay.daily = true;
  std::string error;
  EXPECT_EQ(game::DailyArchive::Keep(dir.string(), today, replay, {12.5, 3}, error),
            (dir / "daily/2026-12-26-1.replay").string());
  EXPECT_EQ(game::DailyArchive::Keep(dir.string(), today, replay, {40, 1}, error),
            (dir / "daily/2026-12-26-2.replay").string());
  for (const char* name : {"2026-11-26-1.replay", "2026-11-25-1.replay", "2026-11-25-1.score", "2025-12-26-3.replay",
                           "notes.txt", "2026-11-25-1.replay.part"})
    std::ofstream(dir / "daily" / name) << "x";
  game::DailyArchive::Prune(dir.string(), today);
  std::set<std::string> left;
  for (const auto& e : fs::directory_iterator(dir / "daily")) left.insert(e.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"2026-12-26-1.replay", "2026-12-26-1.score", "2026-12-26-2.replay",
                                         "2026-12-26-2.score", "2026-11-26-1.replay", "notes.txt",
                                         "2026-11-25-1.replay.part"}));
  engine::Replay back;
  EXPECT_TRUE(engine::ReadReplayFile((dir / "daily/2026-12-26-2.replay").string(), 0, back, error)) << error;
  EXPECT_TRUE(back.daily);
  fs::remove_all(dir);
}

TEST(DailyArchiveTest, ListsTheNewestDayFirstEachDaysBestFirstAndAnUnreadableScoreUnscored) {
  const fs::path dir = fs::temp_directory_path() / ("daily-list-" + std::to_string(getpid()));
  fs::remove_all(dir);
  engine::Replay replay;
  std::string error;
  const auto day = [](const char* date) { return *game::DailyDay::Of(date); };
  // Seconds decide, then coins; an equal score keeps the earlier attempt first.
  const struct {
    const char* date;
    game::DailyScore score;
  } kept[] = {{"2026-12-25", {30, 2}}, {"2026-12-26", {10, 9}}, {"2026-12-26", {55.5, 0}},
              {"2026-12-26", {10, 11}}, {"2026-12-24", {1, 1}},  {"2026-12-26", {10, 11}}};
  for (const auto& k : kept) ASSERT_FALSE(game::DailyArchive::Keep(dir.string(), day(k.date), replay, k.score, error).empty()) << error;
  std::ofstream(dir / "daily/2026-12-24-1.score") << "{\"seconds\":\"many\"}";
  std::ofstream(dir / "daily/2026-12-26-x.replay") << "not an attempt";
  engine::LogCapture log;
  const std::vector<game::DailyAttempt> list = game::DailyArchive::List(dir.string());
  std::vector<std::string> order;
  for (const game::DailyAttempt& a : list)
    order.push_back(a.date + "-" + std::to_string(a.number) + (a.scored ? " " + game::DailyArchive::ScoreText(a.score) : " unscored\n"));
  EXPECT_EQ(order, (std::vector<std::string>{"2026-12-26-2 {\"seconds\":55.5,\"coins\":0}\n",
                                             "2026-12-26-3 {\"seconds\":10.0,\"coins\":11}\n",
                                             "2026-12-26-4 {\"seconds\":10.0,\"coins\":11}\n",
                                             "2026-12-26-1 {\"seconds\":10.0,\"coins\":9}\n",
                                             "2026-12-25-1 {\"seconds\":30.0,\"coins\":2}\n",
                                             "2026-12-24-1 unscored\n"}));
  const bool named = std::any_of(log.lines.begin(), log.lines.end(), [](const engine::LogLine& l) {
    return l.level == engine::LogLevel::Warning && l.text.find("2026-12-24-1.replay") != std::string::npos;
  });
  EXPECT_TRUE(named) << "the unreadable score is named";
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list[0].replay, (dir / "daily/2026-12-26-2.replay").string());
  fs::remove_all(dir);
}

TEST(DailyArchiveTest, AScoreFileReadsBackAndRefusesWhatItCannotHold) {
  game::DailyScore score;
  ASSERT_TRUE(game::DailyArchive::ReadScore(game::DailyArchive::ScoreText({1199.9, 42}), score));
  EXPECT_EQ(score, (game::DailyScore{1199.9, 42}));
  for (const char* bad : {"", "{}", "[1,2]", "{\"seconds\":1}", "{\"seconds\":-1,\"coins\":0}",
                          "{\"seconds\":1,\"coins\":1.5}", "{\"seconds\":1e300,\"coins\":0}",
                          "{\"seconds\":1,\"coins\":99999999999}", "{\"seconds\":1,\"coins\":"})
    EXPECT_FALSE(game::DailyArchive::ReadScore(bad, score)) << bad;
}

}  // namespace
