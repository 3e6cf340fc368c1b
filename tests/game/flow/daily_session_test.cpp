// A daily chase attempt started in the running game from the ranking's play button, as a person
// does it with pointer taps: it plays in a folder of its own from the daily start, the career's
// saves stay byte for byte as they were, the attempt is kept under daily/ with its score, the
// career's game comes back with the ranking showing it, and the kept replay plays to the same
// line in the real program.
#include "game/flow/daily_session.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/daily_archive.h"
#include "game/flow/daily_chase.h"
#include "game/flow/daily_day.h"
#include "game/core/local_save.h"
#include "game/flow/game_manager.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_rank.h"
#include "support/game_scene_fixture.h"

namespace {

namespace fs = std::filesystem;

class DailySessionTest : public testing_support::GameSceneTest {
 protected:
  void TearDown() override {
    // An attempt a failed check left under way must not reach the next test.
    if (game::DailySession::Instance().active()) {
      engine::Engine::Instance().Shutdown();
      game::DailySession::Instance().Leave();
    }
    GameSceneTest::TearDown();
  }
  std::map<std::string, std::string> CareerSaves() {
    std::map<std::string, std::string> saves;
    for (const auto& e : fs::directory_iterator(dataDir))
      if (e.is_regular_file() && e.path().extension() == ".json")
        saves[e.path().filename().string()] = testing_support::ReadFileText(e.path());
    return saves;
  }
  // A finger's tap on the widget NAME of PANEL through the platform's pointer route, which a
  // recording takes down.
  void Press(const std::string& panel, const std::string& name) {
    engine::SceneObject* widget = Widget(panel, name);
    ASSERT_NE(widget, nullptr) << name;
    const engine::Vec2 at = engine::WidgetScreenRect(*widget, engine::ScreenSize()).center();
    engine::SendPointer(engine::PointerPhase::Down, at);
    engine::SendPointer(engine::PointerPhase::Up, at);
  }
  // The output of the real program run with ARGS.
  static std::string Run(const std::string& args) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((std::string(SIREN_GAME) + " " + args + " 2>/dev/null").c_str(), "r"),
                                              pclose);
    std::string out;
    std::array<char, 512> chunk;
    while (pipe && fgets(chunk.data(), int(chunk.size()), pipe.get())) out += chunk.data();
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
};

TEST_F(DailySessionTest, AnAttemptFromTheRankingLeavesTheCareerAsItWasAndIsKeptToReplay) {
  WriteFile("Coin.json", "{\"CoinCount\":4321}\n");
  WriteFile("LocalLevel.json", "{\"level\":3,\"levelType\":0,\"nextType\":0}\n");
  WriteFile("CarIdFile.json", "{\"CarID\":2}\n");
  WriteFile("Lead.json", "{\"islead\":false}\n");
  WriteFile("SoundAndMusic.json", "{\"Sound\":true,\"Shake\":true}\n");
  LoadGameScene();
  game::LocalSave::Flush();
  const auto before = CareerSaves();
  const std::string career = engine::Application::persistentDataPath();

  ASSERT_TRUE(Tap("RankBuuton"));
  Step();
  ASSERT_TRUE(Tap("UIRank", "PlayButton"));
  Step();
  ASSERT_TRUE(game::DailySession::Instance().active());
  const std::string attemptFolder = engine::Application::persistentDataPath();
  EXPECT_NE(attemptFolder, career);
  // The boot scene's splash, then the game scene of the attempt.
  ASSERT_TRUE(StepUntil([] { return game::DailyChase::Active() && game::UIManager::Instance(); }, 10 * 60));
  Step(2);
  EXPECT_EQ(testing_support::ReadFileText(fs::path(attemptFolder) / "LocalLevel.json"),
            "{\"level\":" + std::to_string(game::DailyChase::kStartLevel) + ",\"levelType\":0,\"nextType\":1}\n");
  Press("UIStart", "StartButton");
  ASSERT_TRUE(StepUntil([&] { return !Widget("UIStart")->activeSelf(); }, 5 * 60));
  Step();
  Press("UIMain", "LevelButton");
  Step(3 * 60);
  ASSERT_TRUE(game::GameManager::Instance()->CarOut());
  Press("UIMain", "BackButton");  // leaving ends the attempt as a crash would
  Step(3);

  EXPECT_FALSE(game::DailySession::Instance().active());
  EXPECT_EQ(engine::Application::persistentDataPath(), career);
  EXPECT_FALSE(fs::exists(attemptFolder)) << "the attempt's own folder is gone";
  game::LocalSave::Flush();  // the saves as they land, not as far as the writer has got
  EXPECT_EQ(CareerSaves(), before) << "every career save byte for byte as it was, and no new one";
  const std::vector<game::DailyAttempt> kept = game::DailyArchive::List(career);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].date, game::DailyDay::Today().date);
  ASSERT_TRUE(kept[0].scored);
  EXPECT_GE(kept[0].score.seconds, 3);
  EXPECT_EQ(kept[0].replay, game::DailySession::Instance().lastKept());

  // Back in the career's game, the ranking shows the new attempt.
  ASSERT_NE(game::GameManager::Instance(), nullptr);
  ASSERT_NE(Widget("UIRank"), nullptr);
  EXPECT_TRUE(Widget("UIRank")->activeInHierarchy());
  EXPECT_EQ(Widget("UIRank", "AttemptText (0)")->GetComponent<engine::Text>()->text,
            "1.  " + game::UIRank::ScoreLine(kept[0].score));
  EXPECT_EQ(Widget("UIRank", "PlayText")->GetComponent<engine::Text>()->text, "RETRY");

  const std::string line = game::DailySession::Instance().lastLine();
  ASSERT_NE(line.find("\"state_hash\""), std::string::npos) << line;
  EXPECT_EQ(Run("--replay " + kept[0].replay), line) << "the kept attempt plays again to the same end";
}

}  // namespace
