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

#include "bench/level10_play.h"
#include "tools/alloc_counter/alloc_counter.h"

namespace {

constexpr int64_t kFrames = 300000;  // about 83 minutes of play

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
  bench::PlayDirector director = bench::StartLevel10Play();

  std::vector<Clock::duration> frames;
  frames.reserve(size_t(state.max_iterations));
  uint64_t enemies = 0, framesAllocating = 0;
  const uint64_t allocsBefore = tools::AllocationCount();
  Clock::time_point last = Clock::now();
  for (auto _ : state) {
    const uint64_t before = tools::AllocationCount();
    director.Act();
    engine::HeadlessPlatform::Step(1);
    const Clock::time_point now = Clock::now();
    if (tools::AllocationCount() != before) ++framesAllocating;
    frames.push_back(now - last);
    last = now;
    enemies += director.enemies->openGobj.size();
  }
  const uint64_t allocs = tools::AllocationCount() - allocsBefore;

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
