// The 3D world: bodies fall and land, forces act for one step, explosions push with a linear
// fall-off, contacts begin once and reach both sides after the step, spheres find what they touch.
#include "engine/physics3d/physics3d_world.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics3d/collider3d.h"
#include "engine/physics3d/collision3d.h"
#include "engine/physics3d/rigidbody3d.h"
#include "engine/platform/headless_platform.h"

namespace physics3d_test {
namespace {

using namespace engine;

// The hook runs inside FixedUpdate, after the count has gone up, which lets a test apply a force
// on every step. It is empty until a test sets it after Load.
struct StepCounter : Component {
  int steps = 0;
  std::function<void()> each;
  void FixedUpdate() override {
    ++steps;
    if (each) each();
  }
};

// Keeps the other side's tag for each contact begun, so the length of the list is also the number
// of contacts heard.
struct HitLog : Component, CollisionListener3D {
  std::vector<std::string> tags;
  bool poseWrittenBack = true;
  void OnCollisionEnter(const Collision3D& c) override {
    tags.push_back(c.gameObject->tag);
    if (auto* rb = GetComponent<Rigidbody3D>()) {
      const btVector3 p = rb->body()->getWorldTransform().getOrigin();
      // One mismatch in height leaves the flag false for good, since later callbacks can only keep
      // or clear it. An object without a Rigidbody3D never changes it.
      poseWrittenBack = poseWrittenBack && std::abs(float(p.y()) - transform()->position().y) < 1e-4f;
    }
  }
};

class Physics3DTest : public ::testing::Test {
 protected:
  void TearDown() override { Engine::Instance().Shutdown(); }

  // The clock is created before the test's own objects, and each Load replaces it, so a pointer or
  // hook taken from an earlier scene must not be used again. Build is captured by copy because the
  // registered function can be called after Load's own argument is gone.
  void Load(std::function<void(Scene&)> build) {
    Engine::Instance().RegisterScene(40, "Physics3D", [this, build](Scene& s) {
      clock = s.CreateObject("clock")->AddComponent<StepCounter>();
      build(s);
    });
    Engine::Instance().LoadScene(40);
  }
  // Counts fixed steps rather than frames, because a frame need not contain exactly one. Load must
  // have run first, as the clock is null until then.
  void RunFixedSteps(int n) {
    const int target = clock->steps + n;
    while (clock->steps < target) HeadlessPlatform::Step(1);
  }
  static SceneObject* Body(Scene& s, const char* name, Vec3 at, Rigidbody3DDef def = {}, Vec3 size = Vec3(1)) {
    SceneObject* o = s.CreateObject(name);
    o->transform()->SetPosition(at);
    o->AddComponent<Rigidbody3D>(def);
    o->AddComponent<BoxCollider3D>(size);
    return o;
  }
  // Without a Rigidbody3D the block is standing geometry: it stays put, and a ray told to look
  // past bodies still hits it.
  static SceneObject* Block(Scene& s, const char* name, Vec3 at, Vec3 size) {
    SceneObject* o = s.CreateObject(name);
    o->transform()->SetPosition(at);
    o->AddComponent<BoxCollider3D>(size);
    return o;
  }

  StepCounter* clock = nullptr;
};

TEST_F(Physics3DTest, HelloABoxFallsAndComesToRestOnTheGround) {
  SceneObject* box = nullptr;
  Load([&](Scene& s) {
    Block(s, "ground", {0, -0.5f, 0}, {20, 1, 20});
    box = Body(s, "box", {0, 3, 0});
  });
  // Three seconds at 0.02 s a step, enough to fall 2.5 m and settle. The ground's top is at y = 0,
  // so a unit box rests with its centre at 0.5.
  RunFixedSteps(150);
  EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.05f);
  EXPECT_NEAR(box->GetComponent<Rigidbody3D>()->velocity().y, 0, 0.05f);
}

TEST_F(Physics3DTest, AForceActsForOneStepAndAnImpulseAtOnce) {
  Rigidbody3D* pushed = nullptr;
  Rigidbody3D* kicked = nullptr;
  Load([&](Scene& s) {
    pushed = Body(s, "pushed", {0, 0, 0}, {.mass = 2, .useGravity = false})->GetComponent<Rigidbody3D>();
    kicked = Body(s, "kicked", {10, 0, 0}, {.mass = 2, .useGravity = false})->GetComponent<Rigidbody3D>();
  });
  bool first = true;
  // The force is added in the first step only, so any gain in speed after that would come from a
  // force that was not cleared.
  clock->each = [&] {
    if (first) pushed->AddForce({0, 0, 100});
    first = false;
  };
  kicked->AddForce({0, 0, 4}, ForceMode::Impulse);
  // An impulse of 4 on a mass of 2 gives 2 m/s.
  EXPECT_NEAR(kicked->velocity().z, 2, 1e-5f);  // before any step
  RunFixedSteps(1);
  // 100 / 2 is 50 m/s², and over one step of 0.02 s that makes 1 m/s.
  EXPECT_NEAR(pushed->velocity().z, 100.f / 2 * 0.02f, 1e-4f);
  RunFixedSteps(5);
  EXPECT_NEAR(pushed->velocity().z, 1.f, 1e-4f);  // no force left over from the first step
}

// The push shrinks with distance as 1 - distance / radius, so at 5 m of 10 a force of 10 becomes
// 5, and with mass 1 the impulse equals the velocity.
struct ExplosionCase {
  const char* name;
  Vec3 bodyAt;
  float radius, upwards;
  Vec3 expectedVelocity;  // force 10 at the origin, mass 1, impulse
};

TEST_F(Physics3DTest, ExplosionsFallOffLinearlyAndTheModifierLiftsFromBelow) {
  const ExplosionCase cases[] = {
      {"half way out", {5, 0, 0}, 10, 0, {5, 0, 0}},
      {"at the edge", {10, 0, 0}, 10, 0, {0, 0, 0}},
      {"beyond the radius", {12, 0, 0}, 10, 0, {0, 0, 0}},
      // Lowering the centre by 5 tilts the push 45 degrees up; the fall-off still uses 5 m.
      {"lifted", {5, 0, 0}, 10, 5, {5 * 0.70710678f, 5 * 0.70710678f, 0}},
  };
  for (const ExplosionCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rigidbody3D* body = nullptr;
    Load([&](Scene& s) { body = Body(s, "body", c.bodyAt, {.useGravity = false})->GetComponent<Rigidbody3D>(); });
    // An impulse changes the velocity at once, so the result is read without running a step.
    body->AddExplosionForce(10, {0, 0, 0}, c.radius, c.upwards, ForceMode::Impulse);
    const Vec3 v = body->velocity();
    EXPECT_NEAR(v.x, c.expectedVelocity.x, 1e-4f);
    EXPECT_NEAR(v.y, c.expectedVelocity.y, 1e-4f);
    EXPECT_NEAR(v.z, c.expectedVelocity.z, 1e-4f);
  }
}

TEST_F(Physics3DTest, ACentreOfMassMovesWhereForcesActNotWhereTheObjectStands) {
  SceneObject* box = nullptr;
  Load([&](Scene& s) { box = Body(s, "box", {1, 2, 3}, {.useGravity = false}); });
  auto* body = box->GetComponent<Rigidbody3D>();
  // The centre is given relative to the object: 0.4 below an object at y = 2 is 1.6 in the world.
  // Gravity is off, so any change in the object's height could only come from the shift.
  body->SetCenterOfMass({0, -0.4f, 0});
  RunFixedSteps(3);
  const Vec3 p = box->transform()->position();
  EXPECT_NEAR(p.y, 2, 1e-4f);  // the object did not jump by the shift
  EXPECT_NEAR(body->worldCenterOfMass().y, 1.6f, 1e-4f);
}

TEST_F(Physics3DTest, ContactsBeginOnceReachBothSidesAfterTheStepWithTheOtherTag) {
  SceneObject* car = nullptr;
  SceneObject* wall = nullptr;
  Load([&](Scene& s) {
    car = Body(s, "car", {0, 0, 0}, {.useGravity = false});
    car->tag = "Player";
    car->AddComponent<HitLog>();
    wall = Block(s, "wall", {0, 0, 3}, {4, 4, 1});
    wall->tag = "parked_car";
    wall->AddComponent<HitLog>();
  });
  auto* body = car->GetComponent<Rigidbody3D>();
  body->SetVelocity({0, 0, 5});
  clock->each = [body] { body->AddForce({0, 0, 20}); };  // keeps it pressed against the wall
  // The car's front at 0.5 reaches the wall's face at 2.5 within 20 steps, and the remaining 70 or
  // so hold the contact. A contact that began again while held would add a second tag.
  RunFixedSteps(90);
  EXPECT_EQ(car->GetComponent<HitLog>()->tags, std::vector<std::string>{"parked_car"});
  EXPECT_EQ(wall->GetComponent<HitLog>()->tags, std::vector<std::string>{"Player"});
  EXPECT_TRUE(car->GetComponent<HitLog>()->poseWrittenBack);
}

TEST_F(Physics3DTest, OverlapSphereFindsWhatItTouchesAndOnlyEnabledColliders) {
  Collider3D *near = nullptr, *far = nullptr, *off = nullptr, *turned = nullptr;
  Load([&](Scene& s) {
    near = Block(s, "near", {2, 0, 0}, {1, 1, 1})->GetComponent<Collider3D>();  // face at 1.5
    far = Block(s, "far", {4, 0, 0}, {1, 1, 1})->GetComponent<Collider3D>();    // face at 3.5
    // Its near face is at z = 1.5, inside the 2.2 m sphere, so only being disabled keeps it out of
    // the result.
    off = Block(s, "off", {0, 0, 2}, {1, 1, 1})->GetComponent<Collider3D>();
    off->SetEnabled(false);
    // Turned a quarter about y, a long box reaches along z: from z = -8 to -2, within reach. Unturned
    // it would lie across x at z = -5 and be out of reach.
    SceneObject* t = Block(s, "turned", {0, 0, -5}, {6, 1, 1});
    t->transform()->SetRotation(Euler(0, 90, 0));
    turned = t->GetComponent<Collider3D>();
  });
  std::vector<Collider3D*> found;
  // No fixed step is run before the query, so the turn given after the collider was added must
  // already count.
  Engine::Instance().activeScene()->GetSystem<Physics3DWorld>()->OverlapSphere({0, 0, 0}, 2.2f, found);
  // Vectors compare in order, so this also expects the colliders in the order they were created.
  EXPECT_EQ(found, (std::vector<Collider3D*>{near, turned}));
  EXPECT_NE(far, nullptr);
}

TEST_F(Physics3DTest, ARayStopsAtTheFirstSurfaceItMeetsAndCanLookPastBodies) {
  Collider3D *wall = nullptr, *behind = nullptr, *car = nullptr;
  Load([&](Scene& s) {
    wall = Block(s, "wall", {0, 0, 5}, {4, 4, 1})->GetComponent<Collider3D>();  // near face at z = 4.5
    behind = Block(s, "behind", {0, 0, 9}, {4, 4, 1})->GetComponent<Collider3D>();
    car = Body(s, "car", {0, 0, 2}, {.useGravity = false})->GetComponent<Collider3D>();  // faces at 1.5, 2.5
  });
  Physics3DWorld* world = Engine::Instance().activeScene()->GetSystem<Physics3DWorld>();
  RaycastHit3D hit;
  // The two vectors are the ray's start and end points, not a start and a direction.
  ASSERT_TRUE(world->Raycast({0, 0, 0}, {0, 0, 10}, hit));
  EXPECT_EQ(hit.collider, car);
  EXPECT_NEAR(hit.point.z, 1.5f, 1e-3f);
  // The last argument makes the ray skip colliders that belong to a Rigidbody3D, so it passes
  // through the car and stops at the wall, not at the block behind it.
  ASSERT_TRUE(world->Raycast({0, 0, 0}, {0, 0, 10}, hit, true)) << "standing geometry only";
  EXPECT_EQ(hit.collider, wall);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
  // The fraction is measured along the whole ray: 4.5 of 10 metres.
  EXPECT_NEAR(hit.fraction, 0.45f, 1e-3f);
  EXPECT_FALSE(world->Raycast({0, 0, 0}, {0, 0, 4}, hit, true)) << "ends short of the wall";
  // At x = 3 the ray is clear of the wall and the block behind, which reach to x = 2, and of the
  // car, which reaches to 0.5.
  EXPECT_FALSE(world->Raycast({3, 0, 0}, {3, 0, 10}, hit)) << "passes beside everything";
  EXPECT_NE(behind, nullptr);
}

}  // namespace
}  // namespace physics3d_test
