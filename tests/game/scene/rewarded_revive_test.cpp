// The revive through a rewarded video, end to end on the game scene with the offline ads: the
// revive panel's button shows the video over everything, and only a video watched to its end
// revives the run, once.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/core/pool_mgr.h"
#include "game/flow/game_manager.h"
#include "game/services/ad_overlay.h"
#include "game/services/analytics_mgr.h"
#include "game/services/mopub_loader.h"
#include "tests/support/game_scene_fixture.h"

namespace {

using testing_support::GameSceneTest;

class RewardedRevive : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    // Videos load half a second after they are asked for, every time.
    WriteFile("services.json", R"({"offline_ads": {"load_delay_seconds": 0.5, "fill_rate": 1, "reward_seconds": 5}})");
    SkipTutorial();
    LoadGameScene();
    overlay = engine::Engine::Instance().activeScene()->FindObjectOfType<game::AdOverlay>();
    ASSERT_NE(overlay, nullptr);
    game::MopubLoader::Instance()->request();  // as the first poll would, 20 s in
    ASSERT_TRUE(StepUntil([] { return game::MopubLoader::Instance()->IsRewardADLoaded(); }, 60));
    StartRun();
  }

  // Ends the run on the last life, then waits for the revive panel.
  void Crash() {
    engine::Vec3 at = car()->transform()->position() + car()->transform()->up() * 1.2f;
    ASSERT_NE(game::PoolMgr::Instance()->GetObjectFromPool("Enemy", at, engine::RotationZ(180)), nullptr);
    ASSERT_TRUE(StepUntil([&] { return !gm().isStart; }, 3 * 60));
    int shown = TimesShown("UIRevive");
    ASSERT_TRUE(StepUntil([&] { return TimesShown("UIRevive") > shown; }, 3 * 60));
    Step(60);  // it slides in
  }
  void TapWidget(engine::Component* widget) {
    engine::EventSystem::current()->Tap(engine::WidgetScreenRect(*widget->gameObject(), engine::ScreenSize()).center());
  }
  int RewardReports() const {
    int n = 0;
    for (const auto& r : game::AnalyticsMgr::Instance()->reports())
      n += r.backend == game::AnalyticsMgr::Backend::Analytics && r.name == "watch_reward_video_ad";
    return n;
  }

  game::AdOverlay* overlay = nullptr;
};

TEST_F(RewardedRevive, AVideoWatchedToTheEndRevivesOnceAndOneClosedEarlyDoesNot) {
  Crash();
  ASSERT_TRUE(Tap("UIRevive", "ReviveButton"));
  ASSERT_TRUE(overlay->isOpen());
  EXPECT_EQ(overlay->kind(), game::AdOverlay::Kind::RewardedVideo);
  // The page is over every panel: a tap where the revive panel's restart button is lands on the
  // ad's card, a click.
  ASSERT_TRUE(Tap("UIRevive", "Restart"));
  EXPECT_TRUE(overlay->isOpen());
  EXPECT_FALSE(gm().isStart);

  // Closed after 3 of its 5 seconds: no reward, the panel stays for another try.
  Step(3 * 60);
  TapWidget(overlay->closeButton);
  EXPECT_FALSE(overlay->isOpen());
  Step(2);
  EXPECT_FALSE(gm().isStart) << "closed early: no revive";
  EXPECT_TRUE(Widget("UIRevive")->activeSelf());
  EXPECT_EQ(RewardReports(), 1) << "a click is reported even without the reward";

  // The fresh video loads; this one is watched to the end, and its card tapped on the way.
  ASSERT_TRUE(StepUntil([] { return game::MopubLoader::Instance()->IsRewardADLoaded(); }, 2 * 60));
  ASSERT_TRUE(Tap("UIRevive", "ReviveButton"));
  ASSERT_TRUE(overlay->isOpen());
  Step(30);  // a second tap at once would be a double tap on the revive button, and kept from the card
  TapWidget(overlay->cardButton);
  Step(4 * 60 + 32);
  EXPECT_TRUE(overlay->rewardEarned());
  EXPECT_FALSE(gm().isStart) << "the reward is paid when the video closes";
  TapWidget(overlay->closeButton);
  Step(2);
  EXPECT_TRUE(gm().isStart) << "revived";
  EXPECT_TRUE(car()->activeSelf());
  EXPECT_EQ(RewardReports(), 2) << "each clicked video is reported once";

  // A second crash in the same run offers no second revive, whatever is loaded.
  ASSERT_TRUE(StepUntil([] { return game::MopubLoader::Instance()->IsRewardADLoaded(); }, 2 * 60));
  Crash();
  auto* revive = Widget("UIRevive", "ReviveButton")->GetComponent<engine::Button>();
  EXPECT_FALSE(revive->enabled());
  Tap("UIRevive", "ReviveButton");
  EXPECT_FALSE(overlay->isOpen());
}

}  // namespace
