// Room reserved in a Box2D world before play: the world is left empty and plays exactly as a
// world that was never warmed, body for body and contact for contact.
#include "engine/physics2d/physics2d_capacity.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace physics2d_test {
namespace {

using engine::Physics2DCapacity;
using engine::ReserveCapacity;

// Every contact that begins, as the (A, B) labels of its fixtures in Box2D's order.
struct BeginLog : b2ContactListener {
  std::vector<std::pair<uintptr_t, uintptr_t>> begun;
  void BeginContact(b2Contact* c) override {
    begun.emplace_back(c->GetFixtureA()->GetUserData().pointer, c->GetFixtureB()->GetUserData().pointer);
  }
};

// What a run leaves behind: every body's pose in creation order, and the contacts that began.
struct Outcome {
  std::vector<float> poses;
  std::vector<std::pair<uintptr_t, uintptr_t>> begun;
};

b2Body* Drop(b2World& w, std::vector<b2Body*>& bodies, float x, float y) {
  b2BodyDef bd;
  bd.type = b2_dynamicBody;
  bd.position.Set(x, y);
  bd.angle = 0.1f * float(bodies.size());
  b2Body* b = w.CreateBody(&bd);
  b2FixtureDef fd;
  fd.density = 1;
  fd.userData.pointer = bodies.size() + 1;
  b2CircleShape circle;
  circle.m_radius = 0.4f;
  b2PolygonShape box;
  box.SetAsBox(0.4f, 0.3f);
  fd.shape = bodies.size() % 2 ? static_cast<b2Shape*>(&circle) : &box;
  b->CreateFixture(&fd);
  bodies.push_back(b);
  return b;
}

// A pile of boxes and balls falling into a bin, some taken out and more dropped in mid-way, so
// proxies and contacts are made, freed and made again as in play.
Outcome Play(b2World& w) {
  BeginLog log;
  w.SetContactListener(&log);
  b2BodyDef groundDef;
  b2Body* ground = w.CreateBody(&groundDef);
  b2PolygonShape wall;
  for (auto [hx, hy, x, y] : {std::array{8.f, 0.5f, 0.f, 0.f}, {0.5f, 8.f, -8.f, 8.f}, {0.5f, 8.f, 8.f, 8.f}}) {
    wall.SetAsBox(hx, hy, {x, y}, 0);
    ground->CreateFixture(&wall, 0);
  }
  std::vector<b2Body*> bodies;
  for (int i = 0; i < 60; ++i) Drop(w, bodies, -6 + float(i % 12), 2 + float(i / 12));
  for (int step = 0; step < 240; ++step) {
    if (step == 80)
      for (size_t i = 0; i < bodies.size(); i += 5) {
        w.DestroyBody(bodies[i]);
        bodies[i] = nullptr;
      }
    if (step == 120)
      for (int i = 0; i < 15; ++i) Drop(w, bodies, -5 + float(i % 10) * 1.1f, 12);
    w.Step(1.f / 50, 8, 3);
  }
  Outcome out;
  for (b2Body* b : bodies)
    if (b) out.poses.insert(out.poses.end(), {b->GetPosition().x, b->GetPosition().y, b->GetAngle()});
  out.begun = std::move(log.begun);
  w.SetContactListener(nullptr);
  return out;
}

TEST(Physics2DCapacity, LeavesTheWorldEmpty) {
  b2World w({0, -9.81f});
  ReserveCapacity(w, {.bodies = 300, .contacts = 700});
  EXPECT_EQ(w.GetBodyCount(), 0);
  EXPECT_EQ(w.GetContactCount(), 0);
  EXPECT_EQ(w.GetProxyCount(), 0);
  EXPECT_EQ(w.GetTreeHeight(), 0);
  EXPECT_EQ(w.GetBodyList(), nullptr);
  EXPECT_EQ(w.GetContactList(), nullptr);
}

// Exactly equal, not close: a reserved world must not nudge a seeded game off its course.
TEST(Physics2DCapacity, ReservedWorldPlaysExactlyAsAFreshOne) {
  b2World fresh({0, -9.81f});
  const Outcome expected = Play(fresh);
  ASSERT_FALSE(expected.begun.empty());

  for (Physics2DCapacity capacity :
       {Physics2DCapacity{}, Physics2DCapacity{.bodies = 7, .contacts = 3},
        Physics2DCapacity{.bodies = 40, .contacts = 1000}, Physics2DCapacity{.bodies = 0, .contacts = 0}}) {
    SCOPED_TRACE(testing::Message() << "bodies " << capacity.bodies << ", contacts " << capacity.contacts);
    b2World reserved({0, -9.81f});
    ReserveCapacity(reserved, capacity);
    const Outcome got = Play(reserved);
    EXPECT_EQ(got.poses, expected.poses);
    EXPECT_EQ(got.begun, expected.begun);
  }
}

}  // namespace
}  // namespace physics2d_test
