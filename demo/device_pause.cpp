/*
 * Listens for platform events while enabled and pauses the GameMasterLoop on the same object when
 * its pause button is showing.
 */
#include "demo/device_pause.h"

#include "demo/game_master_loop.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"

namespace demo {

void DevicePause::OnEnable() {
  // The lambda captures `this`, so OnDisable must remove it; the same pointer serves as the key.
  engine::PlatformEvents::AddListener(this, [this](engine::PlatformEvent e) { Handle(e); });
}

void DevicePause::OnDisable() { engine::PlatformEvents::RemoveListener(this); }

void DevicePause::Handle(engine::PlatformEvent event) {
  if (event == engine::PlatformEvent::FocusGained) return;  // the player resumes from the menu
  auto* loop = GetComponent<GameMasterLoop>();
  if (!loop || !loop->gameStarted || loop->gameOver || !loop->pauseButton) return;
  if (!loop->pauseButton->gameObject()->activeInHierarchy()) return;
  loop->pause();
}

}  // namespace demo
