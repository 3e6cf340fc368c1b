// Frames of the headless game in steady level-10 play, as a player gets them: five enemies
// chasing, coins and pickups out, the bot steering, guns firing part of the time, and every run
// that ends restarted at once. One long seeded run; every frame is timed as it comes, the
// restarts and the saves they make included, and every allocation in it is counted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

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

constexpr int64_t kFrames = 300000;  // about 83 minutes of play

// The player's side of the run: keeps five enemies chasing (topped up through the enemy spawner's
// own placement as soon as one is lost), arms the car seven seconds of every thirty, and restarts
// a run that has ended: the start tap on one frame, the tap on the level card on the next.
struct PlayDirector {
  game::EnemyRefresh* enemies;
  int frame = 0;
  bool cardPending = false;
  int restarts = 0;

  // What the player does before frame `frame` runs.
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

double Microseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

// The frame time below which `fraction` of the frames fall (nearest rank).
double Percentile(const std::vector<std::chrono::steady_clock::duration>& sorted, double fraction) {
  size_t rank = size_t(std::ceil(fraction * double(sorted.size())));
  return Microseconds(sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1]);
}

void BM_FrameLevel10(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  bench::LoadGameSceneOnLevel(10, 11);
  engine::Scene* scene = engine::Engine::Instance().activeScene();
  scene->CreateObject("Bot")->AddComponent<game::BotDriver>();
  PlayDirector director{scene->FindObjectOfType<game::EnemyRefresh>()};
  bench::StartRun();
  game::Ability::AddAbility<game::CarWeapon>(game::GameManager::Instance()->player, 7);
  engine::HeadlessPlatform::Step(60 * 30);  // warm up: pools, enemies at their limit

  std::vector<Clock::duration> frames;
  frames.reserve(size_t(state.max_iterations));
  uint64_t enemies = 0, framesAllocating = 0;
  const uint64_t allocsBefore = bench::AllocationCount();
  Clock::time_point last = Clock::now();
  for (auto _ : state) {
    const uint64_t before = bench::AllocationCount();
    director.Act();
    engine::HeadlessPlatform::Step(1);
    const Clock::time_point now = Clock::now();
    if (bench::AllocationCount() != before) ++framesAllocating;
    frames.push_back(now - last);
    last = now;
    enemies += director.enemies->openGobj.size();
  }
  const uint64_t allocs = bench::AllocationCount() - allocsBefore;

  const double n = double(frames.size());
  Clock::duration total{0};
  for (Clock::duration d : frames) total += d;
  std::sort(frames.begin(), frames.end());
  state.counters["mean_us"] = Microseconds(total) / n;
  state.counters["p50_us"] = Percentile(frames, 0.50);
  state.counters["p99_us"] = Percentile(frames, 0.99);
  state.counters["p999_us"] = Percentile(frames, 0.999);
  state.counters["worst_us"] = Microseconds(frames.back());
  state.counters["over_25us"] =
      double(frames.end() - std::upper_bound(frames.begin(), frames.end(), std::chrono::microseconds(25))) / n;
  state.counters["allocs"] = double(allocs) / n;
  state.counters["allocating_frames"] = double(framesAllocating);
  state.counters["enemies"] = double(enemies) / n;
  state.counters["restarts"] = double(director.restarts);
  bench::UnloadGameScene();
}
BENCHMARK(BM_FrameLevel10)->Name("frame_level10")->Unit(benchmark::kMicrosecond)->Iterations(kFrames);

}  // namespace
