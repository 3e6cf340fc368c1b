// Frames of the headless game from level 10 on, as a player gets them: five enemies chasing,
// coins and pickups out, the bot steering, guns firing part of the time, the levels' own goals
// passed and continued, and every run that ends restarted at once. One long seeded run from a
// warm start; every frame is timed as it comes, the passes, restarts and the saves they make
// included, and every allocation and file read in it is counted.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/frame_record.h"
#include "bench/level10_play.h"
#include "engine/core/component.h"
#include "game/core/pool_mgr.h"

namespace {

constexpr int64_t kFrames = 300000;  // about 83 minutes of play

// Counts the physics steps: at 60 frames a second and 50 steps, one frame in six has none.
struct StepCounter : engine::Component {
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

// What went on in a frame, for the share of slow frames each kind has.
constexpr uint32_t kArmed = 1;        // within the seven seconds of guns
constexpr uint32_t kBullets = 2;      // bullets in flight
constexpr uint32_t kVolley = 4;       // bullets fired this frame
constexpr uint32_t kBulletsBack = 8;  // bullets back in their pool this frame
constexpr uint32_t kTap = 16;         // a pass, a restart or the level card
constexpr uint32_t kTopUp = 32;       // an enemy sent in for a lost one
constexpr uint32_t kNoStep = 64;      // no physics step
constexpr const char* kTagNames[] = {"armed", "bullets", "volley", "bullets_back", "tap", "top_up", "no_step"};

int BulletsOut(const game::Pool& pool) { return pool.poolSize - int(pool.availableObjStack.size()); }

void BM_FrameLevel10(benchmark::State& state) {
  bench::PlayDirector director = bench::StartLevel10Play();
  const int restarts = director.restarts, passes = director.passes;
  bench::FrameRecord record(size_t(state.max_iterations));
  uint64_t enemies = 0;
  auto* steps = engine::Engine::Instance().activeScene()->CreateObject("Steps")->AddComponent<StepCounter>();
  const game::Pool& bulletPool = game::PoolMgr::Instance()->PoolMap().find("Bullet")->second;
  int bullets = BulletsOut(bulletPool);
  for (auto _ : state) {
    const int stepsBefore = steps->steps;
    record.Time([&] {
      director.Act();
      engine::HeadlessPlatform::Step(1);
    });
    // Cheap to tell, as this counts towards the next frame.
    const int bulletsNow = BulletsOut(bulletPool);
    record.Tag((director.Armed() ? kArmed : 0) | (bulletsNow > 0 ? kBullets : 0) | (bulletsNow > bullets ? kVolley : 0) |
               (bulletsNow < bullets ? kBulletsBack : 0) |
               (director.last == bench::PlayDirector::Action::Tap ? kTap : 0) |
               (director.last == bench::PlayDirector::Action::TopUp ? kTopUp : 0) |
               (steps->steps == stepsBefore ? kNoStep : 0));
    bullets = bulletsNow;
    enemies += director.enemies->openGobj.size();
  }
  record.Report(state, kTagNames);
  state.counters["enemies"] = double(enemies) / double(state.iterations());
  state.counters["restarts"] = double(director.restarts - restarts);
  state.counters["passes"] = double(director.passes - passes);
  state.counters["level"] = double(game::LevelManager::Instance()->Level);
  bench::UnloadGameScene();
  if (director.passes == passes) state.SkipWithError("no level was passed: the goals are not the game's");
}
BENCHMARK(BM_FrameLevel10)->Name("frame_level10")->Unit(benchmark::kMicrosecond)->Iterations(kFrames);

}  // namespace
