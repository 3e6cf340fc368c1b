// A double tap on a button that closes its panel, on the real game scene: the second tap never
// reaches the button revealed under the finger.
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/core/pool_mgr.h"
#include "game/flow/game_manager.h"
#include "game/ui/ui_manager.h"
#include "support/game_scene_fixture.h"

namespace {

class DoubleTapTest : public testing_support::GameSceneTest {
 protected:
  void DoubleTap(const std::string& panel, const std::string& name) {
    engine::SceneObject* widget = Widget(panel, name);
    ASSERT_NE(widget, nullptr);
    engine::Vec2 at = engine::WidgetScreenRect(*widget, engine::ScreenSize()).center();
    engine::EventSystem::current()->Tap(at);
    Step(6);  // a tenth of a second later
    engine::EventSystem::current()->Tap(at);
  }
};

TEST_F(DoubleTapTest, OnTheReviveClosePlaysNoNewRun) {
  SkipTutorial();
  LoadGameScene();
  StartRun();
  engine::Vec3 ahead = car()->transform()->position() + car()->transform()->up() * 1.2f;
  ASSERT_NE(game::PoolMgr::Instance()->GetObjectFromPool("Enemy", ahead, engine::RotationZ(180)), nullptr);
  ASSERT_TRUE(StepUntil([&] { return Widget("UIRevive")->activeSelf(); }, 4 * 60));
  Step(40);
  int runs = gm().GameCount;
  DoubleTap("UIRevive", "NoRevive");
  Step(3 * 60);
  EXPECT_TRUE(Widget("UIStart")->activeSelf());
  EXPECT_EQ(gm().GameCount, runs) << "the second tap started a run";
  EXPECT_FALSE(car()->activeSelf());
}

TEST_F(DoubleTapTest, OnTheShopCloseOpensNoTuningPanel) {
  LoadGameScene();
  ASSERT_TRUE(Tap("ShopButton"));
  Step(30);
  DoubleTap("UIShop", "CloseButton");
  EXPECT_TRUE(Widget("UIStart")->activeSelf());
  EXPECT_EQ(TimesShown("UISpeed"), 0);
}

}  // namespace
