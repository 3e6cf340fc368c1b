// The tutorial overlay of the first run: touching the stick or tapping the hint hides the hint, and
// 5 s later the spawners start and the overlay closes.
#include "game/ui/ui_lead.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/input/virtual_joystick.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/core/base_event_msg.h"
#include "game/flow/game_manager.h"
#include "game/ui/ui_manager.h"
#include "game/world/enemy_refresh.h"
#include "game/world/refresh_manager.h"
#include "support/game_scene_fixture.h"

namespace {

class UILeadTest : public testing_support::GameSceneTest {
 protected:
  size_t enemies() { return game::RefreshManager::Instance()->GetRefreshObj<game::EnemyRefresh>()->size(); }
  game::UILead& lead() { return *static_cast<game::UILead*>(ui().Find("UILead")); }
  // After the trigger: the hint is gone at once, play spawns 5 s later and the overlay closes.
  void ExpectFinishing() {
    EXPECT_FALSE(lead().lead->activeSelf());
    EXPECT_FALSE(gm().islead);
    Step(4 * 60);
    EXPECT_EQ(enemies(), 0u);
    EXPECT_TRUE(Widget("UILead")->activeSelf());
    Step(75);
    EXPECT_GE(enemies(), 1u);
    EXPECT_FALSE(Widget("UILead")->activeSelf());
  }
};

TEST_F(UILeadTest, HelloTouchingTheStickInTheFirstRunStartsPlayFiveSecondsLater) {
  LoadGameScene();
  StartRun();
  ASSERT_TRUE(gm().islead);
  ASSERT_TRUE(Widget("UILead") && Widget("UILead")->activeSelf());
  Step(60);
  EXPECT_EQ(enemies(), 0u) << "the overlay holds the spawners back";
  engine::EventSystem* events = engine::EventSystem::current();
  events->PointerDown({100, 100});  // beside the hint, on nothing
  events->PointerMove({160, 100});
  Step();
  ExpectFinishing();
  events->PointerUp({160, 100});
}

TEST_F(UILeadTest, TappingTheHintPutsTheStickUnderTheFinger) {
  LoadGameScene();
  StartRun();
  engine::Rect hint = engine::WidgetScreenRect(*lead().lead, engine::ScreenSize());
  engine::EventSystem::current()->Tap(hint.center());
  EXPECT_TRUE(lead().isClick);
  EXPECT_TRUE(gm().Joystick->visible);
  EXPECT_EQ(gm().Joystick->position, hint.center());
  ExpectFinishing();
}

TEST_F(UILeadTest, APressBesideTheHintIsNoTapOnItAndLaterRunsHaveNoOverlay) {
  LoadGameScene();
  StartRun();
  engine::PointerEventData beside;
  beside.hit = Widget("UILead", "Panel");
  lead().OnPointerDown(beside);
  EXPECT_FALSE(lead().isClick);
  EXPECT_TRUE(lead().lead->activeSelf());

  gm().HandleGameover(game::BaseEventMsg{game::GameEventType::Game_GameOver, {game::EventParam(false)}});
  gm().StartGame();
  Step();
  ASSERT_TRUE(Tap("LevelButton"));
  Step(5);
  EXPECT_FALSE(gm().islead);
  EXPECT_GE(enemies(), 1u) << "the second run spawns as soon as the card is gone";
}

}  // namespace
