#pragma once
// What a 3D collision-enter delivers, and the interface a component implements to hear it.
// Delivered after the physics step that began the contact, to both sides, never from inside Bullet.
#include "engine/core/math.h"

namespace engine {

class SceneObject;
class Collider3D;
class Rigidbody3D;

struct Collision3D {
  Collider3D* collider = nullptr;       // the other collider
  Collider3D* otherCollider = nullptr;  // our own collider
  SceneObject* gameObject = nullptr;    // the other collider's object (read its tag here)
  Rigidbody3D* rigidbody = nullptr;     // the other body, when it has one
  Vec3 point{0};                        // a contact point in world space
  Vec3 relativeVelocity{0};             // ours minus the other's, after the step
};

// Mixed into a component: every enabled listener on either side's object (and on the body's
// object for a child collider) hears the contact once, when it begins.
class CollisionListener3D {
 public:
  virtual ~CollisionListener3D() = default;
  virtual void OnCollisionEnter(const Collision3D& collision) = 0;
};

}  // namespace engine
