// The tuning panel: each slider's text shows its value to one decimal; nothing else changes.
#include "game/ui/ui_speed.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/base_event_msg.h"
#include "game/flow/game_manager.h"
#include "game/player/car_behavior.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_start.h"
#include "game/ui/ui_text.h"
#include "support/game_scene_fixture.h"

namespace {

// The values pick the edges: 0.96 carries into the whole digit, 0.25 is an exact half and goes up,
// where printf would normally give 0.2, and -0.04 must lose its minus sign. The leading x shows
// that the text is appended.
TEST(UIText, OneDecimalRoundsAndKeepsADigitBeforeThePoint) {
  struct Case {
    float value;
    const char* shown;
  } cases[] = {{3.14f, "3.1"}, {0.96f, "1.0"}, {0, "0.0"}, {12, "12.0"}, {0.25f, "0.3"}, {-0.04f, "0.0"}};
  for (const Case& c : cases) {
    std::string out = "x";
    game::AppendOneDecimal(out, c.value);
    EXPECT_EQ(out, std::string("x") + c.shown) << c.value;
  }
}

class UISpeedTest : public testing_support::GameSceneTest {};

TEST_F(UISpeedTest, HelloMovingASliderRewritesItsTextAndNothingElse) {
  SkipTutorial();
  LoadGameScene();
  StartRun();
  float carSpeed = driving().MoveSpeed;
  // Ends the run by calling the handler directly, with no crash to play out.
  gm().HandleGameover(game::BaseEventMsg{game::GameEventType::Game_GameOver, {game::EventParam(false)}});
  ui().Show<game::UIStart>(true);
  ASSERT_TRUE(Tap("Test"));
  auto* speed = static_cast<game::UISpeed*>(ui().Find("UISpeed"));
  ASSERT_NE(speed, nullptr);
  // The text of another slider, kept to show that moving one leaves it alone.
  std::string before = speed->ETurnText->text;
  speed->PSpeedSlider->SetValue(3.14f);
  EXPECT_EQ(speed->PSpeenText->text, "3.1");
  EXPECT_EQ(speed->ETurnText->text, before);
  ASSERT_TRUE(Tap("UISpeed", "CloseButton"));
  EXPECT_FALSE(Widget("UISpeed")->activeSelf());
  // Closing only hides the panel, so its sliders can still be set. At their maximum, a run that
  // read them would show a different speed.
  speed->PSpeedSlider->SetValue(speed->PSpeedSlider->maxValue);
  speed->ESpeedSlider->SetValue(speed->ESpeedSlider->maxValue);
  StartRun();
  EXPECT_FLOAT_EQ(driving().MoveSpeed, carSpeed) << "nothing reads the sliders";
}

}  // namespace
