// The 3D pass as gathered before any GL: which frames need a depth buffer, where meshes are
// placed, how a trail is laid on the ground, and which light shines.
#include "engine/render/mesh_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/render/directional_light.h"
#include "engine/render/mesh_renderer3d.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "tests/engine/core/hook_recorder.h"

namespace {

using engine::Vec3;

// Checks what a MeshPass gathers from scene components on the CPU: mesh draws with their matrices,
// blended triangles for trails and particles, and the one light of the frame. Each test sets up
// its objects inside Load, hands the components to the fixture's pass, then reads back draws(),
// blendedVertices(), light() or needsDepth(). What is added piles up in the pass until Clear
// empties it for the next frame. Renderers point at the fixture's box, which therefore has to
// outlive their use in the test body.
class MeshPassTest : public engine_test::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    box.AddBox(Vec3(0), Vec3(1), engine::Color::White());
  }
  engine::MeshPass pass;
  engine::Mesh3D box;
};

TEST_F(MeshPassTest, OnlyAFrameWithSomething3DNeedsADepthBuffer) {
  engine::MeshRenderer3D *withMesh = nullptr, *empty = nullptr;
  engine::TrailRenderer* trail = nullptr;
  Load([&](engine::Scene& s) {
    withMesh = s.CreateObject("a")->AddComponent<engine::MeshRenderer3D>();
    withMesh->mesh = &box;
    empty = s.CreateObject("b")->AddComponent<engine::MeshRenderer3D>();  // no mesh yet
    trail = s.CreateObject("c")->AddComponent<engine::TrailRenderer>();
  });
  EXPECT_FALSE(pass.needsDepth());
  pass.AddMesh(*empty);
  EXPECT_FALSE(pass.needsDepth()) << "a renderer without a mesh draws nothing";
  pass.AddMesh(*withMesh);
  EXPECT_TRUE(pass.needsDepth());
  // Without this Clear the mesh added above would keep needsDepth() true and hide what the trail
  // contributes.
  pass.Clear();
  EXPECT_FALSE(pass.needsDepth());

  // A trail alone is 3D too, once it has two points apart.
  trail->Sample(0.1f);
  // One sample gives one point and so no segment; a trail with nothing to draw must not ask for a
  // depth buffer.
  pass.AddTrail(*trail);
  EXPECT_FALSE(pass.needsDepth());
  // One unit away from the first point, so the next sample yields a segment with some length.
  trail->transform()->SetPosition({0, 0, 1});
  trail->Sample(0.1f);
  pass.AddTrail(*trail);
  EXPECT_TRUE(pass.needsDepth());
}

TEST_F(MeshPassTest, AMeshIsPlacedWhereItsTransformChainPutsIt) {
  engine::MeshRenderer3D* model = nullptr;
  Load([&](engine::Scene& s) {
    engine::SceneObject* parent = s.CreateObject("Building");
    // The parent moves, turns and scales at once, so a matrix built in the wrong order would put
    // the corners elsewhere.
    parent->transform()->SetPositionAndRotation({10, 0, -4}, engine::Euler(0, 90, 0));
    parent->transform()->SetLocalScale({2, 2, 2});
    engine::SceneObject* child = s.CreateObject("Model", parent);
    child->transform()->SetLocalPosition({1, 3, 0});
    child->transform()->SetLocalScale({4, 1, 0.5f});
    model = child->AddComponent<engine::MeshRenderer3D>();
    model->mesh = &box;
    model->tint = {0.2f, 0.4f, 0.6f, 1};
  });
  pass.AddMesh(*model);
  ASSERT_EQ(pass.draws().size(), 1u);
  const engine::MeshDraw& d = pass.draws()[0];
  EXPECT_EQ(d.mesh, &box);
  EXPECT_EQ(d.tint, model->tint);
  const engine::Transform* t = model->transform();
  for (Vec3 corner : {Vec3(0.5f, 0.5f, 0.5f), Vec3(-0.5f, 0.5f, -0.5f), Vec3(0)}) {
    const Vec3 placed = Vec3(d.model * glm::vec4(corner, 1));
    // Worked out without the matrix: scale, then shift, then through the parent. Corner (0.5, 0.5,
    // 0.5) becomes (2, 0.5, 0.25) by the scale and (3, 3.5, 0.25) by the shift, before the parent
    // places it.
    const Vec3 expected = t->parent()->TransformPoint(t->localPosition() + corner * t->localScale());
    EXPECT_NEAR(glm::length(placed - expected), 0, 1e-4f);
  }
}

TEST_F(MeshPassTest, ATrailLiesFlatAcrossTheWayItWentAndFadesWithAge) {
  engine::TrailRenderer* trail = nullptr;
  Load([&](engine::Scene& s) {
    trail = s.CreateObject("skid")->AddComponent<engine::TrailRenderer>();
    trail->width = 0.4f;
    trail->time = 2;
    trail->color = {0, 0, 0, 0.8f};
  });
  trail->transform()->SetPosition({5, 0.02f, 0});
  // A step of zero lays the first point without ageing anything, so the one second below is its
  // exact age.
  trail->Sample(0);
  trail->transform()->SetPosition({5, 0.02f, 3});
  trail->Sample(1);  // the first point is now a second old, half its life
  pass.AddTrail(*trail);
  const auto& v = pass.blendedVertices();
  ASSERT_EQ(v.size(), 6u);  // one segment, two triangles
  for (const engine::MeshVertex& p : v) {
    EXPECT_FLOAT_EQ(p.y, 0.02f);
    EXPECT_NEAR(std::abs(p.x - 5), 0.2f, 1e-5f);  // half the width either side of the way
    EXPECT_FLOAT_EQ(p.ny, 1);
    // The points lie at z 0 and z 3, so 1.5 tells them apart: the old end has alpha 0.8 × (1 -
    // 1/2) = 0.4, the fresh end the full 0.8.
    const float age = p.z < 1.5f ? 1.f : 0.f;
    EXPECT_NEAR(p.a, 0.8f * (1 - age / 2), 1e-5f) << "at z " << p.z;
  }
}

TEST_F(MeshPassTest, AParticleIsAnUnlitDiscFacingTheCameraThatGrowsAndFadesWithAge) {
  engine::ParticleSystem* burst = nullptr;
  Load([&](engine::Scene& s) {
    burst = s.CreateObject("burst")->AddComponent<engine::ParticleSystem>();
    burst->shape = engine::ParticleSystem::Shape::Sphere;
    // With no speed the particle stays at the emitter, so distances can be measured from (0, 2,
    // 10).
    burst->startSpeed = 0;
    burst->startSize = 1;
    burst->endSize = 3;
    burst->startColor = {1, 0.8f, 0.2f, 1};
    burst->endColor = {0.2f, 0.2f, 0.2f, 0};
    burst->burst = 1;
    burst->emissionRate = 0;
  });
  burst->transform()->SetPosition({0, 2, 10});
  burst->Play();
  // Lets the burst out at age zero; its life can then be read and exactly half of it simulated.
  burst->Simulate(0);
  ASSERT_EQ(burst->particles().size(), 1u);
  const float life = burst->particles()[0].life;
  burst->Simulate(life / 2);
  // The camera looks along +x: its right is -z, its up is y; the disc stands in that plane.
  pass.AddParticles(*burst, {0, 0, -1}, {0, 1, 0});
  const auto& v = pass.blendedVertices();
  ASSERT_FALSE(v.empty());
  ASSERT_EQ(v.size() % 3, 0u);
  float reach = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    const engine::MeshVertex& p = v[i];
    EXPECT_FLOAT_EQ(p.x, 0) << "flat across the view";
    // A normal of zero length is how a vertex says that light does not apply to it.
    EXPECT_EQ(p.nx * p.nx + p.ny * p.ny + p.nz * p.nz, 0) << "unlit";
    reach = std::max(reach, std::hypot(p.y - 2, p.z - 10));
    // The disc is a set of triangles whose first vertex is the centre and whose other two lie on
    // the rim. Halfway through life the centre has alpha 0.5 and red (1 + 0.2) / 2 = 0.6.
    if (i % 3 == 0) {
      EXPECT_NEAR(p.a, 0.5f, 1e-4f) << "half its life: half faded";
      EXPECT_NEAR(p.r, 0.6f, 1e-4f);
    } else {
      EXPECT_EQ(p.a, 0) << "soft at the rim";
    }
  }
  // The size is a diameter: halfway from 1 to 3 is 2, which reaches 1 from the centre.
  EXPECT_NEAR(reach, 1, 1e-4f) << "halfway from 1 to 3 across";
  EXPECT_TRUE(pass.needsDepth());
}

TEST_F(MeshPassTest, TheFirstLightOfTheFrameShinesElseTheDefaultSun) {
  engine::DirectionalLight *down = nullptr, *other = nullptr;
  Load([&](engine::Scene& s) {
    engine::SceneObject* a = s.CreateObject("Sun");
    a->transform()->SetRotation(engine::Euler(90, 0, 0));  // forward turned to point straight down
    down = a->AddComponent<engine::DirectionalLight>();
    down->intensity = 0.5f;
    other = s.CreateObject("Other")->AddComponent<engine::DirectionalLight>();
  });
  EXPECT_EQ(pass.light().towardsLight, engine::MeshPass::DefaultLight().towardsLight);
  pass.SetLight(*down);
  // The second light must change nothing; it is left unturned, so its direction would show if it
  // replaced the first.
  pass.SetLight(*other);
  // The pass keeps the direction to the light, the opposite of the way it shines: a light pointing
  // down gives straight up.
  EXPECT_NEAR(glm::length(pass.light().towardsLight - Vec3(0, 1, 0)), 0, 1e-5f);
  EXPECT_NEAR(pass.light().color.x, down->color.r * 0.5f, 1e-6f);
  pass.Clear();
  EXPECT_EQ(pass.light().towardsLight, engine::MeshPass::DefaultLight().towardsLight);
}

}  // namespace
