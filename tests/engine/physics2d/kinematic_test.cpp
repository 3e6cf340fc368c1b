// Kinematic bodies moved by game code: they glide to where their transform is each step, meet
// triggers on the way, stop when the code stops moving them, and jump on a long move.
#include "engine/core/time.h"
#include "tests/engine/physics2d/physics2d_fixture.h"

namespace physics2d_test {
namespace {

using Physics2DKinematic = Physics2DFixture;

// Moves its object along +x at `speed` by transform, as a bullet's own code does.
struct Mover : Component {
  float speed = 5;
  void Update() override {
    Vec3 p = transform()->position();
    transform()->SetPosition({p.x + speed * Time::deltaTime(), p.y, p.z});
  }
};

TEST_F(Physics2DKinematic, GlidesWithItsTransformHitsTriggersAndStopsWithIt) {
  SceneObject *bullet = nullptr, *target = nullptr;
  Mover* mover = nullptr;
  Load([&](Scene& s) {
    bullet = Body(s, "bullet", {0, 0}, RigidbodyDef{.type = BodyType::Kinematic});
    bullet->AddComponent<CircleCollider2D>(0.05f, true);
    mover = bullet->AddComponent<Mover>();
    target = Body(s, "target", {2, 0});
    target->AddComponent<BoxCollider2D>(Vec2(0.3f, 0.3f));
    target->AddComponent<ContactLog>();
  });
  RunFixedSteps(30);  // 0.6 s at 5 units/s: through the target at x = 2
  EXPECT_EQ(target->GetComponent<ContactLog>()->hits.size(), 1u) << "the gliding trigger met the body on its way";
  Rigidbody2D* rb = bullet->GetComponent<Rigidbody2D>();
  EXPECT_NEAR(rb->body()->GetPosition().x, bullet->transform()->position().x, 0.1f);

  mover->SetEnabled(false);
  RunFixedSteps(2);
  float stoppedAt = bullet->transform()->position().x;
  RunFixedSteps(20);
  EXPECT_FLOAT_EQ(bullet->transform()->position().x, stoppedAt) << "no movement left over";
  EXPECT_FLOAT_EQ(rb->velocity().x, 0);

  bullet->transform()->SetPosition({-20, 0, 0});  // a pool re-placing it far away
  RunFixedSteps(1);
  EXPECT_NEAR(rb->body()->GetPosition().x, -20, 1e-4f);
  EXPECT_FLOAT_EQ(rb->velocity().x, 0) << "a long move is a jump, not a sweep";
}

// A kinematic body with only triggers stays out of Box2D (a probe), yet it must meet dynamic
// bodies as a glider does, awake or asleep, with both sides hearing it after the step, and report
// the velocity of its glide.
TEST_F(Physics2DKinematic, TriggerOnlyBodyMeetsDynamicBodiesAwakeOrAsleep) {
  struct Lane {
    float y;
    bool asleep;
    SceneObject *bullet = nullptr, *target = nullptr;
  };
  Lane lanes[] = {{0, false}, {5, true}};
  Load([&](Scene& s) {
    for (Lane& lane : lanes) {
      lane.bullet = Body(s, "bullet", {0, lane.y}, RigidbodyDef{.type = BodyType::Kinematic});
      lane.bullet->AddComponent<CircleCollider2D>(0.05f, true);
      lane.bullet->AddComponent<Mover>();
      lane.bullet->AddComponent<ContactLog>();
      lane.target = Body(s, "target", {2, lane.y});
      lane.target->AddComponent<BoxCollider2D>(Vec2(0.3f, 0.3f));
      lane.target->AddComponent<ContactLog>();
    }
  });
  for (Lane& lane : lanes) lane.target->GetComponent<Rigidbody2D>()->body()->SetAwake(!lane.asleep);
  RunFixedSteps(5);
  Rigidbody2D* rb = lanes[0].bullet->GetComponent<Rigidbody2D>();
  EXPECT_FALSE(rb->body()->IsEnabled()) << "a trigger-only kinematic body is neither simulated nor in the broadphase";
  // One or two 1/60 s frames of 5 units/s fall in a 0.02 s step.
  EXPECT_GT(rb->velocity().x, 4) << "it reports the speed its transform moves at";
  EXPECT_LT(rb->velocity().x, 8.5f);

  RunFixedSteps(25);  // 0.6 s in all at 5 units/s: through both targets at x = 2
  for (const Lane& lane : lanes) {
    SCOPED_TRACE(lane.asleep ? "sleeping target" : "awake target");
    const auto& targetHits = lane.target->GetComponent<ContactLog>()->hits;
    const auto& bulletHits = lane.bullet->GetComponent<ContactLog>()->hits;
    ASSERT_EQ(targetHits.size(), 1u);
    ASSERT_EQ(bulletHits.size(), 1u);
    EXPECT_TRUE(targetHits[0].trigger);
    EXPECT_EQ(targetHits[0].collision.collider, lane.bullet->GetComponent<Collider2D>());
    EXPECT_EQ(bulletHits[0].collision.collider, lane.target->GetComponent<Collider2D>());
    EXPECT_FALSE(targetHits[0].worldLocked);
    EXPECT_TRUE(targetHits[0].poseWrittenBack);
  }
}

// A probe hears an overlap once, however long it lasts, and anew after either side was switched
// off and on while they overlapped, or after the overlap ended; never a static or kinematic body.
TEST_F(Physics2DKinematic, AProbeHearsEachOverlapOnceUntilEitherSideLeavesIt) {
  SceneObject *probe = nullptr, *target = nullptr, *wall = nullptr;
  Load([&](Scene& s) {
    probe = Body(s, "probe", {0, 0}, RigidbodyDef{.type = BodyType::Kinematic});
    probe->AddComponent<CircleCollider2D>(0.2f, true);
    probe->AddComponent<ContactLog>();
    target = Body(s, "target", {0, 0});
    target->AddComponent<BoxCollider2D>(Vec2(0.3f, 0.3f));
    wall = s.CreateObject("wall");
    wall->AddComponent<BoxCollider2D>(Vec2(1, 1))->SetTrigger(true);  // a trigger: pushes nothing
    wall->AddComponent<ContactLog>();
  });
  const auto& hits = probe->GetComponent<ContactLog>()->hits;
  struct Row {
    const char* what;
    std::function<void()> act;
    size_t hitsAfter;
  };
  const Row rows[] = {
      {"overlapping from the start", [] {}, 1},
      {"still overlapping", [] {}, 1},
      {"target off and on", [&] { target->SetActive(false), target->SetActive(true); }, 2},
      {"probe off and on", [&] { probe->SetActive(false), probe->SetActive(true); }, 3},
      {"target's collider off and on",
       [&] {
         auto* c = target->GetComponent<Collider2D>();
         c->SetEnabled(false), c->SetEnabled(true);
       },
       4},
      {"moved away",
       [&] {
         probe->transform()->SetPosition({10, 10, 0});
       },
       4},
      {"back",
       [&] {
         probe->transform()->SetPosition({0, 0, 0});
       },
       5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    row.act();
    RunFixedSteps(3);
    EXPECT_EQ(hits.size(), row.hitsAfter);
    for (const auto& hit : hits) EXPECT_EQ(hit.collision.collider, target->GetComponent<Collider2D>());
  }
  for (const auto& hit : wall->GetComponent<ContactLog>()->hits)
    EXPECT_NE(hit.collision.collider, probe->GetComponent<Collider2D>())
        << "Box2D pairs a kinematic body with no static one";
}

// Given a velocity, a trigger-only kinematic body moves by it, which only a Box2D kinematic body
// does; the transform follows.
TEST_F(Physics2DKinematic, TriggerOnlyBodyGivenAVelocityMovesByIt) {
  SceneObject* drone = nullptr;
  Load([&](Scene& s) {
    drone = Body(s, "drone", {0, 0}, RigidbodyDef{.type = BodyType::Kinematic});
    drone->AddComponent<CircleCollider2D>(0.05f, true);
  });
  RunFixedSteps(1);
  drone->GetComponent<Rigidbody2D>()->SetVelocity({3, 0});
  RunFixedSteps(10);
  EXPECT_NEAR(drone->transform()->position().x, 0.6f, 1e-3f);
  EXPECT_FLOAT_EQ(drone->GetComponent<Rigidbody2D>()->velocity().x, 3);
}

}  // namespace
}  // namespace physics2d_test
