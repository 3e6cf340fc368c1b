#include "engine/physics2d/physics2d_capacity.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <vector>

namespace engine {

namespace {

// Two bodies share each spot, so each pair of them makes four contacts (circle-circle,
// box-box and two circle-box); spots are far enough apart that no others touch.
constexpr int kContactsPerSpot = 4;
constexpr float kSpotSpacing = 4;  // metres; the shapes are 1 m across

b2Body* MakeBody(b2World& world, b2Vec2 at) {
  b2BodyDef bd;
  bd.type = b2_dynamicBody;
  bd.position = at;
  bd.awake = false;  // asleep: the step below makes the pairs' contacts but evaluates none of them
  b2Body* body = world.CreateBody(&bd);
  b2CircleShape circle;
  circle.m_radius = 0.5f;
  body->CreateFixture(&circle, 1);
  b2PolygonShape box;
  box.SetAsBox(0.5f, 0.5f);
  body->CreateFixture(&box, 1);
  return body;
}

}  // namespace

void ReserveCapacity(b2World& world, const Physics2DCapacity& capacity) {
  assert(world.GetBodyCount() == 0 && "reserve room in a world before anything is put in it");
  const int spots = std::max((std::max(capacity.bodies, 0) + 1) / 2,
                             (std::max(capacity.contacts, 0) + kContactsPerSpot - 1) / kContactsPerSpot);
  std::vector<b2Body*> bodies;
  bodies.reserve(size_t(spots) * 2);
  const int perRow = 64;
  for (int i = 0; i < spots; ++i) {
    b2Vec2 at(float(i % perRow) * kSpotSpacing, float(i / perRow) * kSpotSpacing);
    bodies.push_back(MakeBody(world, at));
    bodies.push_back(MakeBody(world, at));
  }
  // A zero-length step finds the new pairs and makes their contacts, but solves nothing and
  // keeps the world's record of the last time step.
  world.Step(0, 1, 1);
  // Newest first: undoing the insertions in reverse leaves the tree's free nodes in the order a
  // fresh tree hands them out, so proxy ids (and with them which fixture of a new contact is A)
  // come out as in a world that was never warmed.
  for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) world.DestroyBody(*it);
}

}  // namespace engine
