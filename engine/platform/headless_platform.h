#pragma once
// Runs the engine with no window and no audio device on a fixed 1/60 s clock.
#include <atomic>

#include "engine/platform/platform.h"

namespace engine {

// The headless backend behind the Platform interface; it draws nothing, so it has no screenshot.
class HeadlessBackend final : public Platform {
 public:
  long Run(long frames) override;
  void Quit() override;
  bool SaveScreenshot(const char* file) override;
};

class HeadlessPlatform {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  // Runs `frames` frames (forever when negative, until Quit). Returns the frames run.
  static long Run(long frames);
  static void Quit();
  static void Step(int frames = 1);

 private:
  static std::atomic<bool>& quit();
};

}  // namespace engine
