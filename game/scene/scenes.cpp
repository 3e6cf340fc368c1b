#include "game/scene/scenes.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "game/bot/bot_driver.h"
#include "game/bot/pool_watch.h"
#include "game/scene/boot_scene.h"
#include "game/scene/game_scene.h"

namespace game {

void RegisterScenes(bool bot, uint32_t botSeed) {
  engine::Engine::Instance().RegisterScene(kBootSceneIndex, "Boot", BuildBootScene);
  if (!bot) {
    engine::Engine::Instance().RegisterScene(kGameSceneIndex, "Game", BuildGameScene);
    return;
  }
  engine::Engine::Instance().RegisterScene(kGameSceneIndex, "Game", [botSeed](engine::Scene& scene) {
    BuildGameScene(scene);
    engine::SceneObject* bot = scene.CreateObject("Bot");
    auto* player = bot->AddComponent<BotDriver>();
    player->seed = botSeed;
    player->shopEvery = 5;
    player->pauseEvery = 4;
    bot->AddComponent<PoolWatch>();
  });
}

}  // namespace game
