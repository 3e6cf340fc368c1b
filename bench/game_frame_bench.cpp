// Frames of the headless game from level 10 on, as a player gets them: five enemies chasing,
// coins and pickups out, the bot steering, guns firing part of the time, the levels' own goals
// passed and continued, and every run that ends restarted at once. One long seeded run from a
// warm start; every frame is timed as it comes, the passes, restarts and the saves they make
// included, and every allocation and file read in it is counted.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/frame_record.h"
#include "bench/level10_play.h"

namespace {

constexpr int64_t kFrames = 300000;  // about 83 minutes of play

void BM_FrameLevel10(benchmark::State& state) {
  bench::PlayDirector director = bench::StartLevel10Play();
  const int restarts = director.restarts, passes = director.passes;
  bench::FrameRecord record(size_t(state.max_iterations));
  uint64_t enemies = 0;
  for (auto _ : state) {
    record.Time([&] {
      director.Act();
      engine::HeadlessPlatform::Step(1);
    });
    enemies += director.enemies->openGobj.size();
  }
  record.Report(state);
  state.counters["enemies"] = double(enemies) / double(state.iterations());
  state.counters["restarts"] = double(director.restarts - restarts);
  state.counters["passes"] = double(director.passes - passes);
  state.counters["level"] = double(game::LevelManager::Instance()->Level);
  bench::UnloadGameScene();
  if (director.passes == passes) state.SkipWithError("no level was passed: the goals are not the game's");
}
BENCHMARK(BM_FrameLevel10)->Name("frame_level10")->Unit(benchmark::kMicrosecond)->Iterations(kFrames);

}  // namespace
