// Daily attempts kept in the career folder: numbered per day, and those past 30 days removed,
// nothing else.
#include "game/flow/daily_archive.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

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
  EXPECT_EQ(game::DailyArchive::Keep(dir.string(), today, replay, error), (dir / "daily/2026-12-26-1.replay").string());
  EXPECT_EQ(game::DailyArchive::Keep(dir.string(), today, replay, error), (dir / "daily/2026-12-26-2.replay").string());
  for (const char* name : {"2026-11-26-1.replay", "2026-11-25-1.replay", "2025-12-26-3.replay", "notes.txt",
                           "2026-11-25-1.replay.part"})
    std::ofstream(dir / "daily" / name) << "x";
  game::DailyArchive::Prune(dir.string(), today);
  std::set<std::string> left;
  for (const auto& e : fs::directory_iterator(dir / "daily")) left.insert(e.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"2026-12-26-1.replay", "2026-12-26-2.replay", "2026-11-26-1.replay",
                                         "notes.txt", "2026-11-25-1.replay.part"}));
  engine::Replay back;
  EXPECT_TRUE(engine::ReadReplayFile((dir / "daily/2026-12-26-2.replay").string(), 0, back, error)) << error;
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
  for (const game::GhostTrack& g : kept) ASSERT_FALSE(game::DailyArchive::Keep(dir.string(), today, replay, error, &g).empty()) << error;
  const game::GhostTrack best = ghostOf(500, 50, 9);
  ASSERT_FALSE(game::DailyArchive::Keep(dir.string(), yesterday, replay, error, &best).empty()) << error;
  EXPECT_TRUE(fs::exists(dir / "daily/2026-12-26-1.ghost"));
  EXPECT_FALSE(fs::exists(dir / "daily/2026-12-26-3.ghost")) << "an attempt without a path keeps no ghost";
  EXPECT_TRUE(fs::exists(dir / "daily/2026-12-26-3.replay"));

  game::GhostTrack raced;
  ASSERT_TRUE(game::DailyArchive::BestGhost(dir.string(), today, raced));
  EXPECT_EQ(raced, kept[3]) << "61.5 s and 3 coins, the first of the two such";

  // Damage the best: the next best is raced, and the log says which file was passed over.
  std::ofstream(dir / "daily/2026-12-26-4.ghost", std::ios::binary | std::ios::trunc) << "SDGHOST1 and then rubbish";
  {
    engine::LogCapture log;
    ASSERT_TRUE(game::DailyArchive::BestGhost(dir.string(), today, raced));
    EXPECT_EQ(raced, kept[4]);
    const bool named = std::any_of(log.lines.begin(), log.lines.end(), [](const engine::LogLine& l) {
      return l.level == engine::LogLevel::Warning && l.text.find("2026-12-26-4.ghost cannot be used") != std::string::npos;
    });
    EXPECT_TRUE(named);
  }
  // A ghost whose replay went still holds its number: the next attempt is not written over it.
  fs::remove(dir / "daily/2026-12-26-5.replay");
  EXPECT_EQ(game::DailyArchive::Keep(dir.string(), today, replay, error, &best), (dir / "daily/2026-12-26-6.replay").string());
  ASSERT_TRUE(game::DailyArchive::BestGhost(dir.string(), today, raced));
  EXPECT_EQ(raced, best);

  // Thirty-one days on, yesterday's replay and ghost go; today's stay.
  game::DailyArchive::Prune(dir.string(), *game::DailyDay::Of("2027-01-25"));
  EXPECT_FALSE(fs::exists(dir / "daily/2026-12-25-1.ghost"));
  EXPECT_FALSE(fs::exists(dir / "daily/2026-12-25-1.replay"));
  EXPECT_TRUE(fs::exists(dir / "daily/2026-12-26-1.ghost"));
  fs::remove_all(dir);
}

}  // namespace
