#include "game/scene/scenes.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/bot/bot_driver.h"
#include "game/bot/pool_watch.h"
#include "game/flow/career_bests_tracker.h"
#include "game/flow/daily_chase.h"
#include "game/scene/boot_scene.h"
#include "game/scene/game_scene.h"

namespace game {

void RegisterScenes(bool bot, uint32_t botSeed, bool daily) {
  engine::Engine::Instance().RegisterScene(kBootSceneIndex, "Boot", BuildBootScene);
  engine::Engine::Instance().RegisterScene(kGameSceneIndex, "Game", [bot, botSeed, daily](engine::Scene& scene) {
    BuildGameScene(scene);
    // On the controller's own object: the world's objects (and so its state hash) stay as they were.
    if (daily)
      scene.CreateObject("DailyChase")->AddComponent<DailyChase>();
    else
      scene.Find("GameManager")->AddComponent<CareerBestsTracker>();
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
