// The start screen on the real game scene: the settings toggles applied and saved, the start button's
// one run, the settings button, the ranking message and the guided visit's figures.
#include "game/ui/ui_start.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/i18n/localization.h"
#include "engine/platform/headless_platform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/core/helper.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/ui/ui_manager.h"
#include "support/game_scene_fixture.h"

namespace {

// Plays the start screen as a player would: each test loads the game scene, taps widgets by name,
// lets frames pass, then reads what came of it. Results are read from the panel itself, the sound
// manager's volumes, the shake flag and the saved settings file. Anything the game reads while
// loading, such as a settings file or the system language, has to be set before LoadGameScene. The
// accessors look their objects up on every call, so they follow the scene now loaded and need one
// to be there.
class UIStartTest : public testing_support::GameSceneTest {
 protected:
  game::UIStart& start() { return *static_cast<game::UIStart*>(ui().Find("UIStart")); }
  float soundVolume() { return game::SoundManager::Instance()->Sound->volume; }
  float musicVolume() { return game::SoundManager::Instance()->Music->volume; }
};

TEST_F(UIStartTest, HelloTheStartScreenIsAboveTheHudAndTheFirstLaunchSwitchesBothSettingsOn) {
  LoadGameScene();
  engine::SceneObject* hud = Widget("UIMain");
  engine::SceneObject* screen = Widget("UIStart");
  ASSERT_TRUE(hud && screen);
  EXPECT_GT(screen->transform()->GetSiblingIndex(), hud->transform()->GetSiblingIndex());
  EXPECT_TRUE(start().Sound->isOn());
  EXPECT_TRUE(start().Shake->isOn());
  EXPECT_FALSE(start().Sound->gameObject()->activeSelf()) << "the toggles wait for the settings button";
  // The test wrote no settings file, so this one comes from the game. The comparison is exact: key
  // order, spacing and the final newline all count.
  EXPECT_EQ(ReadFile("SoundAndMusic.json"), "{\"Sound\":true,\"Shake\":true}\n");
  EXPECT_FLOAT_EQ(soundVolume(), 0.5f);
  EXPECT_FLOAT_EQ(musicVolume(), 0.5f) << "0.6 asked, limited by the sound manager";
  EXPECT_TRUE(game::Helper::Instance()->isShake);
}

TEST_F(UIStartTest, SavedSettingsApplyWhenTheScreenIsShown) {
  // Written before the load, because the screen comes up as part of loading and applies the
  // settings then.
  WriteFile("SoundAndMusic.json", "{\"Sound\":false,\"Shake\":false}\n");
  LoadGameScene();
  EXPECT_FALSE(start().Sound->isOn());
  EXPECT_FLOAT_EQ(soundVolume(), 0) << "silenced, though the toggle already showed off";
  EXPECT_FLOAT_EQ(musicVolume(), 0);
  EXPECT_FALSE(game::Helper::Instance()->isShake);
  EXPECT_FALSE(ReadFile("SoundAndMusic.json").empty());
  ASSERT_TRUE(Tap("SettingButton"));
  EXPECT_TRUE(start().Sound->gameObject()->activeSelf());
  // The toggles start hidden, so the settings button has to be pressed before this tap. It flips
  // Sound alone: the file must then hold true for Sound and still false for Shake.
  ASSERT_TRUE(Tap("UIStart", "Sound"));
  EXPECT_FLOAT_EQ(soundVolume(), 0.5f);
  EXPECT_EQ(ReadFile("SoundAndMusic.json"), "{\"Sound\":true,\"Shake\":false}\n");
  ASSERT_TRUE(Tap("SettingButton"));
  EXPECT_FALSE(start().Sound->gameObject()->activeSelf()) << "a second press hides them again";
}

// The game picks its language after the panels are built: their captions follow it, and a later
// change of language too.
TEST_F(UIStartTest, ButtonCaptionsAreInThePlayersLanguage) {
  struct Row {
    const char* language;
    const char *start, *shop, *unlock;
  };
  const Row rows[] = {{"English", "START", "SHOP", "UNLOCK"},
                      {"Japanese", "スタート", "ショップ", "アンロック"},
                      {"Chinese", "開始", "商店", "解鎖"}};
  // A missing button, label or text component gives "(none)", so the row fails on a readable
  // comparison instead of a null pointer. The label's name is a parameter because the shop button
  // keeps its text under "Caption", the others under "Text".
  auto caption = [&](const char* panel, const char* button, const char* label) {
    engine::SceneObject* b = Widget(panel, button);
    engine::Transform* t = b ? b->transform()->Find(label) : nullptr;
    auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string("(none)");
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.language);
    engine::Application::SetSystemLanguage(row.language);
    LoadGameScene();
    EXPECT_EQ(caption("UIStart", "StartButton", "Text"), row.start);
    EXPECT_EQ(caption("UIStart", "ShopButton", "Caption"), row.shop);
    ASSERT_TRUE(Tap("ShopButton"));
    EXPECT_EQ(caption("UIShop", "UnLockButton", "Text"), row.unlock) << "a panel shown later";
    // The simplified caption differs from the unlock caption of every row, the Chinese one
    // included, so a caption that failed to change cannot pass.
    engine::Localization::SetCurrentLanguage("ChineseSimplified");
    engine::HeadlessPlatform::Step(1);
    EXPECT_EQ(caption("UIShop", "UnLockButton", "Text"), "解锁") << "switched while shown";
    engine::Engine::Instance().Shutdown();
  }
  // The system language is set on the application, not on the scene, so it is put back for the
  // tests that run after this one.
  engine::Application::SetSystemLanguage("English");
}

TEST_F(UIStartTest, TheStartButtonStartsExactlyOneRunOnceTheCarHasFlownOff) {
  SkipTutorial();
  LoadGameScene();
  ASSERT_TRUE(Tap("StartButton"));
  // Tap must return true here as well, so its result does not tell whether the button reacted. The
  // GameCount checks below do.
  ASSERT_TRUE(Tap("StartButton"));  // disabled now
  int frames = 0;
  // The limit of 300 frames turns a screen that never closes into a failed upper bound instead of
  // an endless loop.
  while (Widget("UIStart")->activeSelf() && frames < 300) {
    Step();
    ++frames;
  }
  EXPECT_GT(frames, 60) << "the picture climbs 5 % farther each frame until 4000 units up";
  EXPECT_LT(frames, 90);
  EXPECT_EQ(gm().GameCount, 1);
  EXPECT_TRUE(car()->activeSelf());
  // Leaves time for a second start set off by the extra tap to show up late.
  Step(200);
  EXPECT_EQ(gm().GameCount, 1);
  ui().Show<game::UIStart>(false);
  EXPECT_TRUE(start().StartButton->enabled()) << "showing the screen again enables the button";
}

TEST_F(UIStartTest, TheRankingButtonOpensTheRankingInPlaceOfTheScreenAndItsMessageStaysHidden) {
  LoadGameScene();
  engine::Text* message = start().coming;
  ASSERT_TRUE(Tap("RankBuuton"));
  Step();
  EXPECT_FALSE(Widget("UIStart")->activeSelf());
  ASSERT_NE(Widget("UIRank"), nullptr);
  EXPECT_TRUE(Widget("UIRank")->activeSelf());
  EXPECT_FLOAT_EQ(message->color.a, 0) << "the old message no longer flashes";
  ASSERT_TRUE(Tap("UIRank", "CloseButton"));
  Step();
  EXPECT_FALSE(Widget("UIRank")->activeSelf());
  EXPECT_TRUE(Widget("UIStart")->activeSelf());
}

TEST_F(UIStartTest, TheGuidedVisitShowsTheFiguresAndTakesItsFlagIntoTheShop) {
  LoadGameScene();
  EXPECT_FALSE(start().figure->activeSelf());
  ui().Show<game::UIStart>(true, {game::EventParam(true)});
  EXPECT_TRUE(start().figure->activeSelf());
  EXPECT_TRUE(start().FigurePanl->activeSelf());
  ASSERT_TRUE(Tap("ShopButton"));
  EXPECT_FALSE(Widget("UIStart")->activeSelf());
  // The tap passes no flag itself, so the shop can only have it from the start screen.
  EXPECT_TRUE(Widget("UIShop", "skin_figure")->activeSelf());
}

}  // namespace
