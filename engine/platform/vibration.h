#pragma once
// Device vibration: one standard buzz per call. The count is kept for tests and the headless build;
// a platform backend (the desktop gamepad rumble) can hook in to make it felt.
#include <functional>

namespace engine {

class Vibration {
 public:
  // Counts one vibration and runs the backend hook, when one is set.
  static void Vibrate();
  // Vibrations since start or the last Reset.
  static int count();
  static void Reset();
  // Replaces the hook; an empty function removes it. Called once at platform start-up.
  static void SetBackend(std::function<void()> backend);
};

}  // namespace engine
