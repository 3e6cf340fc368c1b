// Routines: first step at once, the four waits, stopping, and deactivation ending them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/platform/headless_platform.h"

namespace {

using engine::Engine;
using engine::HeadlessPlatform;
using engine::Routine;

// Host's routines append a word to steps at each point they reach, so a test reads the order and
// timing of resumptions from that list. The fixture loads a scene with one Host, runs a frame and
// clears the list; a test then starts routines and steps frames. StartCoroutine runs a routine up
// to its first wait, and the scene's scheduler resumes it during later frames.
struct Host : engine::Component {
  std::vector<std::string> steps;
  bool flag = false;

  Routine Seconds(float s) {
    steps.push_back("begin");
    co_await engine::WaitForSeconds(s);
    steps.push_back("after " + std::to_string(engine::Time::frameCount()));
  }
  Routine EveryFrame() {
    // The loop has no exit, so this routine counts as running until something stops it, which the
    // stop tests rely on.
    for (int i = 0;; ++i) {
      steps.push_back("tick");
      co_await engine::NextFrame{};
    }
  }
  Routine EndOfFrame() {
    steps.push_back("body");
    co_await engine::WaitForEndOfFrame{};
    steps.push_back("end of frame " + std::to_string(engine::Time::frameCount()));
  }
  Routine Until() {
    co_await engine::WaitUntil([this] { return flag; });
    steps.push_back("condition");
  }
  Routine Throws() {
    // Waiting first moves the throw into a later frame, so the exception leaves a resumed routine
    // and not the StartCoroutine call.
    co_await engine::NextFrame{};
    throw std::runtime_error("boom");
  }
  // Off by default, so that LateUpdate adds entries only in the test that compares its order with
  // the end-of-frame wait.
  bool noteLate = false;
  void LateUpdate() override {
    if (noteLate) steps.push_back("late");
  }
};

class Routines : public ::testing::Test {
 protected:
  Host* host = nullptr;
  void SetUp() override {
    Engine::Instance().RegisterScene(11, "Routines",
                                     [this](engine::Scene& s) { host = s.CreateObject("h")->AddComponent<Host>(); });
    Engine::Instance().LoadScene(11);
    HeadlessPlatform::Step(1);
    host->steps.clear();
  }
  void TearDown() override {
    // The time scale is static and one test sets it to zero, so it is put back before the next
    // test runs.
    engine::Time::SetTimeScale(1);
    Engine::Instance().Shutdown();
  }
};

TEST_F(Routines, FirstStepRunsInsideStartAndTimeWaitsCountScaledTime) {
  host->StartCoroutine(host->Seconds(0.5f));
  ASSERT_EQ(host->steps, (std::vector<std::string>{"begin"}));
  int start = engine::Time::frameCount();
  HeadlessPlatform::Step(10);
  engine::Time::SetTimeScale(0);
  HeadlessPlatform::Step(100);  // frozen
  EXPECT_EQ(host->steps.size(), 1u);
  engine::Time::SetTimeScale(1);
  HeadlessPlatform::Step(30);
  ASSERT_EQ(host->steps.size(), 2u);
  // 0.5 s at 60 fps is 30 frames of running time; the 100 frozen frames do not count.
  int resumedAt = std::stoi(host->steps[1].substr(6));
  // With start at 1, the routine should resume near frame 131: 10 running frames, 100 frozen and
  // 20 more running. Taking off start and the frozen frames leaves 30, and one frame of slack
  // allows for rounding in the summed time.
  EXPECT_NEAR(resumedAt - start - 100, 30, 1);
}

TEST_F(Routines, NextFrameAndEndOfFrameWaits) {
  host->StartCoroutine(host->EveryFrame());
  HeadlessPlatform::Step(3);
  EXPECT_EQ(std::count(host->steps.begin(), host->steps.end(), "tick"), 4) << "the first step plus one per frame";

  host->steps.clear();
  // Without this the endless routine from the first half would add "tick" entries to the list
  // compared below.
  host->StopAllCoroutines();
  int frame = engine::Time::frameCount();
  host->noteLate = true;
  host->StartCoroutine(host->EndOfFrame());  // outside a frame: resumes at the end of the next one
  HeadlessPlatform::Step(1);
  EXPECT_EQ(host->steps, (std::vector<std::string>{"body", "late", "end of frame " + std::to_string(frame + 1)}))
      << "end-of-frame waits resume after LateUpdate";
}

TEST_F(Routines, ConditionWaitsAreCheckedOncePerFrame) {
  host->StartCoroutine(host->Until());
  HeadlessPlatform::Step(5);
  EXPECT_TRUE(std::find(host->steps.begin(), host->steps.end(), "condition") == host->steps.end());
  host->flag = true;
  HeadlessPlatform::Step(1);
  // The flag stays true, yet the entry appears once, because the routine runs to its end after the
  // wait.
  EXPECT_EQ(std::count(host->steps.begin(), host->steps.end(), "condition"), 1);
}

TEST_F(Routines, StopByHandleByNameAndByDeactivation) {
  engine::RoutineHandle h = host->StartCoroutine(host->EveryFrame(), "EveryFrame");
  host->StartCoroutine(host->EveryFrame(), "Other");
  auto& sched = Engine::Instance().activeScene()->routines();
  EXPECT_EQ(sched.count(), 2);
  // Stopping takes effect at once: the running state and the count are checked with no frame
  // stepped in between.
  host->StopCoroutine(h);
  EXPECT_FALSE(sched.IsRunning(h));
  host->StopCoroutine(h);  // a stale handle is harmless
  EXPECT_EQ(sched.count(), 1);
  host->StartCoroutine(host->EveryFrame(), "EveryFrame");
  // Stopping by name ends "Other" and leaves the restarted "EveryFrame" running, so the count goes
  // from 2 back to 1.
  host->StopCoroutine(std::string_view("Other"));
  EXPECT_EQ(sched.count(), 1);
  host->gameObject()->SetActive(false);
  EXPECT_EQ(sched.count(), 0) << "deactivation ends every routine of the object";
  engine::LogCapture log;
  // The returned handle tests as false when the start is refused.
  EXPECT_FALSE(host->StartCoroutine(host->EveryFrame()));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "an inactive object cannot start routines";
}

TEST_F(Routines, AFailingRoutineIsLoggedAndEnded) {
  engine::LogCapture log;
  host->StartCoroutine(host->Throws(), "Throws");
  // The first frame that resumes the routine makes it throw; the failure is logged under the name
  // given at the start, and the routine leaves the scheduler's count.
  HeadlessPlatform::Step(2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "routine Throws failed: boom"));
  EXPECT_EQ(Engine::Instance().activeScene()->routines().count(), 0);
}

TEST_F(Routines, FramesAreReusedNotLeaked) {
  long before = engine::BlockPool::outstanding();
  for (int i = 0; i < 50; ++i) host->StartCoroutine(host->Seconds(0));
  HeadlessPlatform::Step(2);
  // All 50 routines wait zero seconds and finish within the two frames, so the number of pool
  // blocks in use must return to its value from before the loop. A routine frame that was not
  // released would leave it higher.
  EXPECT_EQ(engine::BlockPool::outstanding(), before);
}

}  // namespace
