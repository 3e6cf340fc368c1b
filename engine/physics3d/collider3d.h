#pragma once
// Box colliders for the 3D world. A collider joins the rigid body on its own object or the nearest
// parent; with none it stands alone as static geometry that follows its transform. The shape, its
// place on the body and the body are taken when the collider is enabled; the transform's scale is
// not applied (sizes are world units).
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class Rigidbody3D;
class Physics3DWorld;

class Collider3D : public Component {
 public:
  Collider3D();           // out of line, as Bullet's types are incomplete here
  Vec3 center{0};         // the shape's centre in the collider object's frame
  float friction = 0.5f;  // standing alone; on a body the body's friction counts

  Rigidbody3D* attachedRigidbody() const { return body_; }
  // Whether the sphere touches this collider's shape as it stands now.
  bool OverlapsSphere(Vec3 sphereCenter, float radius) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  ~Collider3D() override;

  // Engine use.
  btCollisionShape* shape() const { return shape_.get(); }
  // Pose of the shape's centre relative to `frame`'s object (world when null).
  void PoseIn(const class Transform* frame, Vec3& position, Quat& rotation) const;

 protected:
  virtual std::unique_ptr<btCollisionShape> MakeShape() const = 0;
  virtual Vec3 halfExtents() const = 0;

 private:
  friend class Physics3DWorld;
  friend class Rigidbody3D;
  void Join();
  void Leave();
  void PushStaticPose();

  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> static_;  // own static object when no body holds it
  Rigidbody3D* body_ = nullptr;
  Physics3DWorld* world_ = nullptr;
  unsigned staticVersion_ = ~0u;
  bool joined_ = false;
};

class BoxCollider3D : public Collider3D {
 public:
  BoxCollider3D() = default;
  explicit BoxCollider3D(Vec3 size, Vec3 centre = Vec3(0)) : size(size) { center = centre; }
  Vec3 size{1, 1, 1};

 protected:
  std::unique_ptr<btCollisionShape> MakeShape() const override;
  Vec3 halfExtents() const override { return size * 0.5f; }
};

}  // namespace engine
