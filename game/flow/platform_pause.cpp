/*
 * Subscribes to the platform's events while enabled and turns each one except a regained focus
 * into a pause of the running game.
 */
#include "game/flow/platform_pause.h"

#include "game/flow/sound_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"

namespace game {

void PlatformPause::OnEnable() {
  engine::PlatformEvents::AddListener(this, [this](engine::PlatformEvent e) { Handle(e); });
}

void PlatformPause::OnDisable() { engine::PlatformEvents::RemoveListener(this); }

void PlatformPause::Handle(engine::PlatformEvent event) {
  if (event == engine::PlatformEvent::FocusGained) return;  // the player resumes from the pause panel
  GameManager* game = GameManager::Instance();
  // With no manager or no run in play, both the sound and the game stay as they are.
  if (!game || !game->CheckGameStart()) return;
  SoundManager::Instance()->StopPlay();
  game->Pause();
}

}  // namespace game
