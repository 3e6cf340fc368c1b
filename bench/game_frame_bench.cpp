// A full frame of the headless game in steady level-10 play: five enemies chasing, coins and
// pickups out, the bot steering, guns firing part of the time.
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "bench/bench_scene.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/headless_platform.h"
#include "game/bot/bot_driver.h"
#include "game/flow/game_manager.h"
#include "game/player/ability.h"
#include "game/player/car_weapon.h"
#include "game/world/enemy_refresh.h"
#include "game/world/refresh_manager.h"

namespace {

// Keeps the scene in the state measured: five enemies chasing (topped up through the enemy
// spawner's own placement as soon as one is lost), guns and so invincibility seven seconds of
// every thirty. Returns false when the run has ended and must be restarted.
struct PlayDirector {
  game::EnemyRefresh* enemies;
  int frame = 0;
  bool Tick() {
    game::GameManager* gm = game::GameManager::Instance();
    if (!gm->isStart || !gm->player->activeSelf()) return false;
    if (++frame % 1800 == 0) game::Ability::AddAbility<game::CarWeapon>(gm->player, 7);
    int alive = int(enemies->openGobj.size());
    if (alive < 5) enemies->RefreEnemy(game::EnemyRefresh::PoolForLevel(10, alive), enemies->GetRefreshPosition());
    return true;
  }
};

void BM_FrameLevel10(benchmark::State& state) {
  bench::LoadGameSceneOnLevel(10, 11);
  engine::Scene* scene = engine::Engine::Instance().activeScene();
  scene->CreateObject("Bot")->AddComponent<game::BotDriver>();
  PlayDirector director{scene->FindObjectOfType<game::EnemyRefresh>()};
  bench::StartRun();
  game::Ability::AddAbility<game::CarWeapon>(game::GameManager::Instance()->player, 7);
  engine::HeadlessPlatform::Step(60 * 30);  // warm up: pools, enemies at their limit
  uint64_t allocs = 0, frames = 0, restarts = 0, enemies = 0;
  for (auto _ : state) {
    if (!director.Tick()) {
      state.PauseTiming();
      ++restarts;
      bench::StartRun();
      state.ResumeTiming();
    }
    uint64_t before = bench::AllocationCount();
    engine::HeadlessPlatform::Step(1);
    allocs += bench::AllocationCount() - before;
    ++frames;
    enemies += game::RefreshManager::Instance()->GetRefreshObj<game::EnemyRefresh>()->size();
  }
  state.counters["allocs"] = double(allocs) / double(frames);
  state.counters["enemies"] = double(enemies) / double(frames);
  state.counters["restarts"] = double(restarts);
  bench::UnloadGameScene();
}
BENCHMARK(BM_FrameLevel10)
    ->Name("frame_level10")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
