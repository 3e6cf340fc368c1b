/*
 * Brings a collider into the 3D world when it is enabled and takes it out when it is disabled or
 * destroyed. Join builds the shape, then either attaches to the nearest body up the hierarchy or
 * makes a static object of its own; Leave undoes whichever was done, told by body_. joined_ guards
 * both, so OnDestroy after OnDisable does nothing more.
 */
#include "engine/physics3d/collider3d.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics3d/bullet_convert.h"
#include "engine/physics3d/physics3d_world.h"
#include "engine/physics3d/rigidbody3d.h"

namespace engine {

using physics3d::ToBt;

namespace {

// The body on this object or the nearest parent.
Rigidbody3D* FindBody(SceneObject* object) {
  for (Transform* t = object->transform(); t; t = t->parent())
    if (auto* body = t->gameObject()->GetComponent<Rigidbody3D>()) return body;
  return nullptr;
}

}  // namespace

// A scene torn down calls no hooks; the body may be gone already, so only the world is told.
Collider3D::Collider3D() = default;

Collider3D::~Collider3D() {
  if (!joined_) return;
  world_->RemoveCollider(this);
  if (static_) world_->RemoveStatic(this);
}

void Collider3D::Awake() { world_ = scene()->GetSystem<Physics3DWorld>(); }

void Collider3D::OnEnable() { Join(); }
void Collider3D::OnDisable() { Leave(); }
void Collider3D::OnDestroy() { Leave(); }

void Collider3D::Join() {
  if (joined_) return;
  if (!world_) world_ = scene()->GetSystem<Physics3DWorld>();
  shape_ = MakeShape();
  body_ = FindBody(gameObject());
  if (body_) {
    body_->Attach(this);
  } else {
    static_ = std::make_unique<btCollisionObject>();
    static_->setCollisionShape(shape_.get());
    static_->setUserPointer(this);
    // Any index but the world's kBodyTag (1) makes ColliderOf read the user pointer as a
    // Collider3D.
    static_->setUserIndex(2);
    static_->setFriction(friction);
    PushStaticPose();
    world_->AddStatic(this);
  }
  world_->AddCollider(this);
  joined_ = true;
}

void Collider3D::Leave() {
  if (!joined_) return;
  world_->RemoveCollider(this);
  if (body_) {
    body_->Detach(this);
    body_ = nullptr;
  } else {
    // RemoveStatic reads static_, so the object is freed only after it.
    world_->RemoveStatic(this);
    static_.reset();
  }
  joined_ = false;
}

void Collider3D::PushStaticPose() {
  if (!static_ || staticVersion_ == transform()->version()) return;
  Vec3 p;
  Quat q;
  PoseIn(nullptr, p, q);
  static_->setWorldTransform(ToBt(p, q));
  staticVersion_ = transform()->version();
}

// With nothing rotated, an object at (12, 0, 0) with center (0, 1, 0) and a frame at (10, 0, 0)
// give position (2, 1, 0).
void Collider3D::PoseIn(const Transform* frame, Vec3& position, Quat& rotation) const {
  const Quat objectRotation = transform()->rotation();
  position = transform()->position() + objectRotation * center;
  rotation = objectRotation;
  if (!frame) return;
  const Quat inverse = glm::inverse(frame->rotation());
  position = inverse * (position - frame->position());
  rotation = inverse * objectRotation;
}

// Works in the box's own axes and clamps the sphere's centre to the nearest point of the box. With
// half extents 0.5 and a local centre of (2, 0, 0) the gap is 1.5, so radius 1.5 still touches.
bool Collider3D::OverlapsSphere(Vec3 sphereCenter, float radius) const {
  Vec3 p;
  Quat q;
  PoseIn(nullptr, p, q);
  const Vec3 local = glm::inverse(q) * (sphereCenter - p);
  const Vec3 half = halfExtents();
  const Vec3 nearest = glm::clamp(local, -half, half);
  return glm::length(local - nearest) <= radius;
}

std::unique_ptr<btCollisionShape> BoxCollider3D::MakeShape() const {
  return std::make_unique<btBoxShape>(ToBt(size * 0.5f));
}

}  // namespace engine
