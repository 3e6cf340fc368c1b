#pragma once
// Box and circle colliders. A collider joins the rigid body on its own object or the nearest
// parent; with none it is static. Triggers report overlaps (OnTriggerEnter2D) and push nothing.
#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Fixture;

namespace engine {

class Rigidbody2D;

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
  virtual void MakeFixture() = 0;
  void Rebuild();
  void AttachFixture(const void* shape);  // a b2Shape*

  bool isTrigger_ = false;
  Vec2 offset_{0};
  Rigidbody2D* body_ = nullptr;
  b2Body* ownStaticBody_ = nullptr;
  b2Fixture* fixture_ = nullptr;
  friend class Physics2DWorld;
  friend class Rigidbody2D;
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
  Vec2 relativeVelocity{0};
};

}  // namespace engine
