// siren-frame-timing: the level-10 frame benchmark as a plain program, for where Google Benchmark
// is not (the WebAssembly build under Node). The same program built natively gives the figure it
// is held against. Every frame is timed as it comes, run restarts and saves included; prints one
// JSON line: {"frames":N,"mean_us":..,"p50_us":..,"p99_us":..,"max_us":..,"restarts":..}
//   siren-frame-timing [FRAMES]   (default 20000)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/level10_play.h"

namespace {

double Now() {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
  const long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 20000;
  if (frames <= 0) {
    std::fprintf(stderr, "usage: siren-frame-timing [FRAMES]   (FRAMES > 0)\n");
    return 2;
  }
  bench::PlayDirector director = bench::StartLevel10Play();
  std::vector<double> times(static_cast<size_t>(frames));
  for (long i = 0; i < frames; ++i) {
    const double begin = Now();
    director.Act();
    engine::HeadlessPlatform::Step(1);
    times[size_t(i)] = Now() - begin;
  }
  bench::UnloadGameScene();
  double sum = 0;
  for (double t : times) sum += t;
  std::sort(times.begin(), times.end());
  auto rank = [&](double p) { return times[std::min(times.size() - 1, size_t(p / 100.0 * double(times.size())))]; };
  std::printf("{\"frames\":%ld,\"mean_us\":%.2f,\"p50_us\":%.2f,\"p99_us\":%.2f,\"max_us\":%.1f,\"restarts\":%ld}\n",
              frames, sum / double(frames), rank(50), rank(99), times.back(), long(director.restarts));
  return 0;
}
