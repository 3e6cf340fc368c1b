#pragma once
// Pauses a running game when the device asks: the window lost focus (on a phone, a call came in)
// or the player pressed Esc or a gamepad's start button. Does what the HUD's pause button does.
#include "engine/core/component.h"
#include "engine/platform/platform_events.h"

namespace game {

class PlatformPause : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  // The pause the device asked for, when a run is in play and not already paused.
  void Handle(engine::PlatformEvent event);
};

}  // namespace game
