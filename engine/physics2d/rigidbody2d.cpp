#include "engine/physics2d/rigidbody2d.h"

#include <box2d/box2d.h>

#include <cassert>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d_world.h"
#include "engine/physics2d/pose2d.h"

namespace engine {

using physics2d::WorldPose;

namespace {

b2BodyType ToBox2D(BodyType type) {
  switch (type) {
    case BodyType::Dynamic:
      return b2_dynamicBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      return b2_staticBody;
  }
  return b2_dynamicBody;
}

// The colliders that belong to this body: on its object and below, down to the next body.
template <class F>
void ForEachOwnCollider(SceneObject* object, bool isBodyObject, F&& f) {
  if (!isBodyObject && object->GetComponent<Rigidbody2D>()) return;
  const auto& components = object->components();
  for (size_t i = 0; i < components.size(); ++i)
    if (auto* c = dynamic_cast<Collider2D*>(components[i]); c && !c->destroyed()) f(c);
  for (Transform* child : object->transform()->children()) ForEachOwnCollider(child->gameObject(), false, f);
}

}  // namespace

void Rigidbody2D::CreateBody() {
  if (body_) return;
  pose_ = transform();
  world_ = scene()->GetSystem<Physics2DWorld>();
  auto pose = WorldPose(*transform());
  b2BodyDef bd;
  bd.type = ToBox2D(def_.type);
  bd.position.Set(pose.x, pose.y);
  bd.angle = pose.angle;
  bd.linearDamping = def_.linearDrag;
  bd.angularDamping = def_.angularDrag;
  bd.gravityScale = def_.gravityScale;
  bd.fixedRotation = def_.freezeRotation;
  bd.enabled = false;  // OnEnable switches it on, so a disabled component never simulates
  bd.userData.pointer = reinterpret_cast<uintptr_t>(this);
  bd.linearVelocity = {pendingVelocity_.x, pendingVelocity_.y};
  bd.angularVelocity = pendingAngularVelocity_;
  body_ = world_->world().CreateBody(&bd);
  exchangedAngle_ = body_->GetAngle();
  MarkSynced();
  RefreshMass();
}

void Rigidbody2D::Awake() {
  CreateBody();
  // Colliders below that were made before this body existed sit on static bodies or an
  // ancestor's body; move them here.
  ForEachOwnCollider(gameObject(), true, [this](Collider2D* c) {
    if (c->fixture_ && c->body_ != this) c->Rebuild();
  });
}

void Rigidbody2D::OnEnable() {
  body_->SetEnabled(!runsStatic_);  // a probe stays out of Box2D's simulation
  PlaceAtTransform();
  world_->Track(this);
  if (runsStatic_) world_->TrackProbe(this);
}

void Rigidbody2D::OnDisable() {
  body_->SetEnabled(false);
  world_->Untrack(this);
  world_->UntrackProbe(this);
}

void Rigidbody2D::OnDestroy() {
  assert(body_ && "made on Awake, which always precedes OnDestroy");
  world_->Untrack(this);
  world_->UntrackProbe(this);
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
    auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
    c->fixture_ = nullptr;
    c->body_ = nullptr;
  }
  world_->world().DestroyBody(body_);
  body_ = nullptr;
  // Only this component goes: its live colliders join the next body up, or stand alone.
  if (gameObject()->destroyed()) return;
  ForEachOwnCollider(gameObject(), true, [](Collider2D* c) {
    if (!c->fixture_ && c->isActiveAndEnabled()) c->MakeFixture();
  });
}

void Rigidbody2D::MarkSynced() {
  syncedVersion_ = pose_->version();
  syncedRotation_ = pose_->rotationVersion();
}

// The heading last exchanged still holds while the rotation is untouched, which spares an atan2
// for every body that game code only moves.
float Rigidbody2D::TransformHeading() const {
  uint64_t rotation = pose_->rotationVersion();
  if (rotation == syncedRotation_) return exchangedAngle_;
  if (rotation == givenRotation_) return givenAngle_;
  return HeadingAboutZ(pose_->rotation());
}

void Rigidbody2D::PlaceAtTransform() {
  Vec3 p = pose_->position();
  exchangedAngle_ = TransformHeading();
  body_->SetTransform({p.x, p.y}, exchangedAngle_);
  body_->SetAwake(true);
  MarkSynced();
}

void Rigidbody2D::PushPose() {
  bool moved = pose_->version() != syncedVersion_;
  if (def_.type == BodyType::Kinematic) {
    GlideToTransform(moved);
    return;
  }
  if (moved) PlaceAtTransform();
}

namespace {
constexpr float kLongestGlide = 1.f;
}

// A kinematic body that game code moves a little each frame (a bullet) glides to its new pose
// over the step instead of jumping there: Box2D then sweeps it through the broadphase like any
// moving body, where a jump every step would re-insert it in the tree every step. A long move is
// still a jump.
void Rigidbody2D::GlideToTransform(bool moved) {
  // A probe only notes its glide here: it is placed after the step (FollowAfterStep), where a
  // glider would have got to, so its triggers are tested at the same poses.
  if (runsStatic_) {
    glideVelocity_ = Vec2(0);
    glideAngularVelocity_ = 0;
  }
  if (!moved) {
    if (gliding_) {
      body_->SetLinearVelocity({0, 0});
      body_->SetAngularVelocity(0);
      gliding_ = false;
    }
    return;
  }
  Vec3 p = pose_->position();
  const b2Vec2& at = body_->GetPosition();
  float dx = p.x - at.x, dy = p.y - at.y;
  if (dx * dx + dy * dy > kLongestGlide * kLongestGlide) {
    PlaceAtTransform();
    body_->SetLinearVelocity({0, 0});
    body_->SetAngularVelocity(0);
    gliding_ = false;
    return;
  }
  float turn = std::remainder(TransformHeading() - body_->GetAngle(), 2 * b2_pi);
  float rate = 1.f / Time::fixedDeltaTime();
  if (runsStatic_) {
    glideVelocity_ = {dx * rate, dy * rate};
    glideAngularVelocity_ = turn * rate;
    return;
  }
  body_->SetLinearVelocity({dx * rate, dy * rate});
  body_->SetAngularVelocity(turn * rate);
  body_->SetAwake(true);
  gliding_ = true;
  syncedVersion_ = pose_->version();
}

// Out of the broadphase, a probe's new pose costs Box2D no tree update.
void Rigidbody2D::FollowAfterStep() {
  if (pose_->version() == syncedVersion_) return;
  Vec3 p = pose_->position();
  exchangedAngle_ = TransformHeading();
  body_->SetTransform({p.x, p.y}, exchangedAngle_);
  MarkSynced();
}

void Rigidbody2D::RefreshKinematicRun() {
  if (!body_ || def_.type != BodyType::Kinematic) return;
  b2Fixture* fixtures = body_->GetFixtureList();
  if (!fixtures) return;  // keeps its way while it has no colliders: a pooled bullet goes off and on
  bool triggersOnly = !velocityDriven_;
  for (b2Fixture* f = fixtures; f && triggersOnly; f = f->GetNext()) triggersOnly = f->IsSensor();
  if (triggersOnly == runsStatic_) return;
  runsStatic_ = triggersOnly;
  gliding_ = false;
  glideVelocity_ = Vec2(0);
  glideAngularVelocity_ = 0;
  if (trackIndex_ < 0) return;  // not in play: OnEnable sets it up
  body_->SetEnabled(!triggersOnly);
  if (triggersOnly)
    world_->TrackProbe(this);
  else
    world_->UntrackProbe(this);
}

void Rigidbody2D::PullPose() {
  if (runsStatic_) {
    FollowAfterStep();
    return;
  }
  // A sleeping (or static) body has not moved since its pose was last written or read.
  if (!body_->IsAwake()) return;
  Transform* t = pose_;
  const b2Vec2& p = body_->GetPosition();
  Vec3 at = t->position();
  // A body the step did not turn keeps the rotation game code gave it, exactly as given; one the
  // step did not move either leaves the transform untouched.
  if (body_->GetAngle() == exchangedAngle_) {
    if (p.x != at.x || p.y != at.y) t->SetPosition({p.x, p.y, at.z});
    // The rotation counter stays as it was: a turn game code gave a gliding body is still unread.
    syncedVersion_ = t->version();
  } else {
    exchangedAngle_ = body_->GetAngle();
    t->SetPositionAndRotation({p.x, p.y, at.z}, RotationAboutZ(exchangedAngle_));
    MarkSynced();
  }
}

void Rigidbody2D::RefreshMass() {
  RefreshKinematicRun();
  if (!body_ || def_.type != BodyType::Dynamic) return;
  // Triggers carry no mass, so a sensing zone neither weighs nor shifts the centre.
  float area = 0;
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
    if (f->IsSensor()) continue;
    b2MassData md;
    f->GetShape()->ComputeMass(&md, 1);
    area += md.mass;
  }
  float density = area > 0 ? def_.mass / area : 0;
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) f->SetDensity(f->IsSensor() ? 0 : density);
  if (area > 0) {
    body_->ResetMassData();
  } else {
    // No solid collider: keep the mass, with the inertia of a unit square.
    b2MassData md;
    md.mass = def_.mass;
    md.center.SetZero();
    md.I = def_.mass / 6;
    body_->SetMassData(&md);
  }
}

void Rigidbody2D::AddRelativeForce(Vec2 force) {
  if (body_) body_->ApplyForceToCenter(body_->GetWorldVector({force.x, force.y}), true);
}

void Rigidbody2D::AddForce(Vec2 force) {
  if (body_) body_->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::SetHeading(float radians) {
  transform()->SetRotation(RotationAboutZ(radians));
  givenAngle_ = radians;
  givenRotation_ = transform()->rotationVersion();
}

void Rigidbody2D::AddTorque(float torque) {
  if (body_) body_->ApplyTorque(torque, true);
}

Vec2 Rigidbody2D::velocity() const {
  if (!body_) return pendingVelocity_;
  if (runsStatic_) return glideVelocity_;
  const b2Vec2& v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  DriveByVelocity(v.x != 0 || v.y != 0);
  if (body_)
    body_->SetLinearVelocity({v.x, v.y});
  else
    pendingVelocity_ = v;  // set while a scene or template is still being built
}

float Rigidbody2D::angularVelocity() const {
  if (runsStatic_) return glideAngularVelocity_;
  return body_ ? body_->GetAngularVelocity() : 0;
}

void Rigidbody2D::SetAngularVelocity(float w) {
  DriveByVelocity(w != 0);
  if (body_)
    body_->SetAngularVelocity(w);
  else
    pendingAngularVelocity_ = w;
}

// A kinematic body given a velocity moves by it, which only a Box2D kinematic body does.
void Rigidbody2D::DriveByVelocity(bool driven) {
  if (!driven || def_.type != BodyType::Kinematic || velocityDriven_) return;
  velocityDriven_ = true;
  RefreshKinematicRun();
}

void Rigidbody2D::SetMass(float mass) {
  assert(mass > 0 && "a dynamic body needs a positive mass");
  def_.mass = mass;
  RefreshMass();
}

void Rigidbody2D::SetLinearDrag(float drag) {
  def_.linearDrag = drag;
  if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  def_.angularDrag = drag;
  if (body_) body_->SetAngularDamping(drag);
}

}  // namespace engine
