// The demo loop in the real town: the countdown, the clock, the car shown for the saved choice,
// pause and resume, and the police that stop once the run is over.
#include "demo/game_master_loop.h"

#include "demo/countdown_script.h"
#include "demo/player_pref_handler.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "tests/demo/drive_fixture.h"

namespace demo_test {
namespace {

using GameMasterLoopTest = DriveTest;

// Plays the real town at 60 frames a second and checks the loop through what a player would
// notice: labels, shown buttons, the car, the speed of time and the police. Most tests load the
// town and wait out the countdown of about three seconds before they act, as the run's controls
// are not there earlier. The label lookup by name gives the last test a way to find the clock
// without the loop's own pointer, and yields null when no root has that name.
Text* FindText(Scene& s, const char* name) {
  for (SceneObject* root : s.roots())
    if (Transform* t = root->transform()->Find(name)) return t->gameObject()->GetComponent<Text>();
  return nullptr;
}

TEST_F(GameMasterLoopTest, TheCountdownShowsThreeTwoOneThenStartsTheRun) {
  LoadTown();
  Text* text = scene().FindWithTag(GameMasterLoop::kTag)->GetComponent<CountdownScript>()->countDownText;
  EXPECT_EQ(text->text, "3");
  // Loading has already stepped one frame, so this reaches frame 55, just short of the first
  // second. The next 12 frames lead to 67, past it, and each further second lands the same small
  // margin after a change.
  StepSeconds(0.9f);
  EXPECT_EQ(text->text, "3");
  EXPECT_FALSE(loop()->gameStarted);
  StepSeconds(0.2f);
  EXPECT_EQ(text->text, "2");
  StepSeconds(1.0f);
  EXPECT_EQ(text->text, "1");
  EXPECT_FALSE(loop()->guiTimeText->gameObject()->activeSelf());
  StepSeconds(1.0f);
  EXPECT_FALSE(text->gameObject()->activeSelf());
  EXPECT_TRUE(loop()->gameStarted);
  EXPECT_TRUE(loop()->guiTimeText->gameObject()->activeSelf());
  EXPECT_TRUE(loop()->turnLeftButton->gameObject()->activeSelf());
}

TEST_F(GameMasterLoopTest, TheClockReadsMinutesSecondsAndHundredths) {
  // 65.5 seconds is 1 minute, 5 seconds and 50 hundredths. 59.999 must be cut off to 59:99, not
  // rounded up to a full minute.
  const std::pair<float, const char*> cases[] = {
      {0, "00:00:00"}, {65.5f, "01:05:50"}, {59.999f, "00:59:99"}, {600.25f, "10:00:25"}};
  for (auto [t, expected] : cases) {
    char text[16];
    GameMasterLoop::FormatClock(t, text);
    EXPECT_STREQ(text, expected) << t;
  }
}

TEST_F(GameMasterLoopTest, TheClockRunsFromTheEndOfTheCountdown) {
  LoadTown();
  ASSERT_TRUE(StepUntil([&] { return loop()->gameStarted; }, 60 * 4));
  loop()->carController->carRigidbody->SetVelocity(Vec3(0));
  loop()->carController->exploded = true;  // park the car so nothing ends the run
  loop()->gameOver = false;
  StepSeconds(65.5f);
  // Only minutes and seconds are compared, since the hundredths depend on the exact frame in which
  // the countdown ended.
  EXPECT_EQ(loop()->guiTimeText->text.substr(0, 6), "01:05:");
}

TEST_F(GameMasterLoopTest, TheSavedChoiceDecidesTheCarAndNoChoiceMeansCarOne) {
  // Zero stands for nothing saved, and 7 is a number with no car of its own; both fall back to the
  // first car.
  const std::pair<int, const char*> cases[] = {{0, "Car1"}, {1, "Car1"}, {2, "Car2"}, {7, "Car1"}};
  for (auto [saved, shown] : cases) {
    SCOPED_TRACE(saved);
    // Clears the choice saved by the case before, which would otherwise decide the car in this
    // one.
    PlayerPrefs::DeleteAll();
    if (saved) PlayerPrefHandler::setSelectedCar(saved);
    LoadTown();
    ASSERT_NE(player(), nullptr);
    EXPECT_EQ(player()->name, shown);
    EXPECT_EQ(loop()->carController, player()->GetComponent<SimpleCarController>());
    // The car that was not chosen has to be hidden. The conversion to a string makes this compare
    // the text, not two pointers.
    EXPECT_FALSE((shown == std::string("Car1") ? loop()->car2 : loop()->car1)->activeSelf());
  }
}

TEST_F(GameMasterLoopTest, PauseFreezesTimeAndResumeBringsTheControlsBack) {
  LoadTown();
  ASSERT_TRUE(StepUntil([&] { return loop()->gameStarted; }, 60 * 4));
  Tap(loop()->pauseButton);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(loop()->pauseMenu->activeSelf());
  EXPECT_TRUE(loop()->resumeButton->activeSelf());
  EXPECT_FALSE(loop()->turnLeftButton->gameObject()->activeSelf());
  const Vec3 held = player()->transform()->position();
  // Frames go on during a pause while game time does not, so the car must be in exactly the same
  // spot after 30 of them. That also lets the resume button still be pressed.
  Step(30);
  EXPECT_EQ(player()->transform()->position(), held);
  Tap(loop()->resumeButton);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(loop()->pauseMenu->activeSelf());
  EXPECT_TRUE(loop()->pauseButton->gameObject()->activeSelf());
}

TEST_F(GameMasterLoopTest, RestartReloadsTheTownAndMainMenuGoesBackBothAtFullSpeed) {
  const std::pair<const char*, int> cases[] = {{"RestartButton", kTownSceneIndex},
                                               {"MainMenuButton", kMainMenuSceneIndex}};
  for (auto [button, scene] : cases) {
    SCOPED_TRACE(button);
    LoadTown();
    ASSERT_TRUE(StepUntil([&] { return loop()->gameStarted; }, 60 * 4));
    // Time is at zero when the button is tapped, so the check below proves that leaving a pause
    // this way sets it back to one.
    loop()->pause();
    Tap(loop()->pauseMenu->transform()->Find(button)->gameObject());
    Step(1);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Engine::Instance().activeSceneIndex(), scene);
    // A restarted town is back in its countdown. The menu is left out because the loop is looked
    // up by its tag in the current scene.
    if (scene == kTownSceneIndex) {
      EXPECT_FALSE(loop()->gameStarted);
    }
  }
}

TEST_F(GameMasterLoopTest, ThePoliceChaseDuringTheRunAndStopAfterTheCrash) {
  LoadTown();
  ASSERT_TRUE(StepUntil([&] { return loop()->gameStarted; }, 60 * 4));
  StepSeconds(2);
  std::vector<SceneObject*> police;
  scene().FindGameObjectsWithTag(SimpleCarController::kPoliceCarTag, police);
  ASSERT_EQ(police.size(), 2u);
  for (SceneObject* p : police) EXPECT_GT(glm::length(p->GetComponent<NavMeshAgent>()->velocity()), 1) << "chasing";

  // Drive the player's car into the nearest parked car.
  SceneObject* parked = scene().FindWithTag(SimpleCarController::kParkedCarTag);
  // Five units behind the parked car, facing the same way. At 20 units a second the gap closes in
  // about a quarter of a second, well within the 60 frames allowed.
  const Vec3 at = parked->transform()->position() - parked->transform()->rotation() * Vec3(0, 0, 5);
  player()->transform()->SetPositionAndRotation(at, parked->transform()->rotation());
  loop()->carController->carRigidbody->SetVelocity(parked->transform()->rotation() * Vec3(0, 0, 20));
  ASSERT_TRUE(StepUntil([&] { return loop()->gameOver; }, 60));
  EXPECT_TRUE(loop()->pauseMenu->activeSelf());
  EXPECT_FALSE(loop()->resumeButton->activeSelf());
  // Gives the police two frames to take in the end of the run before their places are noted.
  Step(2);
  std::vector<Vec3> stoppedAt;
  for (SceneObject* p : police) stoppedAt.push_back(p->transform()->position());
  StepSeconds(2);
  for (size_t i = 0; i < police.size(); ++i) {
    EXPECT_TRUE(police[i]->GetComponent<NavMeshAgent>()->isStopped());
    // At the chasing speed of over one unit a second they would have gone more than two units by
    // now, so a thousandth leaves no room for creeping on.
    EXPECT_LT(glm::length(police[i]->transform()->position() - stoppedAt[i]), 1e-3f);
  }
  EXPECT_EQ(FindText(scene(), "TimeText"), loop()->guiTimeText);
}

}  // namespace
}  // namespace demo_test
