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
#include "game/scene/services_setup.h"

namespace game {

void BuildCareerGameScene(engine::Scene& scene) {
  BuildGameScene(scene);
  // On the controller's own object: the world's objects (and so its state hash) stay as they were.
  scene.Find("GameManager")->AddComponent<CareerBestsTracker>();
}

void RegisterScenes(bool bot, uint32_t botSeed, bool daily, const std::string& leaderboard) {
  engine::Engine::Instance().RegisterScene(kBootSceneIndex, "Boot", BuildBootScene);
  const std::string url = daily ? std::string() : leaderboard;
  engine::Engine::Instance().RegisterScene(kGameSceneIndex, "Game", [bot, botSeed, daily, url](engine::Scene& scene) {
    // The field comes first: the scene lays its stick and panels out on the screen it finds.
    if (daily) DailyChase::FixScreen();
    if (daily)
      BuildGameScene(scene);
    else
      BuildCareerGameScene(scene);
    if (!url.empty()) MakeLeaderboard(scene, url);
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
