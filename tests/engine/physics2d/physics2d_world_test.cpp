// Contacts: delivered after the step to both sides, never from inside Box2D, and only to colliders
// that are still in play when their turn comes.
#include "tests/engine/physics2d/physics2d_fixture.h"

namespace physics2d_test {
namespace {

using Physics2DContacts = Physics2DFixture;

// A car whose collider sits on a child "hull", heading right at 5 m/s.
struct Car {
  // The root carries the body and the hull carries the only collider, so a contact found on the
  // hull has to be passed up to the root as well.
  SceneObject* root;
  SceneObject* hull;
  Rigidbody2D* rb;
  Collider2D* collider;
};
// The body drives from the root while the hull sits half a metre ahead, so with the root at x the
// hull covers x to x + 1. Each fixed step of 0.02 s moves the car 0.1 m, and the step counts in
// the tests below are worked out from that.
Car MakeCar(Scene& s, Vec2 at) {
  Car car;
  car.root = s.CreateObject("car");
  car.root->transform()->SetPosition({at, 0});
  car.rb = car.root->AddComponent<Rigidbody2D>();
  car.hull = s.CreateObject("hull", car.root);
  car.hull->transform()->SetLocalPosition({0.5f, 0, 0});
  car.collider = car.hull->AddComponent<BoxCollider2D>();
  // Root and hull each get their own log, so a test can tell a contact that reached only the
  // collider's object from one that also reached the body's.
  car.root->AddComponent<ContactLog>();
  car.hull->AddComponent<ContactLog>();
  car.rb->SetVelocity({5, 0});
  return car;
}

ContactLog& Log(SceneObject* o) { return *o->GetComponent<ContactLog>(); }

TEST_F(Physics2DContacts, CollisionReachesBothSidesAfterTheStepWithWhatEachSideSaw) {
  Car car;
  SceneObject* wall = nullptr;
  Load([&](Scene& s) {
    car = MakeCar(s, {0, 0});                   // hull's front face at x = 1
    wall = Box(s, "wall", {3, 0.25f}, {1, 4});  // face at x = 2.5
    wall->AddComponent<ContactLog>();
  });
  // The gap from 1 to 2.5 closes in about 15 steps. The other ten keep the car at the wall, so a
  // touch reported again while it lasts would show up as a second hit.
  RunFixedSteps(25);

  Collider2D* wallCollider = wall->GetComponent<Collider2D>();
  for (SceneObject* side : {car.hull, car.root}) {
    SCOPED_TRACE(side->name);
    ASSERT_EQ(Log(side).hits.size(), 1u) << "the body's object hears its child collider's contacts too";
    const auto& hit = Log(side).hits[0];
    EXPECT_FALSE(hit.trigger);
    EXPECT_EQ(hit.collision.collider, wallCollider);
    EXPECT_EQ(hit.collision.otherCollider, car.collider);
    EXPECT_EQ(hit.collision.gameObject, wall);
    // The wall was built without a Rigidbody2D, so there is no component to report even though
    // Box2D holds a static body for it.
    EXPECT_EQ(hit.collision.rigidbody, nullptr);
    EXPECT_NEAR(hit.collision.point.x, 2.5f, 0.05f);
    // The value is the receiver's velocity minus the other side's: 5 - 0 for the car here, and 0 -
    // 5 for the wall further down.
    EXPECT_NEAR(hit.collision.relativeVelocity.x, 5, 1e-3) << "the speed it came in with";
    EXPECT_FALSE(hit.worldLocked);
    EXPECT_TRUE(hit.poseWrittenBack);
  }
  ASSERT_EQ(Log(wall).hits.size(), 1u);
  const auto& seen = Log(wall).hits[0].collision;
  EXPECT_EQ(seen.collider, car.collider);
  EXPECT_EQ(seen.otherCollider, wallCollider);
  // The object is the one that holds the collider, the hull, while the rigidbody is found on its
  // parent, the root.
  EXPECT_EQ(seen.gameObject, car.hull);
  EXPECT_EQ(seen.rigidbody, car.rb);
  EXPECT_NEAR(seen.relativeVelocity.x, -5, 1e-3);
  EXPECT_FALSE(Log(wall).hits[0].worldLocked);
  // A stopped car has its root near 1.5, where the hull's front meets the wall. Unstopped it would
  // be at 2.5 by now.
  EXPECT_LT(car.root->transform()->position().x, 1.6f) << "the wall stopped the car";
}

// With reports set, the zone, the hull and the root each log exactly one hit; with blocks set, the
// car is held at the zone's face.
struct ZoneCase {
  const char* name;
  bool trigger, enabled;
  bool reports, blocks;
};

TEST_F(Physics2DContacts, TriggersReportAndPushNothingAndDisabledCollidersDoNeither) {
  const ZoneCase cases[] = {
      {"solid", false, true, true, true},
      {"trigger", true, true, true, false},
      {"disabled trigger", true, false, false, false},
      {"disabled solid", false, false, false, false},
  };
  for (const ZoneCase& c : cases) {
    SCOPED_TRACE(c.name);
    Car car;
    SceneObject* zone = nullptr;
    Load([&](Scene& s) {
      car = MakeCar(s, {0, 0});
      zone = Box(s, "zone", {3, 0}, {1, 4}, c.trigger);
      zone->AddComponent<ContactLog>();
      zone->GetComponent<Collider2D>()->SetEnabled(c.enabled);
    });
    // One second takes a free car's root to x = 5. Its hull then covers 5 to 6, well past the zone
    // at 2.5 to 3.5, so it has gone in and out again and must still have logged just one entry.
    RunFixedSteps(50);

    size_t expected = c.reports ? 1 : 0;
    EXPECT_EQ(Log(car.hull).hits.size(), expected);
    EXPECT_EQ(Log(car.root).hits.size(), expected);
    // This one is an assertion because the lines below index the first hit, which would be out of
    // range on an empty log.
    ASSERT_EQ(Log(zone).hits.size(), expected);
    if (c.reports) {
      EXPECT_EQ(Log(zone).hits[0].trigger, c.trigger);
      EXPECT_EQ(Log(zone).hits[0].collision.collider, car.collider);
      EXPECT_EQ(Log(car.hull).hits[0].collision.collider, zone->GetComponent<Collider2D>());
    }
    if (c.blocks) {
      EXPECT_LT(car.root->transform()->position().x, 1.6f);
    } else {
      EXPECT_NEAR(car.rb->velocity().x, 5, 1e-4) << "nothing pushed the car";
      EXPECT_NEAR(car.root->transform()->position().x, 5, 1e-3);
    }
    // Every case needs its own engine run, since Load builds the scene anew. TearDown calls
    // Shutdown once more after the last case, so Shutdown has to accept a second call.
    Engine::Instance().Shutdown();
  }
}

TEST_F(Physics2DContacts, DeactivatedObjectLeavesTheSimulationAndComesBackWhereItWasPlaced) {
  Car car;
  SceneObject* blocker = nullptr;
  Load([&](Scene& s) {
    car = MakeCar(s, {0, 0});
    blocker = Body(s, "blocker", {3, 0});
    blocker->AddComponent<BoxCollider2D>(Vec2(1, 4));
    blocker->AddComponent<ContactLog>();
  });
  // No step has run yet, so the blocker leaves before the car can touch it.
  blocker->SetActive(false);
  Rigidbody2D* rb = blocker->GetComponent<Rigidbody2D>();
  // Deactivating only disables the Box2D body. It is not destroyed, so the same pointer is used
  // again after reactivation.
  EXPECT_FALSE(rb->body()->IsEnabled());
  RunFixedSteps(25);  // the car drives through where the blocker stood
  EXPECT_TRUE(Log(car.hull).hits.empty());
  EXPECT_NEAR(car.root->transform()->position().x, 2.5f, 1e-3);

  blocker->transform()->SetPosition({6, 0, 0});  // a pool re-placing it while inactive
  blocker->SetActive(true);
  EXPECT_TRUE(rb->body()->IsEnabled());
  // Read before any further step, so the new place must have reached the body by the time
  // SetActive returns.
  EXPECT_NEAR(rb->body()->GetPosition().x, 6, 1e-6);
  // The hull's front is at 3.5 and the blocker's near face now at 5.5, so the 2 m gap takes about
  // 20 of these 25 steps.
  RunFixedSteps(25);
  ASSERT_EQ(Log(car.hull).hits.size(), 1u);
  EXPECT_EQ(Log(car.hull).hits[0].collision.gameObject, blocker);
  EXPECT_EQ(Log(blocker).hits.size(), 1u);
}

// Each side's callback takes something out; which side Box2D names first is its own business,
// so both sides carry the reaction and exactly one of them may hear.
struct TakeOutCase {
  const char* name;
  std::function<void(Collider2D* other)> takeOut;
};

// Whichever side is called first removes the other, whose own callback is by then still waiting
// and must be dropped. A count of 2 would mean a removed side was called, and 0 that no contact
// was delivered.
TEST_F(Physics2DContacts, CallbackTakingOutTheOtherSideStopsDeliveryToIt) {
  const TakeOutCase cases[] = {
      {"deactivate its object", [](Collider2D* o) { o->gameObject()->SetActive(false); }},
      {"destroy its object", [](Collider2D* o) { o->scene()->Destroy(o->gameObject()); }},
      {"disable its collider", [](Collider2D* o) { o->SetEnabled(false); }},
      {"destroy its collider", [](Collider2D* o) { o->scene()->Destroy(o); }},
  };
  for (bool trigger : {false, true})
    for (const TakeOutCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (trigger ? ", trigger" : ", solid"));
      int heard = 0;  // counted here: a destroyed side's log is gone by the time we look
      Load([&](Scene& s) {
        SceneObject *a = nullptr, *b = nullptr;
        a = Body(s, "a", {0, 0});
        // Only this collider is ever a trigger; one trigger in the pair is enough for both sides
        // to get the trigger callback.
        a->AddComponent<BoxCollider2D>(Vec2(1, 1), trigger);
        b = Body(s, "b", {0.8f, 0});  // overlapping from the start
        b->AddComponent<BoxCollider2D>();
        for (SceneObject* o : {a, b})
          o->AddComponent<ContactLog>()->react = [&](Collider2D* other) {
            ++heard;
            c.takeOut(other);
          };
      });
      RunFixedSteps(3);
      EXPECT_EQ(heard, 1);
      Engine::Instance().Shutdown();
    }
}

// Here the reaction hits the receiver itself. The contact being delivered is still completed for
// the other side, while contacts still queued for the removed side are dropped.
TEST_F(Physics2DContacts, SideThatTakesItselfOutStillLetsTheOtherHearButLosesItsLaterContacts) {
  const TakeOutCase cases[] = {
      {"deactivates itself", [](Collider2D* self) { self->gameObject()->SetActive(false); }},
      {"destroys itself", [](Collider2D* self) { self->scene()->Destroy(self->gameObject()); }},
      {"disables its collider", [](Collider2D* self) { self->SetEnabled(false); }},
  };
  for (const TakeOutCase& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject *left = nullptr, *right = nullptr;
    int bulletHeard = 0;
    Load([&](Scene& s) {
      SceneObject* bullet = Body(s, "bullet", {0, 0});
      auto* collider = bullet->AddComponent<CircleCollider2D>(0.5f, /*trigger=*/true);
      // The collider is captured by value because it is a local of the build function, which has
      // returned long before the callback runs.
      bullet->AddComponent<ContactLog>()->react = [&, collider](Collider2D*) {
        ++bulletHeard;
        c.takeOut(collider);
      };
      // The bullet covers -0.5 to 0.5 and the boxes -1.2 to -0.2 and 0.2 to 1.2, so both contacts
      // begin in the same step. The 0.4 gap between the boxes keeps them from logging a hit on
      // each other.
      left = Body(s, "left", {-0.7f, 0});  // both overlap the bullet from the start
      right = Body(s, "right", {0.7f, 0});
      for (SceneObject* enemy : {left, right}) {
        enemy->AddComponent<BoxCollider2D>();
        enemy->AddComponent<ContactLog>();
      }
    });
    RunFixedSteps(3);
    EXPECT_EQ(bulletHeard, 1) << "the spent bullet hears one hit";
    // The sum is checked because either enemy may come first in the delivery order.
    EXPECT_EQ(Log(left).hits.size() + Log(right).hits.size(), 1u)
        << "the enemy it struck hears it though the bullet is gone; the other gets no hit from a spent bullet";
    Engine::Instance().Shutdown();
  }
}

}  // namespace
}  // namespace physics2d_test
