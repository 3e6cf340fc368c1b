// N enemy cars chasing the player: the whole game scene against raw Box2D stepping the same bodies
// with the same forces and turning, to see what the engine adds over the physics it wraps. Each
// reports the wall time of a frame, the time of one b2World::Step (Box2D's own profile: in all,
// and its contact update, solver, broadphase and time-of-impact parts), the contacts alive, the
// share of the frame spent in the step, and the allocations per frame, all over the measured frames
// only. Inside b2World::Step the game and the raw loop do the same work (callgrind with
// --toggle-collect on the step counts about the same instructions per step on either side): the
// pack's contacts are broadphase pairs whose shapes do not touch during the run, so the game's
// contact listener is never called. Box2D's blocks fill as many memory pages on either side.
// Where the game's step still takes longer, at 3,000 cars, it is memory: the step then walks more
// bodies, fixtures, contacts and tree nodes than the core's cache holds, and the game's pass over
// as many scene objects between two steps pushes them further out, towards main memory. How far
// depends on what else fills the machine's shared cache: with it quiet the two steps cost about
// the same, and the game's falls behind as other programs load it.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "bench/bench_scene.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/virtual_joystick.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d_world.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/platform/headless_platform.h"
#include "game/flow/game_manager.h"
#include "game/player/ability.h"
#include "game/player/car_weapon.h"
#include "game/scene/tuning.h"
#include "game/world/enemy_refresh.h"
#include "tools/alloc_counter/alloc_counter.h"

namespace {

constexpr int kFrames = 300;  // 5 s: the pack closes in on the car but has not reached it

using Clock = std::chrono::steady_clock;

// What the measured frames of all iterations cost.
struct StretchCost {
  Clock::duration wall{0};
  double stepMilliseconds = 0;  // inside b2World::Step, as Box2D's profile times it
  double collideMs = 0, solveMs = 0, toiMs = 0, broadphaseMs = 0;
  uint64_t frames = 0, steps = 0, allocs = 0, contacts = 0;

  void AddStep(const b2World& world) {
    const b2Profile& p = world.GetProfile();
    contacts += uint64_t(world.GetContactCount());
    stepMilliseconds += double(p.step);
    collideMs += double(p.collide);
    solveMs += double(p.solve);
    toiMs += double(p.solveTOI);
    broadphaseMs += double(p.broadphase);
  }

  void Report(benchmark::State& state) const {
    const double wallUs = std::chrono::duration<double, std::micro>(wall).count();
    state.counters["frame_us"] = wallUs / double(frames);
    state.counters["step_us"] = 1000 * stepMilliseconds / double(steps);
    state.counters["collide_us"] = 1000 * collideMs / double(steps);
    state.counters["solve_us"] = 1000 * solveMs / double(steps);
    state.counters["toi_us"] = 1000 * toiMs / double(steps);
    state.counters["broadphase_us"] = 1000 * broadphaseMs / double(steps);
    state.counters["contacts"] = double(contacts) / double(steps);
    state.counters["step_share"] = 1000 * stepMilliseconds / wallUs;
    state.counters["allocs"] = double(allocs) / double(frames);
  }
};

// Counts fixed steps: its FixedUpdate runs once before each.
struct StepProbe : engine::Component {
  uint64_t steps = 0;
  void FixedUpdate() override { ++steps; }
};

// Runs `frames` frames of the active scene one by one, adding what they cost to `cost`. At 60
// frames a second a frame holds at most one 0.02 s step, so the profile after it has that step.
void RunMeasuredFrames(int frames, StretchCost& cost, benchmark::State& state) {
  engine::Scene* scene = engine::Engine::Instance().activeScene();
  StepProbe* probe = scene->CreateObject("StepProbe")->AddComponent<StepProbe>();
  const b2World& world = scene->GetSystem<engine::Physics2DWorld>()->world();
  engine::HeadlessPlatform::Step(1);  // the probe starts
  const uint64_t allocsBefore = tools::AllocationCount();
  const Clock::time_point start = Clock::now();
  state.ResumeTiming();
  for (int i = 0; i < frames; ++i) {
    const uint64_t before = probe->steps;
    engine::HeadlessPlatform::Step(1);
    if (probe->steps - before > 1) state.SkipWithError("a frame held more than one fixed step");
    if (probe->steps != before) cost.AddStep(world);
  }
  state.PauseTiming();
  cost.wall += Clock::now() - start;
  cost.allocs += tools::AllocationCount() - allocsBefore;
  cost.frames += uint64_t(frames);
  cost.steps += probe->steps - 1;
}

// A band behind the car, so the pack chases without catching up during the run.
b2Vec2 StartOf(int i, int n) {
  int columns = int(std::ceil(std::sqrt(double(n) * 2)));
  int row = i / columns, col = i % columns;
  float spacing = 80.f / float(columns);
  return {-40.f + spacing * (float(col) + 0.5f), -30.f - spacing * float(row)};
}

void BM_StressEnemies(benchmark::State& state) {
  const int n = int(state.range(0));
  StretchCost cost;
  for (auto _ : state) {
    state.PauseTiming();
    bench::LoadGameSceneOnLevel(10, 5);
    bench::StartRun();
    game::GameManager* gm = game::GameManager::Instance();
    auto* spawner = engine::Engine::Instance().activeScene()->FindObjectOfType<game::EnemyRefresh>();
    for (int i = 0; i < n; ++i) {
      b2Vec2 at = StartOf(i, n);
      spawner->RefreEnemy("Enemy", {at.x, at.y, 0});
    }
    gm->Joystick->SetDirection({0, 1});
    // Armed, so the spawner's own first chasers cannot end the run early.
    game::Ability::AddAbility<game::CarWeapon>(gm->player, 10);
    RunMeasuredFrames(kFrames, cost, state);
    state.counters["enemies_left"] = double(spawner->openGobj.size());
    state.counters["running"] = double(gm->isStart);
    bench::UnloadGameScene();
    state.ResumeTiming();
  }
  cost.Report(state);
}

void BM_StressRawBox2D(benchmark::State& state) {
  const int n = int(state.range(0));
  StretchCost cost;
  for (auto _ : state) {
    state.PauseTiming();
    b2World world({0, 0});
    b2PolygonShape box;
    box.SetAsBox(game::tuning::kEnemySize.x / 2, game::tuning::kEnemySize.y / 2);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = game::tuning::kEnemyMass / (game::tuning::kEnemySize.x * game::tuning::kEnemySize.y);
    fixture.friction = 0.4f;
    std::vector<b2Body*> bodies;
    std::vector<float> headings(size_t(n), 0.f);
    for (int i = 0; i < n; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = StartOf(i, n);
      def.linearDamping = game::tuning::kEnemyLinearDrag;
      def.angularDamping = game::tuning::kEnemyAngularDrag;
      def.gravityScale = 0;
      b2Body* body = world.CreateBody(&def);
      body->CreateFixture(&fixture);
      bodies.push_back(body);
    }
    const uint64_t allocsBefore = tools::AllocationCount();
    const Clock::time_point start = Clock::now();
    state.ResumeTiming();
    double accumulator = 0, time = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
      const float dt = 1.f / 60.f;
      time += dt;
      accumulator += dt;
      while (accumulator >= 0.02) {
        accumulator -= 0.02;
        for (int i = 0; i < n; ++i) {
          b2Body* b = bodies[size_t(i)];
          b->SetTransform(b->GetPosition(), headings[size_t(i)]);  // the frame's turn reaches the body
          b->ApplyForceToCenter(b->GetWorldVector({0, game::tuning::kEnemyForce}), true);
        }
        world.Step(0.02f, 8, 3);
        cost.AddStep(world);
        ++cost.steps;
      }
      // The frame's turn towards the car, which drives straight up.
      b2Vec2 target{0, float(3.75 * time)};
      for (int i = 0; i < n; ++i) {
        b2Vec2 d = target - bodies[size_t(i)]->GetPosition();
        float want = std::atan2(d.y, d.x) - b2_pi / 2;
        float& h = headings[size_t(i)];
        h += std::remainder(want - h, 2 * b2_pi) * std::min(1.f, game::tuning::kEnemyTurn * dt);
      }
    }
    state.PauseTiming();
    cost.wall += Clock::now() - start;
    cost.allocs += tools::AllocationCount() - allocsBefore;
    cost.frames += kFrames;
    benchmark::DoNotOptimize(bodies.back()->GetPosition());
    state.ResumeTiming();
  }
  cost.Report(state);
}

// The engine alone: the same N bodies as scene objects with a component that does exactly the raw
// loop's turn and push, so the difference to raw Box2D is what the engine's frame, components and
// pose sync cost. It hands the body its angle as the game's enemies do (SetHeading): the raw loop
// never reads an angle back out of a rotation either.
struct RawChaser : engine::Component {
  engine::Rigidbody2D* body = nullptr;
  float heading = 0;
  void Awake() override { body = GetComponent<engine::Rigidbody2D>(); }
  void FixedUpdate() override { body->AddRelativeForce({0, game::tuning::kEnemyForce}); }
  void Update() override {
    float dt = engine::Time::deltaTime();
    engine::Vec3 p = transform()->position();
    b2Vec2 d{-p.x, float(3.75 * engine::Time::timeAsDouble()) - p.y};
    float want = std::atan2(d.y, d.x) - b2_pi / 2;
    heading += std::remainder(want - heading, 2 * b2_pi) * std::min(1.f, game::tuning::kEnemyTurn * dt);
    body->SetHeading(heading);
  }
};

void BM_StressEngine(benchmark::State& state) {
  const int n = int(state.range(0));
  auto& eng = engine::Engine::Instance();
  StretchCost cost;
  for (auto _ : state) {
    state.PauseTiming();
    eng.RegisterScene(102, "StressEngine", [n](engine::Scene& s) {
      for (int i = 0; i < n; ++i) {
        b2Vec2 at = StartOf(i, n);
        engine::SceneObject* o = s.CreateObject("Chaser");
        o->transform()->SetPosition({at.x, at.y, 0});
        o->AddComponent<engine::Rigidbody2D>(engine::RigidbodyDef{.mass = game::tuning::kEnemyMass,
                                                                  .linearDrag = game::tuning::kEnemyLinearDrag,
                                                                  .angularDrag = game::tuning::kEnemyAngularDrag});
        o->AddComponent<engine::BoxCollider2D>(game::tuning::kEnemySize);
        o->AddComponent<RawChaser>();
      }
    });
    eng.LoadScene(102);
    engine::HeadlessPlatform::Step(1);
    RunMeasuredFrames(kFrames, cost, state);
    eng.Shutdown();
    state.ResumeTiming();
  }
  cost.Report(state);
}

}  // namespace

// Repeated, so that with random interleaving (./scripts/bench) the game's and the raw loop's
// repetitions take turns through the session; the program's main prints the ratios at the end.
void StressArgs(benchmark::internal::Benchmark* b) {
  b->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(7);
}
BENCHMARK(BM_StressEngine)->Name("stress_engine")->Apply(StressArgs);
BENCHMARK(BM_StressEnemies)->Name("stress_enemies")->Apply(StressArgs);
BENCHMARK(BM_StressRawBox2D)->Name("stress_raw_box2d")->Apply(StressArgs);
