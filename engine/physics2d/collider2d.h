#pragma once
// Box and circle colliders. A collider joins the rigid body on its own object or the nearest
// parent; with none it is static (and follows its transform when game code moves it). Triggers
// report overlaps (OnTriggerEnter2D), push nothing and add no mass. A disabled collider is out of
// the world. The body, the child's place on it and the transform's scale are taken when the shape
// is built: on enable, and when size, radius, offset or the trigger flag change.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class Physics2DWorld;

class Collider2D : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);

  Rigidbody2D* attachedRigidbody() const { return body_; }
  b2Fixture* fixture() const { return fixture_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Builds the shape in the frame Place() returns and hands it to AttachFixture.
  virtual void MakeFixture() = 0;
  void Rebuild();
  void AttachFixture(const void* shape);  // a b2Shape*

  // Where the shape goes on the body it joins: centre and angle in the body's frame, and the
  // transform's scale (absolute) for the sizes. Picks the body (attached or own static) first.
  struct Frame {
    Vec2 center;
    float angle;
    Vec2 scale;
  };
  Frame Place();

  bool isTrigger_ = false;
  Vec2 offset_{0};
  Rigidbody2D* body_ = nullptr;
  b2Body* ownStaticBody_ = nullptr;
  b2Fixture* fixture_ = nullptr;
  friend class Physics2DWorld;
  friend class Rigidbody2D;

 private:
  Physics2DWorld& World();
  void DropFixture();
  void PushStaticPose();  // own static body follows game-code moves of the transform

  Physics2DWorld* world_ = nullptr;
  int staticIndex_ = -1;  // slot in the world's list of static colliders
  uint64_t staticVersion_ = ~uint64_t(0);
  // A probe's trigger (see Rigidbody2D): what it overlapped at the last probe, so that only a
  // new overlap is reported. Fixed room; a trigger over more colliders at once than this hears
  // the ones past it again at every step.
  static constexpr int kMaxTouching = 8;
  Collider2D* touching_[kMaxTouching] = {};
  int touchingCount_ = 0;
};

class BoxCollider2D : public Collider2D {
 public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(Vec2 size, bool trigger = false) : size_(size) { isTrigger_ = trigger; }
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);

 protected:
  void MakeFixture() override;

 private:
  Vec2 size_{1, 1};
};

class CircleCollider2D : public Collider2D {
 public:
  CircleCollider2D() = default;
  explicit CircleCollider2D(float radius, bool trigger = false) : radius_(radius) { isTrigger_ = trigger; }
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  void MakeFixture() override;

 private:
  float radius_ = 0.5f;
};

// What OnCollisionEnter2D receives: the other side of the contact.
struct Collision2D {
  Collider2D* collider = nullptr;       // the other collider
  Collider2D* otherCollider = nullptr;  // our own collider
  SceneObject* gameObject = nullptr;    // the other collider's object
  Rigidbody2D* rigidbody = nullptr;     // the other body, when it has one
  Vec2 point{0};                        // a contact point in world space
  Vec2 relativeVelocity{0};             // ours minus the other's at the point, as the contact began
};

}  // namespace engine
