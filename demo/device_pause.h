#pragma once
// Pauses the demo's run when the device asks: the window lost focus or the player pressed Esc (or
// a gamepad's start button). Does what the pause button does, and only while that button is up:
// not during the countdown, not when already paused, not after the crash.
#include "engine/core/component.h"
#include "engine/platform/platform_events.h"

namespace demo {

class DevicePause : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Handle(engine::PlatformEvent event);
};

}  // namespace demo
