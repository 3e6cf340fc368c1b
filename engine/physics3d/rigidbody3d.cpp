/*
 * Keeps a Bullet body and its compound shape in step with a scene transform and the colliders
 * attached to it. The body is made once, by Awake or by the first Attach, and OnEnable and
 * OnDisable move it in and out of the world. PushPose and PullPose carry poses either way around a
 * step, and syncedVersion_ tells them whether game code has moved the transform since. Changes of
 * collider, mass or centre of mass go through RebuildShape.
 */
#include "engine/physics3d/rigidbody3d.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics3d/bullet_convert.h"
#include "engine/physics3d/collider3d.h"
#include "engine/physics3d/physics3d_world.h"

namespace engine {

using physics3d::FromBt;
using physics3d::ToBt;

// A scene torn down calls no hooks: leave the world here, before the world goes.
Rigidbody3D::Rigidbody3D() = default;
Rigidbody3D::Rigidbody3D(const Rigidbody3DDef& def) : def_(def) {}

Rigidbody3D::~Rigidbody3D() {
  if (inWorld_) world_->RemoveBody(this);
}

void Rigidbody3D::CreateBody() {
  // Both Awake and Attach come here, in either order, so the second call must keep the existing
  // body.
  if (body_) return;
  world_ = scene()->GetSystem<Physics3DWorld>();
  compound_ = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, compound_.get());
  body_ = std::make_unique<btRigidBody>(info);
  body_->setUserPointer(this);
  body_->setUserIndex(1);
  body_->setActivationState(DISABLE_DEACTIVATION);  // a sleeping car would ignore its engine
  body_->setDamping(0, 0);                          // drag is ours (ApplyDrag)
  body_->setFriction(def_.friction);
  body_->setLinearFactor(ToBt(def_.linearFactor));
  body_->setAngularFactor(ToBt(def_.angularFactor));
  if (def_.isKinematic) body_->setCollisionFlags(body_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  RebuildShape();
}

void Rigidbody3D::Awake() { CreateBody(); }

void Rigidbody3D::OnEnable() {
  // Placed before joining, so the body enters the world at the object's current pose.
  Place();
  if (!inWorld_) world_->AddBody(this);
  inWorld_ = true;
}

void Rigidbody3D::OnDisable() {
  if (inWorld_) world_->RemoveBody(this);
  inWorld_ = false;
}

void Rigidbody3D::OnDestroy() {
  OnDisable();
  // Colliders that stay (only the body goes) stand alone from now on.
  std::vector<Collider3D*> left = colliders_;
  // The loop walks the copy, so changes to colliders_ during Leave and Join cannot upset it.
  colliders_.clear();
  for (Collider3D* c : left) {
    c->Leave();
    if (c->isActiveAndEnabled() && !c->destroyed()) c->Join();
  }
}

void Rigidbody3D::Attach(Collider3D* c) {
  CreateBody();
  colliders_.push_back(c);
  RebuildShape();
}

void Rigidbody3D::Detach(Collider3D* c) {
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
  RebuildShape();
}

// The compound's origin is the centre of mass, so every child is placed relative to it.
void Rigidbody3D::RebuildShape() {
  // Before there is a body, a new mass or centre of mass is only stored; CreateBody ends here and
  // applies it.
  if (!body_) return;
  const bool wasInWorld = inWorld_;
  // The body is out of the world while its shape and mass change. inWorld_ stays true meanwhile,
  // as the world is called directly and not through OnDisable.
  if (wasInWorld) world_->RemoveBody(this);
  while (compound_->getNumChildShapes() > 0) compound_->removeChildShapeByIndex(compound_->getNumChildShapes() - 1);
  for (Collider3D* c : colliders_) {
    Vec3 p;
    Quat q;
    c->PoseIn(transform(), p, q);
    // With the centre of mass at (0, -0.5, 0), a collider at the object's origin becomes a child
    // at (0, 0.5, 0).
    compound_->addChildShape(ToBt(p - centerOfMass_, q), c->shape());
  }
  btVector3 inertia(0, 0, 0);
  // Bullet takes mass 0 as not moved by forces; def_.mass keeps the configured value.
  const float mass = def_.isKinematic ? 0.f : def_.mass;
  if (mass > 0) {
    if (compound_->getNumChildShapes() > 0)
      compound_->calculateLocalInertia(mass, inertia);
    else
      inertia.setValue(0.4f * mass, 0.4f * mass, 0.4f * mass);  // a solid ball of radius 1
  }
  body_->setMassProps(mass, inertia);
  // setMassProps sets the inertia in the body's own axes; this brings it to world axes for the
  // current rotation.
  body_->updateInertiaTensor();
  if (!def_.useGravity) {
    // Bullet gives a body the world's gravity when it is added unless this flag is set, so it must
    // be set before AddBody below.
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(btVector3(0, 0, 0));
  }
  if (wasInWorld) world_->AddBody(this);
}

// Bullet's pose is that of the centre of mass, so the offset is rotated and added. An object at
// (10, 0, 0) turned 90° about y, with its centre at (1, 0, 0), puts the body at (10, 0, -1).
void Rigidbody3D::Place() {
  const Quat q = transform()->rotation();
  const btTransform pose = ToBt(transform()->position() + q * centerOfMass_, q);
  body_->setWorldTransform(pose);
  body_->setInterpolationWorldTransform(pose);
  syncedVersion_ = transform()->version();
}

void Rigidbody3D::PushPose() {
  if (def_.isKinematic || syncedVersion_ != transform()->version()) Place();
}

void Rigidbody3D::PullPose() {
  if (def_.isKinematic) return;
  const btTransform& pose = body_->getWorldTransform();
  const Quat q = FromBt(pose.getRotation());
  transform()->SetPositionAndRotation(FromBt(pose.getOrigin()) - q * centerOfMass_, q);
  // Read after the write, so that PushPose does not take the pose just written for a move by game
  // code.
  syncedVersion_ = transform()->version();
}

void Rigidbody3D::ApplyDrag(float dt) {
  if (def_.isKinematic) return;
  // Dividing, not subtracting, means a large drag slows the body without reversing it: dt 0.02 and
  // drag 50 halve the velocity.
  body_->setLinearVelocity(body_->getLinearVelocity() * (1.f / (1.f + dt * def_.drag)));
  btVector3 w = body_->getAngularVelocity() * (1.f / (1.f + dt * def_.angularDrag));
  // Scaling the whole vector keeps the spin axis: 14 rad/s against a limit of 7 is halved.
  if (const float speed = w.length(); speed > def_.maxAngularVelocity) w *= def_.maxAngularVelocity / speed;
  body_->setAngularVelocity(w);
}

void Rigidbody3D::AddForce(Vec3 force, ForceMode mode) {
  if (!body_ || def_.isKinematic) return;
  switch (mode) {
    case ForceMode::Force:
      body_->applyCentralForce(ToBt(force));
      break;
    case ForceMode::Acceleration:
      // Multiplied by the mass to cancel Bullet's division: an acceleration of 3 on 4 kg is a
      // force of 12.
      body_->applyCentralForce(ToBt(force * def_.mass));
      break;
    case ForceMode::Impulse:
      body_->applyCentralImpulse(ToBt(force));
      break;
    case ForceMode::VelocityChange:
      body_->applyCentralImpulse(ToBt(force * def_.mass));
      break;
  }
}

void Rigidbody3D::AddTorque(Vec3 torque, ForceMode mode) {
  if (!body_ || def_.isKinematic) return;
  switch (mode) {
    case ForceMode::Force:
      body_->applyTorque(ToBt(torque));
      break;
    case ForceMode::Impulse:
      body_->applyTorqueImpulse(ToBt(torque));
      break;
    case ForceMode::Acceleration:  // these two ignore the inertia
      // Added to the velocity directly, so it needs the step length: 5 rad/s² over 0.02 s adds 0.1
      // rad/s.
      body_->setAngularVelocity(body_->getAngularVelocity() + ToBt(torque * Time::fixedDeltaTime()));
      break;
    case ForceMode::VelocityChange:
      body_->setAngularVelocity(body_->getAngularVelocity() + ToBt(torque));
      break;
  }
}

void Rigidbody3D::AddExplosionForce(float force, Vec3 explosionPosition, float radius, float upwardsModifier,
                                    ForceMode mode) {
  const Vec3 toBody = worldCenterOfMass() - explosionPosition;
  const float distance = glm::length(toBody);
  if (radius > 0 && distance > radius) return;
  Vec3 direction = toBody + Vec3(0, upwardsModifier, 0);
  // A body right at the centre has no direction to normalize, so it is pushed straight up.
  direction = glm::length(direction) > 1e-6f ? glm::normalize(direction) : Vec3(0, 1, 0);
  // The falloff uses the true distance, without upwardsModifier: at 4 of a radius of 10, a force
  // of 100 becomes 60. A radius of 0 or less means full force at any distance.
  const float falloff = radius > 0 ? 1.f - distance / radius : 1.f;
  AddForce(direction * (force * falloff), mode);
}

Vec3 Rigidbody3D::velocity() const { return body_ ? FromBt(body_->getLinearVelocity()) : Vec3(0); }
void Rigidbody3D::SetVelocity(Vec3 v) {
  if (body_) body_->setLinearVelocity(ToBt(v));
}
Vec3 Rigidbody3D::angularVelocity() const { return body_ ? FromBt(body_->getAngularVelocity()) : Vec3(0); }
void Rigidbody3D::SetAngularVelocity(Vec3 w) {
  if (body_) body_->setAngularVelocity(ToBt(w));
}

void Rigidbody3D::SetMass(float mass) {
  def_.mass = mass;
  RebuildShape();
}

void Rigidbody3D::SetCenterOfMass(Vec3 local) {
  centerOfMass_ = local;
  RebuildShape();
  // The body's pose must move to the new centre, or PullPose would subtract the new offset from a
  // pose made with the old one and the object would jump.
  if (body_) Place();
}

Vec3 Rigidbody3D::worldCenterOfMass() const { return transform()->TransformPoint(centerOfMass_); }

}  // namespace engine
