// Daily attempts kept in the career folder: numbered per day, and those past 30 days removed,
// nothing else.
#include "game/flow/daily_archive.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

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

}  // namespace
