#include "game/scene/scenes.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "game/bot/bot_driver.h"
#include "game/bot/pool_watch.h"
#include "game/flow/daily_chase.h"
#include "game/scene/boot_scene.h"
#include "game/scene/game_scene.h"

namespace game {

void RegisterScenes(bool bot, uint32_t botSeed, bool daily) {
  engine::Engine::Instance().RegisterScene(kBootSceneIndex, "Boot", BuildBootScene);
  if (!bot && !daily) {
    engine::Engine::Instance().RegisterScene(kGameSceneIndex, "Game", BuildGameScene);
    return;
  }
  engine::Engine::Instance().RegisterScene(kGameSceneIndex, "Game", [bot, botSeed, daily](engine::Scene& scene) {
    // The field comes first: the scene lays its stick and panels out on the screen it finds.
    if (daily) DailyChase::FixScreen();
    BuildGameScene(scene);
    if (daily) scene.CreateObject("DailyChase")->AddComponent<DailyChase>();
    if (!bot) return;
    engine::SceneObject* driver = scene.CreateObject("Bot");
    auto* player = driver->AddComponent<BotDriver>();
    player->seed = botSeed;
    player->shopEvery = 5;
    player->pauseEvery = 4;
    driver->AddComponent<PoolWatch>();
  });
}

}  // namespace game
