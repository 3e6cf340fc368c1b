// A data folder written by an earlier build (tests/data/upgrade/first: the bot's saves of the game
// and the demo's preferences, as that build left them) plays on in this one with nothing lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"
#include "game/ui/skin.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_shop.h"
#include "game/ui/ui_start.h"
#include "support/game_scene_fixture.h"

namespace {

namespace fs = std::filesystem;

class SavesUpgrade : public testing_support::GameSceneTest {};

TEST_F(SavesUpgrade, AFolderOfTheFirstBuildLoadsWithItsLevelCoinsItemsAndSettings) {
  for (const auto& entry : fs::directory_iterator(fs::path(SIREN_TEST_DATA) / "upgrade/first"))
    WriteFile(entry.path().filename().string(), [&] {
      std::ifstream in(entry.path(), std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    }());
  engine::LogCapture log;
  LoadGameScene();
  EXPECT_EQ(gm().CoinCount(), 581);
  game::UIStart& start = *static_cast<game::UIStart*>(ui().Find("UIStart"));
  EXPECT_TRUE(start.Sound->isOn());
  EXPECT_TRUE(start.Shake->isOn());
  ASSERT_TRUE(Tap("ShopButton"));
  game::UIShop& shop = *static_cast<game::UIShop*>(ui().Find("UIShop"));
  EXPECT_EQ(shop.LevelTxt->text, "25");
  for (int id = 0; id < 27; ++id) {
    const bool owned = id == 0 || id == 1 || id == 2 || id == 4 || id == 5 || id == 16 || id == 21;
    EXPECT_EQ(shop.Skins[size_t(id)]->isHave(), owned) << "item " << id;
  }
  EXPECT_TRUE(shop.Skins[5]->isCheck()) << "the chosen car";
  ASSERT_TRUE(Tap("UIShop", "CloseButton"));
  ASSERT_TRUE(Tap("StartButton"));
  ASSERT_TRUE(StepUntil([&] { return level().Level == 25; }, 5 * 60));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("selectedcar", 1), 2);
  // Every file it had was read (the two it never wrote are missing, which is no fault).
  for (const engine::LogLine& line : log.lines)
    if (line.level != engine::LogLevel::Log && line.text.find("No such file") == std::string::npos) { EXPECT_EQ(line.text.find(".json"), std::string::npos) << line.text; }
}

}  // namespace
