// The main menu: play opens the car choice, back closes it, a car choice is saved and starts town.
#include "demo/main_menu_script.h"

#include "engine/ui/button.h"
#include "demo/player_pref_handler.h"
#include "tests/demo/drive_fixture.h"

namespace demo_test {
namespace {

using MainMenuScriptTest = DriveTest;

TEST_F(MainMenuScriptTest, PlayOpensTheCarChoiceBackClosesItAndACarStartsTheTown) {
  LoadMenu();
  auto* menu = scene().FindObjectOfType<MainMenuScript>();
  ASSERT_NE(menu, nullptr);
  auto shown = [](engine::Button* b) { return b->gameObject()->activeSelf(); };
  EXPECT_TRUE(shown(menu->playButton));
  EXPECT_FALSE(shown(menu->car1Button));
  Tap(menu->car1Button);  // hidden: the press falls on nothing
  Step(1);
  EXPECT_EQ(Engine::Instance().activeSceneIndex(), kMainMenuSceneIndex);
  Tap(menu->playButton);
  EXPECT_FALSE(shown(menu->playButton));
  EXPECT_TRUE(shown(menu->car1Button) && shown(menu->car2Button) && shown(menu->mainMenuButton));
  Tap(menu->mainMenuButton);
  EXPECT_TRUE(shown(menu->playButton));
  EXPECT_FALSE(shown(menu->car2Button));
  Tap(menu->playButton);
  Step(30);  // a second tap on the same spot at once would be taken for a double tap and swallowed
  Tap(menu->car2Button);
  Step(1);
  EXPECT_EQ(Engine::Instance().activeSceneIndex(), kTownSceneIndex);
  PlayerPrefs::Reload();  // read back from the file
  EXPECT_EQ(PlayerPrefHandler::getSelectedCar(), 2);
  Step(1);
  EXPECT_EQ(player()->name, "Car2");
}

}  // namespace
}  // namespace demo_test
