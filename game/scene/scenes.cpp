#include "game/scene/scenes.h"

#include "engine/core/engine.h"
#include "game/scene/boot_scene.h"
#include "game/scene/game_scene.h"

namespace game {

void RegisterScenes() {
  engine::Engine::Instance().RegisterScene(kBootSceneIndex, "Boot", BuildBootScene);
  engine::Engine::Instance().RegisterScene(kGameSceneIndex, "Game", BuildGameScene);
}

}  // namespace game
