#pragma once
// Steady level-10 play, as the frame benchmarks measure it: five enemies chasing (topped up through
// the enemy spawner's own placement as soon as one is lost), the bot steering, guns and so
// invincibility seven seconds of every thirty.
#include "bench/bench_scene.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/headless_platform.h"
#include "game/bot/bot_driver.h"
#include "game/flow/game_manager.h"
#include "game/player/ability.h"
#include "game/player/car_weapon.h"
#include "game/world/enemy_refresh.h"

namespace bench {

// The player's side of the run: keeps five enemies chasing (topped up through the enemy spawner's
// own placement as soon as one is lost), arms the car seven seconds of every thirty, and restarts
// a run that has ended: the start tap on one frame, the tap on the level card on the next.
struct PlayDirector {
  game::EnemyRefresh* enemies;
  int frame = 0;
  bool cardPending = false;
  int restarts = 0;

  // What the player does before the next frame runs.
  void Act() {
    game::GameManager* gm = game::GameManager::Instance();
    if (cardPending) {
      gm->UIMain_Click();
      cardPending = false;
      return;
    }
    if (!gm->isStart || !gm->player->activeSelf()) {
      gm->StartGame();
      cardPending = true;
      ++restarts;
      return;
    }
    if (++frame % 1800 == 0) game::Ability::AddAbility<game::CarWeapon>(gm->player, 7);
    int alive = int(enemies->openGobj.size());
    if (alive < 5) enemies->RefreEnemy(game::EnemyRefresh::PoolForLevel(10, alive), enemies->GetRefreshPosition());
  }
};

// The game scene on level 10 with the bot, a run started and thirty seconds played to warm the
// pools up (and enemies at their limit).
inline PlayDirector StartLevel10Play() {
  LoadGameSceneOnLevel(10, 11);
  engine::Scene* scene = engine::Engine::Instance().activeScene();
  scene->CreateObject("Bot")->AddComponent<game::BotDriver>();
  PlayDirector director{scene->FindObjectOfType<game::EnemyRefresh>()};
  StartRun();
  game::Ability::AddAbility<game::CarWeapon>(game::GameManager::Instance()->player, 7);
  engine::HeadlessPlatform::Step(60 * 30);
  return director;
}

}  // namespace bench
