// The headless bot plays the demo through: picks a car in the menu, drives the town after the
// countdown and, once the run ends in a crash, ends the session with the report filled in.
#include "demo/drive_bot.h"

#include "demo/drive_report.h"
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
    RegisterDriveScenes(&report);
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

TEST_F(DriveBotTest, TheReportIsOneJsonLine) {
  DriveReport report{.car = 2, .secondsSurvived = 12.345f, .ended = "crashed into police_car"};
  EXPECT_EQ(report.ToJson(), R"({"car":2,"seconds_survived":12.35,"ended":"crashed into police_car"})");
}

}  // namespace
}  // namespace demo_test
