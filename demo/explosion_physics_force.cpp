/*
 * Start launches a coroutine that waits a frame, gathers the rigid bodies in reach and gives each
 * of them a single impulse away from this object's position.
 */
#include "demo/explosion_physics_force.h"

#include <algorithm>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics3d/collider3d.h"
#include "engine/physics3d/physics3d_world.h"
#include "engine/physics3d/rigidbody3d.h"

namespace demo {

void ExplosionPhysicsForce::Start() { StartCoroutine(Push(), "Push"); }

engine::Routine ExplosionPhysicsForce::Push() {
  co_await engine::NextFrame{};
  const float multiplier = kMultiplier;
  const float r = kRadius;
  const engine::Vec3 at = transform()->position();
  std::vector<engine::Collider3D*> hits;
  scene()->GetSystem<engine::Physics3DWorld>()->OverlapSphere(at, r, hits);
  std::vector<engine::Rigidbody3D*> bodies;
  // One body can own several colliders, so bodies are collected without duplicates; otherwise a
  // car hit through three colliders would be pushed three times. Colliders without a body are
  // skipped.
  for (engine::Collider3D* c : hits)
    if (engine::Rigidbody3D* b = c->attachedRigidbody();
        b && std::find(bodies.begin(), bodies.end(), b) == bodies.end())
      bodies.push_back(b);
  for (engine::Rigidbody3D* b : bodies)
    b->AddExplosionForce(explosionForce * multiplier, at, r, multiplier, engine::ForceMode::Impulse);
}

}  // namespace demo
