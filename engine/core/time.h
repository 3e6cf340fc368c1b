#pragma once
// Frame time. Game time is scaled by timeScale (0 freezes it); unscaled time is not.
#include <cstdint>

namespace engine {

class Time {
 public:
  // This frame's game time step in seconds: the frame time × timeScale, the frame time clamped to
  // maximumDeltaTime. Inside FixedUpdate it is fixedDeltaTime.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();  // game seconds since the engine started
  static double timeAsDouble();
  static float unscaledTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static float fixedDeltaTime() { return 0.02f; }
  static constexpr float maximumDeltaTime = 0.333f;
  static int frameCount();

  // Engine use: start a frame that took `realSeconds`, and mark the fixed-step phase.
  static void BeginFrame(double realSeconds);
  static void SetInFixedStep(bool inFixed);
  static void Reset();
};

}  // namespace engine
