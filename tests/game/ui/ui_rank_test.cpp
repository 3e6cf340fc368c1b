// The ranking on the real game scene, reached from the start screen's ranking button: today's
// attempts best first with their export, the last days' bests, the career's bests, the world
// board in each of its states, and keys as well as taps.
#include "game/ui/ui_rank.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/i18n/localization.h"
#include "engine/input/input_seam.h"
#include "engine/ui/button.h"
#include "engine/ui/menu_focus.h"
#include "engine/ui/text.h"
#include "game/flow/daily_archive.h"
#include "game/flow/daily_day.h"
#include "game/ui/ui_manager.h"
#include "support/game_scene_fixture.h"

namespace {

using game::UIRank;

// Opens the ranking the way a player does and reads back the texts and visibility of its widgets.
// Attempts and career bests are written to the data directory before the scene loads, and the page
// shows what it finds there. The world board does not come from files here: the tests hand the
// panel a WorldBoard value directly and change its state step by step. Expected score lines are
// built with the panel's own ScoreLine, whose format is pinned once as a literal.
class UIRankTest : public testing_support::GameSceneTest {
 protected:
  void TearDown() override {
    // The environment belongs to the whole process, so a folder set by the export test must not
    // reach later tests.
    unsetenv("XDG_DOWNLOAD_DIR");
    GameSceneTest::TearDown();
  }
  UIRank& rank() { return *static_cast<UIRank*>(ui().Find(UIRank::kPanelKey)); }
  std::string TextOf(const std::string& name) {
    engine::SceneObject* o = Widget("UIRank", name);
    // The placeholder makes a missing widget show up as a readable mismatch instead of a null
    // access.
    return o ? o->GetComponent<engine::Text>()->text : "(none)";
  }
  bool Shown(const std::string& name) {
    engine::SceneObject* o = Widget("UIRank", name);
    // Asks for the whole chain of parents to be active, so a row on a hidden page counts as not
    // shown.
    return o && o->activeInHierarchy();
  }
  void Open() {
    // An ASSERT in a helper leaves only the helper; the calling test carries on and fails at its
    // own checks.
    ASSERT_TRUE(Tap("RankBuuton"));
    Step();
    ASSERT_TRUE(Shown("MinePage"));
  }
  // An attempt of DATE with SECONDS and COINS, kept as a finished attempt keeps it.
  void Keep(const std::string& date, double seconds, int coins) {
    // Only the daily flag and the day's seed are filled in. Keep answers with an empty result on
    // failure and gives the reason in error.
    engine::Replay replay;
    replay.daily = true;
    replay.seed = game::DailyDay::Of(date)->seed;
    std::string error;
    ASSERT_FALSE(game::DailyArchive::Keep(dataDir.string(), *game::DailyDay::Of(date), replay, {seconds, coins}, error).empty())
        << error;
  }
  std::string Line(double seconds, int coins) { return UIRank::ScoreLine({seconds, coins}); }
  // Read once when the fixture is built, so the kept attempts and the expected texts name the same
  // day.
  const std::string today = game::DailyDay::Today().date;
};

TEST_F(UIRankTest, HelloAFirstVisitShowsTodayNoAttemptsYetAndTheCareersBests) {
  WriteFile("CareerBests.json", "{\"HighestLevel\":12,\"LongestRun\":345,\"MostCoins\":67}\n");
  LoadGameScene();
  Open();
  EXPECT_EQ(TextOf("DayText"), "DAILY CHASE  " + today);
  EXPECT_EQ(TextOf("AttemptText (0)"), "No attempt yet today");
  EXPECT_FALSE(Shown("ExportButton (0)"));
  EXPECT_FALSE(Shown("AttemptRow (1)"));
  EXPECT_EQ(TextOf("PlayText"), "PLAY");
  EXPECT_EQ(TextOf("PastText (0)"), "No attempts on earlier days");
  EXPECT_EQ(TextOf("BestLevel"), "Highest level\n12");
  EXPECT_EQ(TextOf("BestRun"), "Longest run\n345 s");
  EXPECT_EQ(TextOf("BestCoins"), "Most coins\n67");
  EXPECT_FALSE(Shown("WorldButton")) << "no leaderboard is set";
}

TEST_F(UIRankTest, TodaysAttemptsComeBestFirstAndEachEarlierDayShowsItsBestNewestFirst) {
  // Kept out of order on purpose. Time ranks first, so 55.5 s leads; the two runs of 10 s are
  // ordered by coins, 11 before 9. The 2 s run stays out of the first three in spite of its 40
  // coins.
  Keep(today, 10, 9);
  Keep(today, 55.5, 0);
  Keep(today, 10, 11);
  Keep(today, 2, 40);
  // Eight earlier days, two attempts on one of them: seven are shown, each with its best.
  const char* days[] = {"2001-01-01", "2001-01-02", "2001-01-03", "2001-01-04",
                        "2001-01-05", "2001-01-06", "2001-01-07", "2001-01-08"};
  // Day i gets 20 + i seconds and i coins, so 2001-01-07 (i = 6) shows 26 s and 6 coins.
  for (int i = 0; i < 8; ++i) Keep(days[i], 20 + i, i);
  // The last day now holds 27 s and 99 s, and its row must show the 99.
  Keep("2001-01-08", 99, 1);
  LoadGameScene();
  Open();
  EXPECT_EQ(TextOf("AttemptText (0)"), "1.  " + Line(55.5, 0));
  EXPECT_EQ(TextOf("AttemptText (1)"), "2.  " + Line(10, 11));
  EXPECT_EQ(TextOf("AttemptText (2)"), "3.  " + Line(10, 9));
  for (int i = 0; i < UIRank::kTodayRows; ++i) EXPECT_TRUE(Shown("ExportButton (" + std::to_string(i) + ")"));
  EXPECT_EQ(TextOf("PlayText"), "RETRY");
  EXPECT_EQ(TextOf("PastText (0)"), std::string("2001-01-08   ") + Line(99, 1));
  EXPECT_EQ(TextOf("PastText (1)"), std::string("2001-01-07   ") + Line(26, 6));
  // Newest first, row 6 is the seventh day back from 2001-01-08, which is 2001-01-02; 2001-01-01
  // no longer fits.
  EXPECT_EQ(TextOf("PastText (6)"), std::string("2001-01-02   ") + Line(21, 1));
  EXPECT_EQ(Line(55.5, 0), "55.5 s   0 coins");
}

TEST_F(UIRankTest, ExportHandsTheAttemptsReplayToTheDownloadsFolderAndSaysWhere) {
  const std::filesystem::path downloads = dataDir / "Downloads";
  std::filesystem::create_directories(downloads);
  // Set before the export so that the file lands inside the test's own directory.
  setenv("XDG_DOWNLOAD_DIR", downloads.c_str(), 1);
  Keep(today, 3, 1);
  Keep(today, 8, 2);
  LoadGameScene();
  Open();
  ASSERT_TRUE(Tap("UIRank", "ExportButton (0)"));  // the best: the second attempt
  // The number in the file name is the order of keeping, not the rank: the 8 s run is row 0 but
  // was kept second.
  const std::string name = "siren-dash-daily-" + today + "-2.replay";
  EXPECT_EQ(testing_support::ReadFileText(downloads / name),
            testing_support::ReadFileText(dataDir / "daily" / (today + "-2.replay")));
  EXPECT_EQ(TextOf("Notice"), "Saved to " + (downloads / name).string());
  ASSERT_TRUE(Tap("UIRank", "ExportButton (0)"));
  EXPECT_TRUE(std::filesystem::exists(downloads / ("siren-dash-daily-" + today + "-2 (2).replay")))
      << "a second export keeps the first";
  // Takes the source file away while the page is open. Row 1 is the 3 s run, kept first, so its
  // button is still there but has nothing to copy.
  std::filesystem::remove(dataDir / "daily" / (today + "-1.replay"));
  ASSERT_TRUE(Tap("UIRank", "ExportButton (1)"));
  EXPECT_EQ(TextOf("Notice"), "The replay could not be exported");
}

TEST_F(UIRankTest, TheWorldPageFollowsTheBoardsStateAndTheMineButtonComesBack) {
  LoadGameScene();
  Open();
  game::WorldBoard board;
  board.state = game::WorldBoard::State::Loading;
  rank().ShowWorldBoard(board);
  ASSERT_TRUE(Shown("WorldButton"));
  ASSERT_TRUE(Tap("UIRank", "WorldButton"));
  EXPECT_FALSE(Shown("MinePage"));
  EXPECT_EQ(TextOf("WorldLine"), "Loading the world board…");
  EXPECT_FALSE(Shown("WorldText (0)"));
  EXPECT_FALSE(Shown("WorldRank"));

  board.state = game::WorldBoard::State::Offline;
  // The number of queued entries is appended to the offline line in brackets.
  board.queued = 2;
  rank().ShowWorldBoard(board);
  EXPECT_EQ(TextOf("WorldLine"), "The world board cannot be reached  (2)");

  board.state = game::WorldBoard::State::Shown;
  board.date = today;
  // Entry i has 100 - i seconds and i coins, so the tenth, player-9, shows 91 s and 9 coins.
  for (int i = 0; i < 10; ++i) board.top.push_back({"player-" + std::to_string(i), 100.0 - i, i});
  board.top[0].player = "a-name-much-longer-than-the-row";
  board.playerRank = 4;
  board.playerSeconds = 97;
  board.playerCoins = 3;
  rank().ShowWorldBoard(board);
  EXPECT_EQ(TextOf("WorldLine"), "TODAY'S TOP TEN  " + today);
  // Long names are cut to their first 12 characters; player-9 below fits and stays whole.
  EXPECT_EQ(TextOf("WorldText (0)"), "1.  a-name-much-   " + Line(100, 0));
  EXPECT_EQ(TextOf("WorldText (9)"), "10.  player-9   " + Line(91, 9));
  EXPECT_EQ(TextOf("WorldRank"), "Your rank 4   " + Line(97, 3));
  // Rank 0 stands for a player without a run on the board, so the seconds and coins still set
  // above must not be shown.
  board.playerRank = 0;
  rank().ShowWorldBoard(board);
  EXPECT_EQ(TextOf("WorldRank"), "No run of yours on today's board yet");

  Step(30);  // a tap right where the world button was would be taken for a double tap
  ASSERT_TRUE(Tap("UIRank", "MineButton"));
  EXPECT_TRUE(Shown("MinePage"));
  EXPECT_FALSE(Shown("WorldPage"));
  rank().ShowWorldBoard(game::WorldBoard{});
  EXPECT_FALSE(Shown("WorldButton")) << "no world page while the board is unset";
}

TEST_F(UIRankTest, KeysOpenItAndCancelGoesBackToTheStartScreen) {
  LoadGameScene();
  engine::MenuFocus* focus = engine::MenuFocus::current();
  engine::Selectable* ranking = Widget("UIStart", "RankBuuton")->GetComponent<engine::Selectable>();
  // Steps the focus on until it reaches the ranking button. The bound of 64 ends the loop if it
  // never does, and the assertion after it reports that.
  for (int i = 0; i < 64 && focus->focused() != ranking; ++i) engine::PressMenuKey(engine::MenuKey::Next);
  ASSERT_EQ(focus->focused(), ranking);
  ASSERT_TRUE(engine::PressMenuKey(engine::MenuKey::Submit));
  Step();
  ASSERT_TRUE(Shown("MinePage"));
  ASSERT_TRUE(engine::PressMenuKey(engine::MenuKey::Cancel));
  Step();
  EXPECT_FALSE(Widget("UIRank")->activeSelf());
  EXPECT_TRUE(Widget("UIStart")->activeSelf());
}

TEST_F(UIRankTest, NoAttemptStartsWhileTheSessionIsRecorded) {
  LoadGameScene();
  engine::InputTape tape;
  // The recorder is given the address of a local tape, so Stop has to come before the test
  // returns.
  engine::InputSeam::Record(&tape);
  Open();
  EXPECT_FALSE(Widget("UIRank", "PlayButton")->GetComponent<engine::Button>()->interactable)
      << "a recording holds one session; an attempt would cut it";
  engine::InputSeam::Stop();
  // The page is closed and opened again after the recording stops, and the play button is checked
  // on that second visit.
  ASSERT_TRUE(Tap("UIRank", "CloseButton"));
  Open();
  EXPECT_TRUE(Widget("UIRank", "PlayButton")->GetComponent<engine::Button>()->interactable);
}

}  // namespace
