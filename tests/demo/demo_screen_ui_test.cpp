// The demo's widgets on the screen: where they are drawn and which presses of the window's
// pointer reach which button.
#include "demo/demo_screen_ui.h"

#include "demo/demo_button.h"
#include "demo/demo_rect.h"
#include "demo/main_menu_script.h"
#include "engine/input/pointer_router.h"
#include "engine/platform/screen.h"
#include "engine/render/ui_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/demo/drive_fixture.h"

namespace demo_test {
namespace {

// Sends presses straight into the shared pointer router and reads the outcome from the scene:
// which buttons are shown, who owns the pointer and which way the car steers. The setup puts the
// demo's widgets on a 540 by 960 screen on top of the base fixture, and the teardown takes them
// off again before the base fixture shuts the engine down. The tests then follow a press through a
// click, a slide, a scene change and a hidden button, and end with where a label is drawn.
class DemoScreenUiTest : public DriveTest {
 protected:
  void SetUp() override {
    DriveTest::SetUp();
    Screen::SetSize(540, 960);
    DemoScreenUi::Install();
  }
  void TearDown() override {
    // The router and the renderer's resolver outlive a test, so a finger still down is lifted and
    // the hooks are emptied while the scene still exists.
    PointerRouter& router = PointerRouter::Instance();
    router.Up({0, 0}, nullptr);
    router.SetUi({}, {});
    UiRenderer::SetScreenRectResolver({});
    DriveTest::TearDown();
  }
  // Hides the base fixture's versions, which ask the canvas layout. The point holds for the screen
  // size at the time of the call, so it must be taken again after a resize.
  static Vec2 Centre(const DemoButton* b) {
    Vec2 min, max;
    b->GetComponent<DemoRect>()->place.Resolve(Screen::width(), Screen::height(), min, max);
    return (min + max) * 0.5f;
  }
  // No frame is stepped between the three calls, unlike the base fixture's tap, so a click has to
  // show its effect as soon as the release returns.
  static void Tap(Vec2 at, Vec2 releaseAt) {
    PointerRouter::Instance().Down(at, nullptr);
    PointerRouter::Instance().Drag(releaseAt, nullptr);
    PointerRouter::Instance().Up(releaseAt, nullptr);
  }
  MainMenuScript* menu() { return scene().FindObjectOfType<MainMenuScript>(); }
};

TEST_F(DemoScreenUiTest, APressReleasedOnAButtonClicksItAndOneSlidOffDoesNot) {
  LoadMenu();
  DemoButton* play = menu()->playButton;
  const Vec2 at = Centre(play);
  Tap(at, at + Vec2(0, 300));  // slid off before lifting
  EXPECT_TRUE(play->gameObject()->activeSelf());
  Tap({5, 5}, {5, 5});  // nothing there
  EXPECT_EQ(PointerRouter::Instance().owner(), PointerRouter::Owner::None);
  EXPECT_TRUE(play->gameObject()->activeSelf());
  // Three across and two up or down is still inside the button, so this counts as a click: Play
  // hides and the car choice appears.
  Tap(at, at + Vec2(3, -2));  // a small wobble stays on it
  EXPECT_FALSE(play->gameObject()->activeSelf());
  EXPECT_TRUE(menu()->car1Button->gameObject()->activeSelf());
}

TEST_F(DemoScreenUiTest, AReleaseAfterTheSceneWasReplacedReachesNoButton) {
  LoadMenu();
  // The reloaded menu has its Play button in the same place, so the release below lands on a
  // button that never saw the press.
  const Vec2 at = Centre(menu()->playButton);
  PointerRouter::Instance().Down(at, nullptr);
  Engine::Instance().LoadScene(kMainMenuSceneIndex);  // the pressed button goes with its scene
  Step(1);
  PointerRouter::Instance().Up(at, nullptr);
  EXPECT_TRUE(menu()->playButton->gameObject()->activeSelf()) << "the new scene's button was not pressed";
}

TEST_F(DemoScreenUiTest, TheSteeringButtonsTakeTheFingerOnlyOnceShownAndHoldItWhenItSlidesOff) {
  LoadTown();
  GameMasterLoop* l = loop();
  // The place can be resolved while the button is still hidden, so the same point serves before
  // and after the countdown.
  const Vec2 left = Centre(l->turnLeftButton);
  PointerRouter::Instance().Down(left, nullptr);  // during the countdown the button is hidden
  EXPECT_EQ(PointerRouter::Instance().owner(), PointerRouter::Owner::None);
  PointerRouter::Instance().Up(left, nullptr);

  ASSERT_TRUE(StepUntil([&] { return l->gameStarted; }, 60 * 4));
  SimpleCarController* car = l->carController;
  PointerRouter::Instance().Down(left, nullptr);
  Step(2);
  EXPECT_EQ(car->horizontal, -1);
  PointerRouter::Instance().Drag({270, 600}, nullptr);  // off the button, into the street
  Step(5);
  EXPECT_EQ(car->horizontal, -1);
  PointerRouter::Instance().Up({270, 600}, nullptr);
  Step(1);
  EXPECT_EQ(car->horizontal, 0);
  EXPECT_FALSE(car->buttonDown);
}

TEST_F(DemoScreenUiTest, ALabelIsDrawnOnItsButtonInFrontAndPlacesScaleWithTheScreen) {
  LoadMenu();
  DemoButton* play = menu()->playButton;
  const Text* label = play->GetComponentInChildren<Text>();
  ASSERT_NE(label, nullptr);
  UiRect button, text;
  ASSERT_TRUE(UiRenderer::ScreenRect(*play->GetComponent<engine::Image>(), button));
  ASSERT_TRUE(UiRenderer::ScreenRect(*label, text));
  EXPECT_EQ(text.min, button.min);
  EXPECT_EQ(text.max, button.max);
  EXPECT_GT(text.order, button.order);

  // Both sides double, so the label's corners must double too. No frame is stepped: the rectangle
  // is worked out from the screen size at the call.
  Screen::SetSize(1080, 1920);
  UiRect big;
  ASSERT_TRUE(UiRenderer::ScreenRect(*label, big));
  EXPECT_NEAR(big.min.x, text.min.x * 2, 1e-3f);
  EXPECT_NEAR(big.max.y, text.max.y * 2, 1e-3f);
}

}  // namespace
}  // namespace demo_test
