// Colliders join the nearest body up the hierarchy whatever order things were made in, and stand
// alone (static) when there is none.
#include "tests/engine/physics2d/physics2d_fixture.h"

namespace physics2d_test {
namespace {

using Physics2DColliders = Physics2DFixture;

struct AttachCase {
  const char* name;
  // Builds a "car" object with a collider on a "hull" child (or on itself) and returns the collider.
  std::function<Collider2D*(Scene&, SceneObject* car)> build;
  bool attached;  // to the car's body in the end
};

TEST_F(Physics2DColliders, JoinTheNearestBodyWhateverTheOrderTheyWereMadeIn) {
  const AttachCase cases[] = {
      {"collider before its body on one object",
       [](Scene&, SceneObject* car) {
         auto* c = car->AddComponent<BoxCollider2D>(Vec2(1, 2));
         car->AddComponent<Rigidbody2D>(RigidbodyDef{.mass = 3});
         return c;
       },
       true},
      {"body added above a standing child collider",
       [](Scene& s, SceneObject* car) {
         auto* c = s.CreateObject("hull", car)->AddComponent<BoxCollider2D>(Vec2(1, 2));
         car->AddComponent<Rigidbody2D>(RigidbodyDef{.mass = 3});
         return c;
       },
       true},
      {"built inactive, then activated",
       [](Scene& s, SceneObject* car) {
         car->SetActive(false);
         auto* c = s.CreateObject("hull", car)->AddComponent<BoxCollider2D>(Vec2(1, 2));
         car->AddComponent<Rigidbody2D>(RigidbodyDef{.mass = 3});
         car->SetActive(true);
         return c;
       },
       true},
      {"body removed from under it",
       [](Scene& s, SceneObject* car) {
         auto* c = s.CreateObject("hull", car)->AddComponent<BoxCollider2D>(Vec2(1, 2));
         s.Destroy(car->AddComponent<Rigidbody2D>(RigidbodyDef{.mass = 3}));
         return c;
       },
       false},
  };
  for (const AttachCase& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* car = nullptr;
    Collider2D* collider = nullptr;
    Load([&](Scene& s) {
      car = s.CreateObject("car");
      car->transform()->SetPosition({2, 1, 0});
      collider = c.build(s, car);
      car->AddComponent<ContactLog>();
      Box(s, "wall", {5, 1}, {1, 4})->AddComponent<ContactLog>();
    });
    RunFixedSteps(1);  // the removal, if any, happens at the end of a frame
    auto* rb = car->GetComponent<Rigidbody2D>();
    ASSERT_NE(collider->fixture(), nullptr);
    b2Body* on = collider->fixture()->GetBody();
    if (c.attached) {
      ASSERT_NE(rb, nullptr);
      EXPECT_EQ(collider->attachedRigidbody(), rb);
      EXPECT_EQ(on, rb->body());
      EXPECT_NEAR(on->GetMass(), 3, 1e-4);
      rb->SetVelocity({5, 0});
    } else {
      EXPECT_EQ(rb, nullptr);
      EXPECT_EQ(collider->attachedRigidbody(), nullptr);
      EXPECT_EQ(on->GetType(), b2_staticBody);
    }
    b2Vec2 at = collider->fixture()->GetAABB(0).GetCenter();
    EXPECT_NEAR(at.x, 2, 1e-4) << "where its object stands";
    EXPECT_NEAR(at.y, 1, 1e-4);

    RunFixedSteps(25);
    EXPECT_EQ(car->GetComponent<ContactLog>()->hits.size(), c.attached ? 1u : 0u) << "only a moving car meets the wall";
    Engine::Instance().Shutdown();
  }
}

}  // namespace
}  // namespace physics2d_test
