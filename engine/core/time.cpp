/*
 * Keeps the frame clock in one static state, which BeginFrame advances and the getters read. The
 * fixed-step mark changes only what deltaTime returns, not the stored step.
 */
#include "engine/core/time.h"

#include <algorithm>

namespace engine {
namespace {

struct TimeState {
  double time = 0;
  double unscaledTime = 0;
  float delta = 0;
  float unscaledDelta = 0;
  float scale = 1;
  int frame = 0;
  bool inFixed = false;
};

TimeState& State() {
  static TimeState state;
  return state;
}

}  // namespace

float Time::deltaTime() { return State().inFixed ? fixedDeltaTime() : State().delta; }
float Time::unscaledDeltaTime() { return State().unscaledDelta; }
float Time::time() { return float(State().time); }
double Time::timeAsDouble() { return State().time; }
float Time::unscaledTime() { return float(State().unscaledTime); }
float Time::timeScale() { return State().scale; }
// A negative scale counts as 0 and freezes game time.
void Time::SetTimeScale(float scale) { State().scale = std::max(0.f, scale); }
int Time::frameCount() { return State().frame; }

void Time::BeginFrame(double realSeconds) {
  TimeState& s = State();
  ++s.frame;
  // Only game time is clamped: a 2 s frame at scale 0.5 adds 2 to unscaledTime but 0.333 × 0.5 =
  // 0.1665 to time.
  float clamped = std::min(float(realSeconds), maximumDeltaTime);
  s.unscaledDelta = float(realSeconds);
  s.unscaledTime += realSeconds;
  s.delta = clamped * s.scale;
  s.time += s.delta;
}

void Time::SetInFixedStep(bool inFixed) { State().inFixed = inFixed; }

void Time::Reset() { State() = TimeState{}; }

}  // namespace engine
