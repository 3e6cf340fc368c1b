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

// Each test works in a temp folder named after its process id, emptied at the start and removed at
// the end, so two processes do not share one and leftovers of an aborted run do not count.
// Attempts go in through Keep under fixed dates, so nothing depends on the day the tests run. They
// are then looked at through Prune, BestGhost, List or the folder itself, with files planted or
// damaged by hand in between. The score text test needs no folder.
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
  // Counted from 2026-12-26, 2026-11-26 is exactly 30 days back and stays, while 2026-11-25 is 31
  // days back and goes with its score. The file of 2025-12-26 would stay if the year were ignored.
  // The last two names are not those of an attempt's files, so they stay, even the one that
  // carries an old date.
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
  // The flag was set before Keep, so it has to survive both the writing and the reading.
  EXPECT_TRUE(back.daily);
  fs::remove_all(dir);
}

// Each attempt's ghost lies beside its replay; the day's best is the one raced, by seconds and
// then coins, the earlier of equals; a damaged ghost is logged and passed over, and old ones go.
TEST(DailyArchiveTest, GhostsAreKeptBesideTheirAttemptAndTheDaysBestIsRaced) {
  const fs::path dir = fs::temp_directory_path() / ("daily-ghosts-" + std::to_string(getpid()));
  fs::remove_all(dir);
  const auto today = *game::DailyDay::Of("2026-12-26");
  const auto yesterday = *game::DailyDay::Of("2026-12-25");
  engine::Replay replay;
  std::string error;
  // X gives tracks of equal score different points, so the checks below can tell attempt 4 from
  // attempt 5.
  auto ghostOf = [](double seconds, int coins, float x) {
    game::GhostTrack track;
    track.score = {seconds, coins};
    track.Add({x, 0}, 0);
    track.Add({x, 1}, 0);
    return track;
  };
  game::GhostTrack none;
  EXPECT_FALSE(game::DailyArchive::BestGhost(dir.string(), today, none)) << "no folder, no ghost";
  // Attempt 1..5 of today (3 has none to keep), and yesterday's far better one.
  const game::GhostTrack kept[] = {ghostOf(40, 9, 1), ghostOf(61.5, 2, 2), {}, ghostOf(61.5, 3, 4), ghostOf(61.5, 3, 5)};
  // Nothing has made the folder in this test, so the first Keep must create it. The last argument
  // hands over the ghost; the other tests leave it out and get a replay and a score only.
  for (const game::GhostTrack& g : kept) ASSERT_FALSE(game::DailyArchive::Keep(dir.string(), today, replay, g.score, error, &g).empty()) << error;
  // At 500 seconds this beats everything kept today, so a search that ignored the date would
  // return it.
  const game::GhostTrack best = ghostOf(500, 50, 9);
  ASSERT_FALSE(game::DailyArchive::Keep(dir.string(), yesterday, replay, best.score, error, &best).empty()) << error;
  EXPECT_TRUE(fs::exists(dir / "daily/2026-12-26-1.ghost"));
  EXPECT_FALSE(fs::exists(dir / "daily/2026-12-26-3.ghost")) << "an attempt without a path keeps no ghost";
  EXPECT_TRUE(fs::exists(dir / "daily/2026-12-26-3.replay"));

  game::GhostTrack raced;
  ASSERT_TRUE(game::DailyArchive::BestGhost(dir.string(), today, raced));
  // 61.5 seconds beat 40 in spite of the 9 coins, 3 coins beat 2, and attempt 4 comes before
  // attempt 5. Index 3 is attempt 4, as numbers start at 1.
  EXPECT_EQ(raced, kept[3]) << "61.5 s and 3 coins, the first of the two such";

  // Damage the best: the next best is raced, and the log says which file was passed over.
  std::ofstream(dir / "daily/2026-12-26-4.ghost", std::ios::binary | std::ios::trunc) << "SDGHOST1 and then rubbish";
  {
    // The capture lives only in this block, so the lines searched come from this one BestGhost
    // call.
    engine::LogCapture log;
    ASSERT_TRUE(game::DailyArchive::BestGhost(dir.string(), today, raced));
    // The track still held attempt 4 from the call before, so this also shows that it was
    // replaced.
    EXPECT_EQ(raced, kept[4]);
    const bool named = std::any_of(log.lines.begin(), log.lines.end(), [](const engine::LogLine& l) {
      return l.level == engine::LogLevel::Warning && l.text.find("2026-12-26-4.ghost cannot be used") != std::string::npos;
    });
    EXPECT_TRUE(named);
  }
  // A ghost whose replay went still holds its number: the next attempt is not written over it.
  fs::remove(dir / "daily/2026-12-26-5.replay");
  // Replays 1 to 4 are left, so counting replays alone would give 5 and overwrite the ghost still
  // there; that ghost pushes the number to 6.
  EXPECT_EQ(game::DailyArchive::Keep(dir.string(), today, replay, best.score, error, &best), (dir / "daily/2026-12-26-6.replay").string());
  ASSERT_TRUE(game::DailyArchive::BestGhost(dir.string(), today, raced));
  // The new attempt brings 500 seconds to today, so it takes over from attempt 5.
  EXPECT_EQ(raced, best);

  // Thirty-one days on, yesterday's replay and ghost go; today's stay.
  game::DailyArchive::Prune(dir.string(), *game::DailyDay::Of("2027-01-25"));
  // From 2027-01-25, 2026-12-25 is 31 days back and 2026-12-26 exactly 30, the same limit as in
  // the first test, now across a year's end.
  EXPECT_FALSE(fs::exists(dir / "daily/2026-12-25-1.ghost"));
  EXPECT_FALSE(fs::exists(dir / "daily/2026-12-25-1.replay"));
  EXPECT_TRUE(fs::exists(dir / "daily/2026-12-26-1.ghost"));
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
  // Numbers follow the order of keeping within a date: the four of 2026-12-26 become 1 to 4, with
  // 55.5 seconds as number 2, and each other date starts at 1. The dates are mixed so that the
  // list cannot simply follow the order of writing.
  for (const auto& k : kept) ASSERT_FALSE(game::DailyArchive::Keep(dir.string(), day(k.date), replay, k.score, error).empty()) << error;
  // This is well-formed JSON with text where a number belongs. The replay is untouched, so the
  // attempt must still be listed, only without a score.
  std::ofstream(dir / "daily/2026-12-24-1.score") << "{\"seconds\":\"many\"}";
  // The x stands where the attempt number belongs, so this file must not show up in the list.
  std::ofstream(dir / "daily/2026-12-26-x.replay") << "not an attempt";
  engine::LogCapture log;
  const std::vector<game::DailyAttempt> list = game::DailyArchive::List(dir.string());
  std::vector<std::string> order;
  // ScoreText ends in a line break, which is why the unscored entry is given one too.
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
  // The comparison above lets the test go on after a mismatch, so this stops it before an empty
  // list is indexed.
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list[0].replay, (dir / "daily/2026-12-26-2.replay").string());
  fs::remove_all(dir);
}

TEST(DailyArchiveTest, AScoreFileReadsBackAndRefusesWhatItCannotHold) {
  game::DailyScore score;
  // The seconds are compared after a trip through text, so ScoreText must write enough digits for
  // 1199.9 to come back equal.
  ASSERT_TRUE(game::DailyArchive::ReadScore(game::DailyArchive::ScoreText({1199.9, 42}), score));
  EXPECT_EQ(score, (game::DailyScore{1199.9, 42}));
  // Refused are empty or cut-off text, a wrong outer type, missing fields, negative seconds and
  // fractional coins. 1e300 is a finite double and so needs a range check, and 99999999999 does
  // not fit in 32 bits.
  for (const char* bad : {"", "{}", "[1,2]", "{\"seconds\":1}", "{\"seconds\":-1,\"coins\":0}",
                          "{\"seconds\":1,\"coins\":1.5}", "{\"seconds\":1e300,\"coins\":0}",
                          "{\"seconds\":1,\"coins\":99999999999}", "{\"seconds\":1,\"coins\":"})
    EXPECT_FALSE(game::DailyArchive::ReadScore(bad, score)) << bad;
}

}  // namespace
