// A routine resumed once per frame: the scheduler's per-frame cost, with no allocations.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/headless_platform.h"
#include "tools/alloc_counter/alloc_counter.h"

namespace {

// Times a whole headless step of a scene holding one component, whose endless coroutine counts a
// tick and then waits for the next frame. Start launches it, so LoadScene and some steps come
// before the measured loop.
struct Ticker : engine::Component {
  long ticks = 0;
  engine::Routine Tick() {
    while (true) {
      ++ticks;
      // Hands control back; without it the loop would never end and the step would hang.
      co_await engine::NextFrame{};
    }
  }
  void Start() override { StartCoroutine(Tick(), "Tick"); }
};

void BM_RoutineResumedPerFrame(benchmark::State& state) {
  auto& eng = engine::Engine::Instance();
  Ticker* ticker = nullptr;
  eng.RegisterScene(100, "RoutineBench",
                    [&](engine::Scene& s) { ticker = s.CreateObject("t")->AddComponent<Ticker>(); });
  eng.LoadScene(100);
  engine::HeadlessPlatform::Step(10);  // warm up
  uint64_t before = tools::AllocationCount();
  for (auto _ : state) engine::HeadlessPlatform::Step(1);
  state.counters["allocs"] = benchmark::Counter(double(tools::AllocationCount() - before) / double(state.iterations()));
  // Read before Shutdown, while the scene still holds the component.
  benchmark::DoNotOptimize(ticker->ticks);
  eng.Shutdown();
}
BENCHMARK(BM_RoutineResumedPerFrame);

}  // namespace
