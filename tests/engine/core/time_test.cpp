// Frame time: a long frame (a stall, the app coming back from the background) counts as at most
// a third of a second of game time, so waits and physics never jump ahead by the whole stall.
#include "engine/core/time.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"

namespace {

// Drives the engine with chosen frame lengths and checks the clock from outside and from inside a
// component. The fixture loads a scene holding one FrameTimes, whose Update notes the delta it
// sees and whose routine waits on game time. Time scale is shared state, so it is put back after
// each test.
struct FrameTimes : engine::Component {
  float delta = -1;
  bool waited = false;
  void Update() override { delta = engine::Time::deltaTime(); }
  engine::Routine WaitHalfASecond() {
    co_await engine::WaitForSeconds(0.5f);
    waited = true;
  }
};

class TimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Instance().RegisterScene(
        95, "Time", [this](engine::Scene& s) { times = s.CreateObject("clock")->AddComponent<FrameTimes>(); });
    engine::Engine::Instance().LoadScene(95);
    // Runs one ordinary frame first, so the component has started before a test measures anything.
    engine::Engine::Instance().Frame(1.0 / 60);
  }
  void TearDown() override {
    engine::Engine::Instance().Shutdown();
    // The last row leaves the scale at 0, which would stop game time for later tests.
    engine::Time::SetTimeScale(1);
  }
  FrameTimes* times = nullptr;
};

TEST_F(TimeTest, AFrameCountsAsAtMostAThirdOfASecondOfGameTime) {
  struct Row {
    double real;
    float scale;
    float delta;
  };
  // The cap comes before the scale: 2 real seconds become 0.333, and at scale 0.5 that gives
  // 0.1665.
  const Row rows[] = {
      {0.1, 1, 0.1f},    {0.333, 1, 0.333f},   {0.5, 1, 0.333f}, {2.0, 1, 0.333f},
      {30.0, 1, 0.333f}, {2.0, 0.5f, 0.1665f}, {2.0, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.real << " s at scale " << row.scale);
    engine::Time::SetTimeScale(row.scale);
    const double before = engine::Time::timeAsDouble();
    const float unscaledBefore = engine::Time::unscaledTime();
    engine::Engine::Instance().Frame(row.real);
    EXPECT_NEAR(engine::Time::deltaTime(), row.delta, 1e-6);
    EXPECT_NEAR(times->delta, row.delta, 1e-6);
    EXPECT_NEAR(engine::Time::timeAsDouble() - before, row.delta, 1e-6);
    EXPECT_NEAR(engine::Time::unscaledDeltaTime(), row.real, 1e-6) << "the real frame time is kept";
    // The tolerance is wider because this is a difference of float totals.
    EXPECT_NEAR(engine::Time::unscaledTime() - unscaledBefore, row.real, 1e-3);
  }
}

TEST_F(TimeTest, AWaitOutlastsOneLongFrame) {
  times->StartCoroutine(times->WaitHalfASecond(), "wait");
  // One capped frame gives 0.333 of the 0.5 seconds; the second brings it to 0.666.
  engine::Engine::Instance().Frame(5.0);
  EXPECT_FALSE(times->waited) << "five real seconds are a third of a second of game time";
  engine::Engine::Instance().Frame(5.0);
  EXPECT_TRUE(times->waited);
}

}  // namespace
