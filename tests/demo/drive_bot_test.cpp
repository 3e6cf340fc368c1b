// The headless bot plays the demo through: picks a car in the menu, drives the town after the
// countdown and, once the run ends in a crash, ends the session with the report filled in.
#include "demo/drive_bot.h"

#include "demo/drive_recorder.h"
#include "demo/drive_report.h"
#include "demo/main_menu_script.h"
#include "engine/ui/image.h"
#include "engine/ui/widget_builder.h"
#include "demo/town_layout.h"
#include "tests/demo/drive_fixture.h"

namespace demo_test {
namespace {

using DriveBotTest = DriveTest;

TEST_F(DriveBotTest, PicksACarSurvivesTheCountdownAndReportsHowTheRunEnded) {
  for (uint64_t seed : {3u, 5u}) {
    SCOPED_TRACE(seed);
    Random::InitState(seed);
    DriveReport report;
    RegisterDriveScenes(Session(&report, true));
    Engine::Instance().LoadScene(kMainMenuSceneIndex);
    const long frames = HeadlessPlatform::Run(60 * 180);
    ASSERT_TRUE(report.car == 1 || report.car == 2);
    EXPECT_GT(report.secondsSurvived, 3);  // it got past the countdown and drove
    if (report.runOver) {
      EXPECT_LT(frames, 60 * 180) << "a crash ends the session";
      EXPECT_TRUE(report.ended == "crashed into parked_car" || report.ended == "crashed into police_car")
          << report.ended;
    } else {
      EXPECT_EQ(report.ended, "frame limit");
    }
    Engine::Instance().Shutdown();
  }
}

// The bot presses where the buttons are drawn: a sheet laid over the menu takes its presses as
// it would a player's, and nothing starts until the sheet goes.
TEST_F(DriveBotTest, ItPressesThroughTheScreenSoWhatCoversAButtonStopsIt) {
  DriveReport report;
  RegisterDriveScenes(Session(&report, true));
  Engine::Instance().LoadScene(kMainMenuSceneIndex);
  SceneObject* sheet = widgets::ScreenCanvas(scene(), "Sheet");
  sheet->GetComponent<Canvas>()->sortingOrder = 10;
  widgets::Picture(widgets::Fill(scene(), "Cover", sheet), {0, 0, 0, 0.5f});
  StepSeconds(3);
  auto* menu = scene().FindObjectOfType<MainMenuScript>();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->playButton->gameObject()->activeSelf()) << "the press fell on the sheet";
  sheet->SetActive(false);
  ASSERT_TRUE(StepUntil([&] { return Engine::Instance().activeSceneIndex() == kTownSceneIndex; }, 60 * 3));
  ASSERT_TRUE(StepUntil([&] { return loop()->gameStarted; }, 60 * 4));
  ASSERT_TRUE(StepUntil([&] { return loop()->carController->buttonDown; }, 60 * 20)) << "it steers by the buttons";
}

// Whoever drives, the town's run is reported: here a player's run, pressed through the screen.
TEST_F(DriveBotTest, APlayersRunIsReportedWithItsCarItsTimeAndHowItEnded) {
  DriveReport report;
  RegisterDriveScenes(Session(&report, false));
  Engine::Instance().LoadScene(kMainMenuSceneIndex);
  Step(1);
  auto* menu = scene().FindObjectOfType<MainMenuScript>();
  Tap(menu->playButton);
  Step(30);  // past the double-tap guard: the car button lies where Play was
  Tap(menu->car2Button);
  ASSERT_TRUE(StepUntil([&] { return Engine::Instance().activeSceneIndex() == kTownSceneIndex; }, 5));
  ASSERT_TRUE(StepUntil([&] { return loop()->gameStarted; }, 60 * 4));
  Press(loop()->turnRightButton);
  EXPECT_EQ(loop()->carController->horizontal, 1);
  StepSeconds(5);  // turning starts once the car is up to speed, after three seconds
  Release(loop()->turnRightButton);
  EXPECT_EQ(report.car, 2);
  EXPECT_EQ(report.ended, "frame limit");
  EXPECT_NEAR(report.secondsSurvived, 5, 0.1f);
  EXPECT_GT(scene().FindObjectOfType<DriveRecorder>()->turned(), 45);
  // Into the nearest parked car.
  SceneObject* parked = scene().FindWithTag(SimpleCarController::kParkedCarTag);
  const Vec3 at = parked->transform()->position() - parked->transform()->rotation() * Vec3(0, 0, 5);
  player()->transform()->SetPositionAndRotation(at, parked->transform()->rotation());
  loop()->carController->carRigidbody->SetVelocity(parked->transform()->rotation() * Vec3(0, 0, 20));
  ASSERT_TRUE(StepUntil([&] { return loop()->gameOver; }, 60));
  Step(1);
  const float survived = report.secondsSurvived;
  EXPECT_TRUE(report.runOver);
  EXPECT_EQ(report.ended, "crashed into parked_car");
  StepSeconds(1);
  EXPECT_EQ(report.secondsSurvived, survived) << "the time of the run, not of the menu after it";

  Tap(loop()->pauseMenu->transform()->Find("RestartButton")->gameObject());
  ASSERT_TRUE(StepUntil([&] { return loop()->gameStarted; }, 60 * 4));
  StepSeconds(1);
  EXPECT_FALSE(report.runOver) << "a restart's run replaces the last";
  EXPECT_NEAR(report.secondsSurvived, 1, 0.1f);
}

TEST_F(DriveBotTest, TheReportIsOneJsonLine) {
  DriveReport report{.car = 2, .secondsSurvived = 12.345f, .ended = "crashed into police_car"};
  EXPECT_EQ(report.ToJson(), R"({"car":2,"seconds_survived":12.35,"ended":"crashed into police_car"})");
}

}  // namespace
}  // namespace demo_test
