// Countdowns on a scene object, started from a component's Update as the game does: when the
// handler runs, what lengthens or ends a countdown, and what a kept handle sees afterwards.
#include "game/core/game_timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/platform/headless_platform.h"

namespace game {
namespace {

using engine::HeadlessPlatform;
using engine::Time;

// Runs the test's actions from inside the frame and notes when LateUpdate ran.
struct Driver : engine::Component {
  std::function<void()> onUpdate;
  std::vector<std::string>* journal = nullptr;
  void Update() override {
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
  void LateUpdate() override { journal->push_back("late " + std::to_string(Time::frameCount())); }
};

class GameTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Instance().RegisterScene(41, "Timers", [this](engine::Scene& s) {
      owner = s.CreateObject("owner");
      driver = owner->AddComponent<Driver>();
      driver->journal = &journal;
    });
    engine::Engine::Instance().LoadScene(41);
    HeadlessPlatform::Step(1);
  }
  void TearDown() override {
    Time::SetTimeScale(1);
    engine::Engine::Instance().Shutdown();
  }

  // Starts a timer in the next frame's Update; returns that frame's number.
  int StartNextFrame(float time, GameTimer** out = nullptr) {
    driver->onUpdate = [this, time, out] {
      GameTimer* t = GameTimer::AddTimer(owner, time, [this] {
        journal.push_back("fired " + std::to_string(Time::frameCount()));
        firedFrame = Time::frameCount();
      });
      if (out) *out = t;
    };
    HeadlessPlatform::Step(1);
    return Time::frameCount();
  }
  void StepUntilFiredOr(int frames) {
    for (int i = 0; i < frames && firedFrame < 0; ++i) HeadlessPlatform::Step(1);
  }

  engine::SceneObject* owner = nullptr;
  Driver* driver = nullptr;
  std::vector<std::string> journal;
  int firedFrame = -1;
};

TEST_F(GameTimerTest, FiresAtTheEndOfTheFirstFrameWhoseSummedTimeExceedsTheTarget) {
  // Each frame counts 1/60 s, the start frame included; targets keep clear of exact multiples.
  struct Case {
    float target;
    int framesAfterStart;
  };
  for (Case c : {Case{0.f, 0}, Case{0.04f, 2}, Case{0.11f, 6}}) {
    SCOPED_TRACE(c.target);
    firedFrame = -1;
    journal.clear();
    const int start = StartNextFrame(c.target);
    StepUntilFiredOr(30);
    EXPECT_EQ(firedFrame, start + c.framesAfterStart);
    // After LateUpdate of that frame, and the component is gone once the frame is over.
    const std::string late = "late " + std::to_string(firedFrame);
    EXPECT_EQ(journal.back(), "fired " + std::to_string(firedFrame));
    EXPECT_EQ(journal.end()[-2], late);
    EXPECT_EQ(owner->GetComponent<GameTimer>(), nullptr);
  }
}

TEST_F(GameTimerTest, StandsStillWhileTimeIsFrozen) {
  Time::SetTimeScale(0);
  StartNextFrame(0);
  HeadlessPlatform::Step(20);
  EXPECT_EQ(firedFrame, -1);
  Time::SetTimeScale(1);
  const int resumed = Time::frameCount() + 1;
  StepUntilFiredOr(10);
  // The first running frame is counted at its end; the check after the next one passes.
  EXPECT_EQ(firedFrame, resumed + 1);
}

TEST_F(GameTimerTest, AddTimeAndCancleMoveTheEndWhileRunning) {
  struct Case {
    const char* name;
    float target;
    std::function<void(Timing&)> change;  // applied in the Update two frames after the start
    int framesAfterStart;
  };
  const Case cases[] = {
      {"AddTime", 0.04f, [](Timing& t) { t.AddTime(0.1f); }, 8},  // 0.14 s: exceeded by 9/60
      {"Cancle", 5.f, [](Timing& t) { t.Cancle(); }, 2},          // ends at that frame's check
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    firedFrame = -1;
    GameTimer* timer = nullptr;
    const int start = StartNextFrame(c.target, &timer);
    HeadlessPlatform::Step(1);
    driver->onUpdate = [&] { c.change(*timer); };
    StepUntilFiredOr(30);
    EXPECT_EQ(firedFrame, start + c.framesAfterStart);
  }
}

TEST_F(GameTimerTest, RemovedOrSwitchedOffCountdownNeverCallsItsHandler) {
  struct Case {
    const char* name;
    std::function<void(GameTimer*)> end;  // in the start frame, before its end-of-frame check
  };
  const Case cases[] = {
      {"RemoveTimer", [](GameTimer* t) { t->RemoveTimer(); }},
      {"deactivated", [](GameTimer* t) { t->gameObject()->SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    firedFrame = -1;
    driver->onUpdate = [&] {
      GameTimer* t = GameTimer::AddTimer(owner, 0, [this] { firedFrame = Time::frameCount(); });
      c.end(t);
    };
    HeadlessPlatform::Step(1);
    owner->SetActive(true);
    HeadlessPlatform::Step(10);
    EXPECT_EQ(firedFrame, -1);
  }
}

// Room made at load leaves no timer behind, and timers started afterwards keep their times.
TEST_F(GameTimerTest, ReserveLeavesRoomButNoTimerAndLaterTimersFireOnTime) {
  GameTimer::Reserve(owner, 24);
  EXPECT_GE(engine::BlockPool::available(sizeof(GameTimer)), 24);
  HeadlessPlatform::Step(1);
  EXPECT_EQ(owner->GetComponent<GameTimer>(), nullptr);

  const int start = StartNextFrame(0.04f);
  StepUntilFiredOr(30);
  EXPECT_EQ(firedFrame, start + 2);
  EXPECT_EQ(owner->GetComponent<GameTimer>(), nullptr);
}

TEST_F(GameTimerTest, HandleGoesEmptyWhenItsTimerEndsEvenIfTheMemoryIsReused) {
  GameTimer *quick = nullptr, *slow = nullptr;
  GameTimer::Handle quickHandle, slowHandle;
  driver->onUpdate = [&] {
    quick = GameTimer::AddTimer(owner, 0, [] {});
    quickHandle = quick->handle();
  };
  HeadlessPlatform::Step(1);
  EXPECT_FALSE(quickHandle);  // fired in that frame and destroyed at its end
  driver->onUpdate = [&] {
    slow = GameTimer::AddTimer(owner, 1, [] {});
    slowHandle = slow->handle();
  };
  HeadlessPlatform::Step(1);
  ASSERT_EQ(slow, quick) << "the second timer should reuse the first one's block";
  EXPECT_FALSE(quickHandle);
  EXPECT_EQ(slowHandle.get(), slow);

  slow->RemoveTimer();
  EXPECT_FALSE(slowHandle) << "empty as soon as the removal is asked for";
}

}  // namespace
}  // namespace game
