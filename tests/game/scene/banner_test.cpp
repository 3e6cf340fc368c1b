// The banner that a game over at level 10 asks for, on the game scene with the offline ads: it sits
// where it hides nothing and takes no press; in a run the stick keeps the whole screen.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/virtual_joystick.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/core/pool_mgr.h"
#include "game/flow/game_manager.h"
#include "game/services/ad_overlay.h"
#include "game/ui/ui_manager.h"
#include "tests/support/game_scene_fixture.h"

namespace {

using testing_support::GameSceneTest;

class BannerTest : public GameSceneTest {
 protected:
  engine::Rect ScreenRect(engine::SceneObject* o) { return engine::WidgetScreenRect(*o, engine::ScreenSize()); }
  static bool Overlap(engine::Rect a, engine::Rect b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
  }
};

TEST_F(BannerTest, AfterALevelTenGameOverItHidesNothingAndTakesNoPress) {
  WriteFile("services.json", R"({"offline_ads": {"load_delay_seconds": 0.5, "fill_rate": 1}})");
  WriteFile("LocalLevel.json", "{\"level\":10,\"levelType\":0,\"nextType\":1}\n");
  SkipTutorial();
  LoadGameScene();
  auto* overlay = engine::Engine::Instance().activeScene()->FindObjectOfType<game::AdOverlay>();
  ASSERT_NE(overlay, nullptr);
  engine::SceneObject* banner = overlay->banner;
  StartRun();
  engine::Vec3 ahead = car()->transform()->position() + car()->transform()->up() * 1.2f;
  ASSERT_NE(game::PoolMgr::Instance()->GetObjectFromPool("Enemy", ahead, engine::RotationZ(180)), nullptr);
  ASSERT_TRUE(StepUntil([&] { return Widget("UIRevive")->activeSelf(); }, 4 * 60));
  ASSERT_TRUE(overlay->bannerVisible()) << "the game over at level 10 asked for it";
  EXPECT_FALSE(banner->activeInHierarchy()) << "not over the run's screen";
  Step(40);
  ASSERT_TRUE(Tap("NoRevive"));
  Step(30);

  // On the start screen: clear of every button, the logo and the car.
  ASSERT_TRUE(banner->activeInHierarchy());
  engine::Rect strip = ScreenRect(banner);
  for (const char* name :
       {"StartButton", "ShopButton", "RankBuuton", "SettingButton", "Test", "SupportButton", "Logo", "PlayerCar"})
    EXPECT_FALSE(Overlap(strip, ScreenRect(Widget("UIStart", name)))) << name;
  EXPECT_NE(engine::EventSystem::current()->Raycast(strip.center()), banner) << "it takes no press";

  // In the next run it makes room: a press low on the screen, where the thumb is, steers.
  ASSERT_TRUE(Tap("StartButton"));
  ASSERT_TRUE(StepUntil([&] { return !Widget("UIStart")->activeSelf(); }, 5 * 60));
  Step();
  ASSERT_TRUE(Tap("LevelButton"));
  EXPECT_TRUE(overlay->bannerVisible());
  EXPECT_FALSE(banner->activeInHierarchy());
  engine::EventSystem* events = engine::EventSystem::current();
  events->PointerDown({engine::ScreenSize().x / 2, 30});
  EXPECT_TRUE(gm().Joystick->held());
  events->PointerUp({engine::ScreenSize().x / 2, 30});
}

}  // namespace
