// An hour of the headless game as --bot plays it, from a first launch: the boot scene, the
// tutorial, runs, passes, revives and the videos that pay for them, interstitials, the shop and
// its purchases, pauses. Everything goes through the front door (taps on the widgets, the stick).
// The first minute warms up; every frame after it is timed as it comes, and every allocation and
// file read in it counted. The play counts are the hour's own after that minute: should any of
// them be zero the run no longer covers what it claims, and the benchmark fails.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/bench_scene.h"
#include "bench/frame_record.h"
#include "engine/platform/headless_platform.h"
#include "game/bot/bot_driver.h"

namespace {

constexpr int kMinute = 60 * 60;  // frames
constexpr int64_t kHour = 60 * kMinute;

void BM_BotHour(benchmark::State& state) {
  bench::LaunchWithBot(1, 1);
  engine::HeadlessPlatform::Step(kMinute);
  game::BotDriver* bot = game::BotDriver::Active();
  if (!bot) {
    bench::UnloadGameScene();
    state.SkipWithError("the bot never reached the game scene");
    return;
  }
  const game::BotDriver::Report before = bot->report();
  bench::ResetPeakMemory();
  const double residentAtStart = bench::ResidentMemoryMb();
  bench::FrameRecord record(size_t(state.max_iterations));
  for (auto _ : state) record.Time([] { engine::HeadlessPlatform::Step(1); });
  const game::BotDriver::Report& after = bot->report();
  record.Report(state);
  state.counters["peak_rss_mb"] = bench::PeakMemoryMb();
  state.counters["rss_at_start_mb"] = residentAtStart;  // earlier benchmarks' leftovers included
  const std::pair<const char*, int> counts[] = {
      {"passes", after.levels_passed - before.levels_passed},
      {"shop_visits", after.shop_visits - before.shop_visits},
      {"purchases", after.purchases - before.purchases},
      {"revives", after.revives - before.revives},
      {"ads", after.ads - before.ads},
  };
  std::string missing;
  for (const auto& [name, count] : counts) {
    state.counters[name] = double(count);
    if (count <= 0) missing += missing.empty() ? name : std::string(", ") + name;
  }
  state.counters["runs"] = double(after.runs - before.runs);
  state.counters["level"] = double(after.max_level);
  bench::UnloadGameScene();
  if (!missing.empty()) state.SkipWithError(("none after the first minute: " + missing).c_str());
}
BENCHMARK(BM_BotHour)->Name("bot_hour")->Unit(benchmark::kMicrosecond)->Iterations(kHour - kMinute);

}  // namespace
