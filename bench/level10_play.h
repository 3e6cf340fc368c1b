#pragma once
// Play from level 10 on with the levels' own goals, as the frame benchmarks measure it: five enemies
// chasing (topped up through the enemy spawner's own placement as soon as one is lost), the bot
// steering, guns and so invincibility seven seconds of every thirty, each passed level continued
// to the next.
#include "bench/bench_scene.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/headless_platform.h"
#include "game/bot/bot_driver.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"
#include "game/player/ability.h"
#include "game/player/car_weapon.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_pass.h"
#include "game/world/enemy_refresh.h"

namespace bench {

// The player's side of the run: keeps five enemies chasing (topped up through the enemy spawner's
// own placement as soon as one is lost), arms the car seven seconds of every thirty, continues
// from a passed level and restarts a run that has ended: the continue or start tap on one frame,
// the tap on the level card on the next.
struct PlayDirector {
  enum class Action { None, Tap, TopUp };
  static constexpr int kArmEvery = 1800;  // frames
  static constexpr int kArmedSeconds = 7;

  game::EnemyRefresh* enemies;
  Action last = Action::None;  // what Act did last
  int frame = 0;
  bool cardPending = false;
  int restarts = 0;
  int passes = 0;

  // Within the seven seconds since the car was last armed (a run that ended cut them short).
  bool Armed() const { return frame % kArmEvery < kArmedSeconds * 60; }

  // What the player does before the next frame runs.
  void Act() {
    game::GameManager* gm = game::GameManager::Instance();
    last = Action::Tap;
    if (cardPending) {
      gm->UIMain_Click();
      cardPending = false;
      return;
    }
    game::UIBase* pass = game::UIManager::Instance()->Find(game::UIPass::kPanelKey);
    if (pass && pass->gameObject()->activeSelf()) {
      static_cast<game::UIPass*>(pass)->onClickContinue();
      cardPending = true;
      ++passes;
      return;
    }
    if (!gm->isStart || !gm->player->activeSelf()) {
      gm->StartGame();
      cardPending = true;
      ++restarts;
      return;
    }
    last = Action::None;
    if (++frame % kArmEvery == 0) game::Ability::AddAbility<game::CarWeapon>(gm->player, kArmedSeconds);
    int alive = int(enemies->openGobj.size());
    if (alive < 5) last = Action::TopUp;
    if (alive < 5) enemies->RefreEnemy(game::EnemyRefresh::PoolForLevel(game::LevelManager::Instance()->Level, alive), enemies->GetRefreshPosition());
  }
};

// The game scene on level 10 with the bot, a run started and played warm: until a level has been
// passed and a run restarted (at most twenty minutes), then thirty seconds more with enemies at
// their limit.
inline PlayDirector StartLevel10Play() {
  LoadGameSceneOnLevel(10, 11, Goals::Real);
  engine::Scene* scene = engine::Engine::Instance().activeScene();
  scene->CreateObject("Bot")->AddComponent<game::BotDriver>();
  PlayDirector director{scene->FindObjectOfType<game::EnemyRefresh>()};
  StartRun();
  game::Ability::AddAbility<game::CarWeapon>(game::GameManager::Instance()->player, 7);
  for (int frame = 0; frame < 60 * 60 * 20 && (director.passes == 0 || director.restarts == 0); ++frame) {
    director.Act();
    engine::HeadlessPlatform::Step(1);
  }
  for (int frame = 0; frame < 60 * 30; ++frame) {
    director.Act();
    engine::HeadlessPlatform::Step(1);
  }
  return director;
}

}  // namespace bench
