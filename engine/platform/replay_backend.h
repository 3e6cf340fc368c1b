#pragma once
// Runs a recorded session again with no window: each frame with the time it had when recorded,
// while the input seam (set to play the tape) feeds its inputs.
#include "engine/input/input_tape.h"
#include "engine/platform/platform.h"

namespace engine {

class ReplayBackend final : public Platform {
 public:
  explicit ReplayBackend(const InputTape& tape) : tape_(tape) {}
  // Runs the tape's frames (no more than FRAMES when that is not negative).
  long Run(long frames) override;
  void Quit() override { quit_ = true; }
  bool SaveScreenshot(const char* file) override;

 private:
  const InputTape& tape_;
  bool quit_ = false;
};

}  // namespace engine
