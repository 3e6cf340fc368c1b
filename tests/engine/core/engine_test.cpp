// The frame loop's fixed steps: every 0.02 s of (clamped, scaled) frame time is simulated.
#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "tests/engine/core/hook_recorder.h"

namespace {

using engine::Engine;
using engine::Time;

// Counts how many fixed steps the engine runs for given frame times. A counter component sits in a
// loaded scene, each case feeds its list of frame lengths to Engine::Frame under its own time
// scale, and the difference in the count is compared with the expected number. Game time must also
// stay within one step of the simulated time.
struct StepCounter : engine::Component {
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

struct CatchUpCase {
  const char* name;
  std::vector<double> frames;  // real seconds each
  float timeScale;
  int steps;  // fixed steps over all frames
};

// GoogleTest finds this by its name and shows a failing case by its label.
void PrintTo(const CatchUpCase& c, std::ostream* os) { *os << c.name; }

class FixedCatchUp : public engine_test::SceneTest, public ::testing::WithParamInterface<CatchUpCase> {
 protected:
  void TearDown() override {
    // The scale is global, so it goes back to 1 even when a case has failed.
    Time::SetTimeScale(1);
    SceneTest::TearDown();
  }
};

TEST_P(FixedCatchUp, RunsEveryStepTheClampedFrameTimeHolds) {
  StepCounter* counter = nullptr;
  Load([&](engine::Scene& s) { counter = s.CreateObject("clock")->AddComponent<StepCounter>(); });
  Engine::Instance().Frame(Time::fixedDeltaTime());  // Start, and one whole step: nothing carried
  int before = counter->steps;
  double gameBefore = Time::timeAsDouble();
  Time::SetTimeScale(GetParam().timeScale);
  for (double seconds : GetParam().frames) Engine::Instance().Frame(seconds);
  EXPECT_EQ(counter->steps - before, GetParam().steps);
  double simulated = (counter->steps - before) * double(Time::fixedDeltaTime());
  EXPECT_LT(std::abs((Time::timeAsDouble() - gameBefore) - simulated), Time::fixedDeltaTime())
      << "physics time keeps up with game time";
}

// With steps of 0.02 s, 0.333 s holds 16 whole steps, and a 2 s frame is clamped to the same 16.
// Five frames of 0.3 s make 1.5 s, or 75 steps, and two of 0.333 s at double speed make 1.332 s,
// or 66.
INSTANTIATE_TEST_SUITE_P(
    SlowFrames, FixedCatchUp,
    ::testing::Values(CatchUpCase{"OneFifthOfASecond", {0.2}, 1, 10}, CatchUpCase{"AtTheClamp", {0.333}, 1, 16},
                      CatchUpCase{"BeyondTheClamp", {2.0}, 1, 16},
                      CatchUpCase{"SeveralSlowFramesCarryTheRemainder", {0.3, 0.3, 0.3, 0.3, 0.3}, 1, 75},
                      CatchUpCase{"ScaledTimeAtTheClamp", {0.333, 0.333}, 2, 66},
                      CatchUpCase{"FrozenTime", {0.3}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
