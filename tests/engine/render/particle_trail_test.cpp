// What moves each frame before it is drawn: particles out of an emitter, points of a trail.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"

namespace {

// Steps particle systems and trails by hand with chosen time steps, so that counts, ages and
// distances can be worked out in advance. A system lets particles out only after Play, and Stop
// ends the emission while those already out live on until their time is up. A trail needs Sample
// after each move of its object; that call both ages the old points and records the new position.
TEST(ParticleSimulation, EmitsAtItsRateBurstsOnPlayAndAgesParticlesOut) {
  engine::Scene scene("Particles");
  engine::SceneObject* exhaust = scene.CreateObject("exhaust");
  exhaust->transform()->SetPosition({2, 3, 0});
  auto* ps = exhaust->AddComponent<engine::ParticleSystem>();
  ps->emissionRate = 30;
  ps->startLifetime = 0.5f;
  ps->burst = 5;
  ps->maxParticles = 100;
  ps->Simulate(0.1f);
  EXPECT_TRUE(ps->particles().empty()) << "not playing: nothing comes out";
  ps->Play();
  ps->Simulate(0.1f);  // the burst, then three by rate
  // 5 from the burst plus 30 × 0.1 = 3 by rate.
  EXPECT_EQ(ps->particles().size(), 8u);
  EXPECT_NEAR(ps->particles()[0].position.x, 2, 1e-4f);
  ps->Stop();
  // Twenty steps of 0.05 make one second, twice the lifetime of 0.5.
  for (int i = 0; i < 20; ++i) ps->Simulate(0.05f);
  EXPECT_TRUE(ps->particles().empty()) << "every particle has outlived its life";
  ps->maxParticles = 4;
  ps->Play();
  // Burst and rate together ask for far more than four particles, so the count is held by
  // maxParticles.
  ps->Simulate(1);
  EXPECT_EQ(ps->particles().size(), 4u);
  ps->Clear();
  EXPECT_TRUE(ps->particles().empty());
}

TEST(ParticleSimulation, ASphereBurstsEveryWayIn3DAndSpreadsOutUntilItIsGone) {
  engine::Scene scene("Particles");
  engine::SceneObject* boom = scene.CreateObject("boom");
  boom->transform()->SetPosition({4, 1, -2});
  auto* ps = boom->AddComponent<engine::ParticleSystem>();
  ps->shape = engine::ParticleSystem::Shape::Sphere;
  ps->emissionRate = 0;
  ps->burst = 200;
  ps->maxParticles = 200;
  ps->startSpeed = 5;
  ps->startLifetime = 1;
  ps->Play();
  ps->Simulate(0);
  ASSERT_EQ(ps->particles().size(), 200u);
  auto spread = [&] {
    float mean = 0;
    for (const auto& p : ps->particles()) mean += glm::length(p.position - engine::Vec3(4, 1, -2));
    return mean / float(ps->particles().size());
  };
  ps->Simulate(0.2f);
  const float early = spread();
  EXPECT_GT(early, 0.5f);
  engine::Vec3 mean(0), reach(0);
  for (const auto& p : ps->particles()) {
    const engine::Vec3 way = glm::normalize(p.velocity);
    mean += way;
    reach = glm::max(reach, glm::abs(way));
  }
  // Unit directions spread evenly cancel out, so their mean is close to zero; one that leaned to a
  // side would be longer. The mean alone would also pass for a flat ring, hence the check of each
  // axis.
  mean /= 200.f;
  EXPECT_LT(glm::length(mean), 0.2f) << "no side favoured";
  EXPECT_GT(std::min({reach.x, reach.y, reach.z}), 0.9f) << "out along every axis, up and down too";
  ps->Simulate(0.2f);
  // The time in flight has doubled from 0.2 to 0.4, so the distance should about double; 1.5
  // leaves room.
  EXPECT_GT(spread(), early * 1.5f) << "it swells";
  for (int i = 0; i < 10; ++i) ps->Simulate(0.1f);
  EXPECT_TRUE(ps->particles().empty()) << "and is gone within its longest life";
}

TEST(TrailSampling, AddsPointsAsTheObjectMovesAndDropsThemWhenOld) {
  engine::Scene scene("Trail");
  engine::SceneObject* car = scene.CreateObject("car");
  auto* trail = car->AddComponent<engine::TrailRenderer>();
  trail->time = 0.3f;
  trail->minVertexDistance = 0.1f;
  // Steps of 0.2 exceed the minimum distance of 0.1, so each adds a point, and the oldest is only
  // 0.2 seconds old at the end, under the limit of 0.3.
  for (int i = 0; i < 5; ++i) {
    car->transform()->SetPosition({float(i) * 0.2f, 0, 0});
    trail->Sample(0.05f);
  }
  EXPECT_EQ(trail->pointCount(), 5);
  EXPECT_FLOAT_EQ(trail->point(0).position.x, 0.8f);  // newest first
  car->transform()->SetPosition({0.82f, 0, 0});
  trail->Sample(0.05f);
  EXPECT_EQ(trail->pointCount(), 5) << "a small move drags the head instead of adding a point";
  EXPECT_FLOAT_EQ(trail->point(0).position.x, 0.82f);
  // The first point reaches an age of 0.45 here, past the limit of 0.3.
  for (int i = 0; i < 4; ++i) trail->Sample(0.05f);
  EXPECT_LT(trail->pointCount(), 5) << "points older than the trail's time are gone";
  trail->Clear();
  EXPECT_EQ(trail->pointCount(), 0);
  // The tiny time step keeps the points young, so the cap on their number is what limits the
  // trail.
  for (int i = 0; i < engine::TrailRenderer::kMaxPoints + 10; ++i) {
    car->transform()->SetPosition({float(i), 0, 0});
    trail->Sample(0.001f);
  }
  EXPECT_EQ(trail->pointCount(), engine::TrailRenderer::kMaxPoints);
}

}  // namespace
