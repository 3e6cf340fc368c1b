// Taking a copy from a filled pool and returning it: the cost of one pooled spawn, with no allocations.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/headless_platform.h"
#include "game/core/game_const.h"
#include "game/core/pool_mgr.h"
#include "tools/alloc_counter/alloc_counter.h"

namespace {

// Builds a small scene around a pool manager, gives it a recipe for two-object cars, and times one
// take and return per iteration. The scene builder sets the manager pointer, so LoadScene has to
// come before Init, and poolInfo is in place by then.
struct Spin : engine::Component {
  int enables = 0;
  void OnEnable() override { ++enables; }
};

void BM_PoolTakeAndReturn(benchmark::State& state) {
  auto& eng = engine::Engine::Instance();
  game::PoolMgr* mgr = nullptr;
  eng.RegisterScene(101, "PoolBench", [&](engine::Scene& s) {
    mgr = s.CreateObject("PoolMgr")->AddComponent<game::PoolMgr>();
    mgr->poolInfo = {{std::string(game::GameConst::enemy_PoolName),
                      [](engine::Scene& sc) {
                        engine::SceneObject* car = sc.CreateObject("Enemy");
                        car->AddComponent<Spin>();
                        sc.CreateObject("Body", car);
                        return car;
                      },
                      32, false}};
  });
  eng.LoadScene(101);
  mgr->Init();
  engine::HeadlessPlatform::Step(2);
  const engine::Vec3 at(1, 2, 0);
  const engine::Quat facing = engine::RotationZ(30);
  // Each copy goes back before the next is taken, so one is out at a time; what these first pairs
  // allocate stays out of the count below.
  for (int i = 0; i < 100; ++i)  // warm up
    mgr->ReturnObjectToPool(mgr->GetObjectFromPool(game::GameConst::enemy_PoolName, at, facing));
  uint64_t before = tools::AllocationCount();
  for (auto _ : state) {
    engine::SceneObject* car = mgr->GetObjectFromPool(game::GameConst::enemy_PoolName, at, facing);
    mgr->ReturnObjectToPool(car);
    benchmark::DoNotOptimize(car);
  }
  // Averaged as doubles: 5 allocations over 1000 iterations show as 0.005, not 0.
  state.counters["allocs"] = benchmark::Counter(double(tools::AllocationCount() - before) / double(state.iterations()));
  eng.Shutdown();
}
BENCHMARK(BM_PoolTakeAndReturn);

}  // namespace
