#include "engine/physics2d/collider2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics2d/physics2d_world.h"
#include "engine/physics2d/pose2d.h"
#include "engine/physics2d/rigidbody2d.h"

namespace engine {

using physics2d::WorldPose;

namespace {

// Some grip, no bounce.
constexpr float kFriction = 0.4f;
// Tweens scale things from 0; Box2D cannot weigh or sweep a shape with no area.
constexpr float kMinExtent = 0.001f;

Rigidbody2D* NearestBody(Transform* t) {
  for (; t; t = t->parent())
    if (auto* rb = t->gameObject()->GetComponent<Rigidbody2D>()) return rb;
  return nullptr;
}

}  // namespace

Physics2DWorld& Collider2D::World() {
  if (!world_) world_ = scene()->GetSystem<Physics2DWorld>();
  return *world_;
}

void Collider2D::Awake() { World(); }

// The fixture lives exactly while the collider is enabled and active: a disabled collider has
// none, so it can neither touch nor report.
void Collider2D::OnEnable() { MakeFixture(); }

void Collider2D::OnDisable() {
  DropFixture();
  World().ForgetCollider(this);
}

void Collider2D::OnDestroy() {
  DropFixture();
  World().ForgetCollider(this);
}

void Collider2D::SetTrigger(bool trigger) {
  isTrigger_ = trigger;
  Rebuild();
}

void Collider2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  Rebuild();
}

void Collider2D::Rebuild() {
  if (!fixture_) return;  // not in the world now; the next enable builds with the new values
  DropFixture();
  MakeFixture();
}

Collider2D::Frame Collider2D::Place() {
  assert(!fixture_ && !ownStaticBody_);
  Transform* t = transform();
  Vec3 s = t->lossyScale();
  Frame frame{offset_ * Vec2(s.x, s.y), 0, Vec2(std::fabs(s.x), std::fabs(s.y))};
  if (Rigidbody2D* rb = NearestBody(t)) {
    rb->CreateBody();
    body_ = rb;
    if (rb->gameObject() != gameObject()) {
      // A child collider: its offset point and heading, expressed in the body's frame.
      Vec3 w = t->TransformPoint(Vec3(offset_, 0));
      auto bp = WorldPose(*rb->transform());
      float c = std::cos(bp.angle), sn = std::sin(bp.angle);
      float dx = w.x - bp.x, dy = w.y - bp.y;
      frame.center = {c * dx + sn * dy, -sn * dx + c * dy};
      frame.angle = WorldPose(*t).angle - bp.angle;
    }
    return frame;
  }
  body_ = nullptr;
  auto pose = WorldPose(*t);
  b2BodyDef bd;
  bd.type = b2_staticBody;
  bd.position.Set(pose.x, pose.y);
  bd.angle = pose.angle;
  ownStaticBody_ = World().world().CreateBody(&bd);
  staticVersion_ = t->version();
  World().TrackStatic(this);
  return frame;
}

void Collider2D::AttachFixture(const void* shape) {
  b2FixtureDef fd;
  fd.shape = static_cast<const b2Shape*>(shape);
  fd.isSensor = isTrigger_;
  fd.friction = kFriction;
  fd.density = 0;  // the body sets densities so that it weighs its mass
  fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
  if (body_) {
    fixture_ = body_->body_->CreateFixture(&fd);
    body_->RefreshMass();
  } else {
    fixture_ = ownStaticBody_->CreateFixture(&fd);
  }
}

void Collider2D::DropFixture() {
  if (!fixture_) return;
  if (ownStaticBody_) {
    World().UntrackStatic(this);
    World().world().DestroyBody(ownStaticBody_);  // takes the fixture with it
    ownStaticBody_ = nullptr;
  } else {
    Rigidbody2D* rb = body_;
    rb->body_->DestroyFixture(fixture_);
    body_ = nullptr;
    rb->RefreshMass();
  }
  fixture_ = nullptr;
}

void Collider2D::PushStaticPose() {
  uint64_t v = transform()->version();
  if (v == staticVersion_) return;
  auto pose = WorldPose(*transform());
  ownStaticBody_->SetTransform({pose.x, pose.y}, pose.angle);
  staticVersion_ = v;
}

void BoxCollider2D::SetSize(Vec2 size) {
  size_ = size;
  Rebuild();
}

void BoxCollider2D::MakeFixture() {
  Frame f = Place();
  b2PolygonShape shape;
  shape.SetAsBox(std::max(size_.x * f.scale.x / 2, kMinExtent), std::max(size_.y * f.scale.y / 2, kMinExtent),
                 {f.center.x, f.center.y}, f.angle);
  AttachFixture(&shape);
}

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  Rebuild();
}

void CircleCollider2D::MakeFixture() {
  Frame f = Place();
  b2CircleShape shape;
  shape.m_radius = std::max(radius_ * std::max(f.scale.x, f.scale.y), kMinExtent);
  shape.m_p.Set(f.center.x, f.center.y);
  AttachFixture(&shape);
}

}  // namespace engine
