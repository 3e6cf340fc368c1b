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

}  // namespace
}  // namespace physics2d_test
