// Rigid bodies: forces in the body's frame, drag, mass from colliders, and the pose kept in step
// with the transform both ways.
#include <cmath>
#include <functional>
#include <string_view>

#include "tests/engine/physics2d/physics2d_fixture.h"

namespace physics2d_test {
namespace {

using Physics2DHello = Physics2DFixture;
using Physics2DBody = Physics2DFixture;

TEST_F(Physics2DHello, BodyCarriesItsObjectAndKeepsItsDepth) {
  Rigidbody2D* rb = nullptr;
  Load([&](Scene& s) {
    SceneObject* car = Body(s, "car", {0, 0});
    car->transform()->SetPosition({0, 0, 5});
    car->AddComponent<BoxCollider2D>();
    rb = car->GetComponent<Rigidbody2D>();
  });
  rb->SetVelocity({1, 0});
  RunFixedSteps(50);  // one second
  Vec3 p = rb->transform()->position();
  EXPECT_NEAR(p.x, 1, 1e-3);
  EXPECT_NEAR(p.y, 0, 1e-6);
  EXPECT_EQ(p.z, 5);
}

struct Thruster : Component {
  Vec2 force{0};
  void FixedUpdate() override { GetComponent<Rigidbody2D>()->AddRelativeForce(force); }
};

struct ThrustCase {
  const char* name;
  float headingDeg, mass, drag, thrust;
  std::function<void(SceneObject* car)> addColliders;
};

TEST_F(Physics2DBody, RelativeForceDrivesAlongHeadingUntilDragBalancesIt) {
  const ThrustCase cases[] = {
      {"box", 0, 1, 1, 5, [](SceneObject* car) { car->AddComponent<BoxCollider2D>(Vec2(1, 2)); }},
      {"scaled circle", 90, 2, 3, 12,
       [](SceneObject* car) {
         car->transform()->SetLocalScale({2, 2, 1});
         car->AddComponent<CircleCollider2D>(0.5f);
       }},
      {"child box and a trigger", -135, 4, 2, 16,
       [](SceneObject* car) {
         SceneObject* hull = car->scene()->CreateObject("hull", car);
         hull->transform()->SetLocalPosition({0.3f, 0.6f, 0});
         hull->AddComponent<BoxCollider2D>(Vec2(0.8f, 1.6f));
         car->AddComponent<CircleCollider2D>(3.f, /*trigger=*/true);
       }},
  };
  for (const ThrustCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rigidbody2D* rb = nullptr;
    Load([&](Scene& s) {
      SceneObject* car = Body(s, "car", {1, -2}, {.mass = c.mass, .linearDrag = c.drag});
      car->transform()->SetRotation(RotationZ(c.headingDeg));
      c.addColliders(car);
      car->AddComponent<Thruster>()->force = {c.thrust, 0};
      rb = car->GetComponent<Rigidbody2D>();
    });
    EXPECT_NEAR(rb->body()->GetMass(), c.mass, 1e-4) << "colliders weigh what the body says";

    RunFixedSteps(300);
    float rad = c.headingDeg * kDeg2Rad;
    Vec2 heading{std::cos(rad), std::sin(rad)};
    float terminal = c.thrust / (c.mass * c.drag);
    Vec2 v = rb->velocity();
    EXPECT_NEAR(v.x, heading.x * terminal, 0.01f * terminal);
    EXPECT_NEAR(v.y, heading.y * terminal, 0.01f * terminal);
    Vec3 moved = rb->transform()->position() - Vec3(1, -2, 0);
    EXPECT_NEAR(glm::dot(Vec2(moved), heading), glm::length(Vec2(moved)), 1e-3) << "straight along the heading";
    EXPECT_NEAR(AngleZ(rb->transform()->rotation()), c.headingDeg, 1e-3) << "a force at the centre does not turn";
    Engine::Instance().Shutdown();
  }
}

TEST_F(Physics2DBody, GameCodeMovesReachTheBodyAndKeepItsVelocity) {
  Rigidbody2D *car = nullptr, *trailer = nullptr;
  SceneObject* convoy = nullptr;
  Load([&](Scene& s) {
    car = Body(s, "car", {0, 0})->GetComponent<Rigidbody2D>();
    convoy = s.CreateObject("convoy");
    SceneObject* t = Body(s, "trailer", {0, 4});
    t->transform()->SetParent(convoy->transform());
    trailer = t->GetComponent<Rigidbody2D>();
  });
  car->SetVelocity({2, 0});
  RunFixedSteps(5);

  car->transform()->SetPosition({10, -3, 7});
  car->transform()->SetRotation(RotationZ(30));
  convoy->transform()->SetPosition({0, 5, 0});  // moving a parent moves the body below it
  RunFixedSteps(1);

  b2Vec2 p = car->body()->GetPosition();
  EXPECT_NEAR(p.x, 10 + 2 * 0.02f, 1e-4);
  EXPECT_NEAR(p.y, -3, 1e-4);
  EXPECT_NEAR(car->body()->GetAngle() * kRad2Deg, 30, 1e-3);
  EXPECT_NEAR(car->velocity().x, 2, 1e-5);
  EXPECT_EQ(car->transform()->position().z, 7);
  EXPECT_NEAR(trailer->body()->GetPosition().y, 9, 1e-4);
  EXPECT_NEAR(trailer->transform()->position().y, 9, 1e-4);
}

// SetHeading turns the object and hands the body that very angle; any rotation game code gives
// afterwards (directly, or through a parent) wins over it, as does a turn from the step itself.
TEST_F(Physics2DBody, SetHeadingTurnsTheObjectAndTheBodyTakesTheAngleUntilTurnedOtherwise) {
  struct Case {
    const char* name;
    std::function<void(Rigidbody2D*, SceneObject* parent)> after;  // run after SetHeading(1.2)
    float expectRadians;
  };
  const Case cases[] = {
      {"as given", [](Rigidbody2D*, SceneObject*) {}, 1.2f},
      {"turned by code", [](Rigidbody2D* rb, SceneObject*) { rb->transform()->SetRotation(RotationZ(-45)); },
       -45 * kDeg2Rad},
      {"parent turned", [](Rigidbody2D*, SceneObject* parent) { parent->transform()->SetRotation(RotationZ(90)); },
       1.2f + 90 * kDeg2Rad},
      {"heading again", [](Rigidbody2D* rb, SceneObject*) { rb->SetHeading(-2.5f); }, -2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rigidbody2D* rb = nullptr;
    SceneObject* parent = nullptr;
    Load([&](Scene& s) {
      parent = s.CreateObject("parent");
      SceneObject* car = Body(s, "car", {0, 0}, RigidbodyDef{.freezeRotation = true});
      car->transform()->SetParent(parent->transform());
      car->AddComponent<BoxCollider2D>();
      rb = car->GetComponent<Rigidbody2D>();
    });
    RunFixedSteps(1);
    rb->SetHeading(1.2f);
    EXPECT_NEAR(AngleZ(rb->transform()->rotation()), 1.2f * kRad2Deg, 1e-3);
    c.after(rb, parent);
    RunFixedSteps(1);
    EXPECT_NEAR(std::remainder(rb->body()->GetAngle() - c.expectRadians, 2 * b2_pi), 0, 1e-5);
    Engine::Instance().Shutdown();
  }
}

// Where a body should be once a move made through the hierarchy has reached it.
struct HierarchyMoveCase {
  const char* name;
  const char* moved;   // "car" or "mount"
  const char* target;  // the new parent ("right", or "" for the top level); nullptr: no re-parent
  Quat mountTurn;      // given to the mount's local rotation
  Vec3 mountAt;        // given to the mount's local position
  Vec2 expectAt;
  float expectHeadingDeg;
};

// The rig: roots "left" at (0, 0) and "right" at (5, 0); "mount" under left at (0, 2); the body
// "car" under the mount at (1, 0), turned 30 degrees. Each case runs with the left root written a
// different number of times, so that in some run the old and the new parent chain have been
// written equally often: a detector that counts writes along the chain then sees no change.
TEST_F(Physics2DBody, EveryMoveThroughTheHierarchyReachesTheBody) {
  const HierarchyMoveCase cases[] = {
      {"the car moves to another parent, keeping its local place", "car", "right", RotationZ(0), {0, 2, 0}, {6, 0}, 30},
      {"the mount moves to another parent", "mount", "right", RotationZ(0), {0, 2, 0}, {6, 2}, 30},
      {"the car moves to the top level", "car", "", RotationZ(0), {0, 2, 0}, {1, 0}, 30},
      {"the mount turns and carries the car round", "mount", nullptr, RotationZ(90), {0, 2, 0}, {0, 3}, 120},
      {"the mount slides and the car keeps its heading", "mount", nullptr, RotationZ(0), {0, 3, 0}, {1, 3}, 30},
  };
  for (const HierarchyMoveCase& c : cases)
    for (int writes = 0; writes < 8; ++writes) {
      SCOPED_TRACE(testing::Message() << c.name << ", left root written " << writes << " times");
      SceneObject *left = nullptr, *right = nullptr, *mount = nullptr, *car = nullptr;
      Load([&](Scene& s) {
        left = s.CreateObject("left");
        for (int i = 0; i < writes; ++i) left->transform()->SetLocalPosition({0, 0, 0});
        right = s.CreateObject("right");
        right->transform()->SetPosition({5, 0, 0});
        mount = s.CreateObject("mount", left);
        mount->transform()->SetLocalPosition({0, 2, 0});
        car = s.CreateObject("car", mount);
        car->transform()->SetLocalPosition({1, 0, 0});
        car->transform()->SetLocalRotation(RotationZ(30));
        car->AddComponent<Rigidbody2D>();
        car->AddComponent<BoxCollider2D>();
      });
      RunFixedSteps(1);

      SceneObject* moved = std::string_view(c.moved) == "car" ? car : mount;
      if (c.target) moved->transform()->SetParent(*c.target ? right->transform() : nullptr, false);
      if (mount->transform()->localRotation() != c.mountTurn) mount->transform()->SetLocalRotation(c.mountTurn);
      if (mount->transform()->localPosition() != c.mountAt) mount->transform()->SetLocalPosition(c.mountAt);
      RunFixedSteps(1);

      auto* rb = car->GetComponent<Rigidbody2D>();
      EXPECT_NEAR(rb->body()->GetPosition().x, c.expectAt.x, 1e-4);
      EXPECT_NEAR(rb->body()->GetPosition().y, c.expectAt.y, 1e-4);
      EXPECT_NEAR(rb->body()->GetAngle() * kRad2Deg, c.expectHeadingDeg, 1e-3);
      Vec3 at = car->transform()->position();
      EXPECT_NEAR(at.x, c.expectAt.x, 1e-4) << "the step must not put the car back where it was";
      EXPECT_NEAR(at.y, c.expectAt.y, 1e-4);
      EXPECT_NEAR(AngleZ(car->transform()->rotation()), c.expectHeadingDeg, 1e-3);
      Engine::Instance().Shutdown();
    }
}

}  // namespace
}  // namespace physics2d_test
