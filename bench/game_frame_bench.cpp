// A full frame of the headless game in steady level-10 play: five enemies chasing, coins and
// pickups out, the bot steering, guns firing part of the time.
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "bench/level10_play.h"
#include "game/world/refresh_manager.h"

namespace {

void BM_FrameLevel10(benchmark::State& state) {
  bench::PlayDirector director = bench::StartLevel10Play();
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
