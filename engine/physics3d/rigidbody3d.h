#pragma once
// A 3D rigid body over Bullet. Game code moving the transform moves the body before the next step;
// after the step a dynamic body writes its pose back. Forces and torques added with ForceMode::Force
// act over the next step only; impulses change the velocity at once.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

class btRigidBody;
class btCompoundShape;

namespace engine {

class Physics3DWorld;
class Collider3D;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

struct Rigidbody3DDef {
  float mass = 1;                          // kg
  float drag = 0;                          // velocity *= 1 / (1 + dt × drag) each step
  float angularDrag = 0.05f;               // the same for the angular velocity
  float maxAngularVelocity = 7;            // rad/s
  bool useGravity = true;                  // 9.81 m/s² down the y axis
  bool isKinematic = false;                // moved only by its transform; pushes dynamic bodies
  float friction = 0.5f;                   // multiplied with the other side's
  Vec3 linearFactor{1}, angularFactor{1};  // 0 on an axis locks it
};

class Rigidbody3D : public Component {
 public:
  Rigidbody3D();  // out of line, as Bullet's types are incomplete here
  explicit Rigidbody3D(const Rigidbody3DDef& def);
  ~Rigidbody3D() override;

  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  // The force falls off linearly from `force` at the centre to 0 at `radius` (nothing beyond);
  // it points from the centre, lowered by `upwardsModifier`, to the body's centre of mass.
  void AddExplosionForce(float force, Vec3 explosionPosition, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  Vec3 velocity() const;
  void SetVelocity(Vec3 v);
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 w);
  float mass() const { return def_.mass; }
  void SetMass(float mass);
  // In the object's own frame.
  Vec3 centerOfMass() const { return centerOfMass_; }
  void SetCenterOfMass(Vec3 local);
  Vec3 worldCenterOfMass() const;
  bool isKinematic() const { return def_.isKinematic; }
  const Rigidbody3DDef& def() const { return def_; }
  const std::vector<Collider3D*>& colliders() const { return colliders_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Engine use.
  btRigidBody* body() const { return body_.get(); }

 private:
  friend class Physics3DWorld;
  friend class Collider3D;
  void CreateBody();
  void Attach(Collider3D* c);
  void Detach(Collider3D* c);
  void RebuildShape();
  void PushPose();  // transform → body, when game code moved it (every step when kinematic)
  void PullPose();  // body → transform, after the step
  void ApplyDrag(float dt);
  void Place();

  Rigidbody3DDef def_;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> compound_;
  std::vector<Collider3D*> colliders_;
  Vec3 centerOfMass_{0};
  Physics3DWorld* world_ = nullptr;
  unsigned syncedVersion_ = ~0u;
  bool inWorld_ = false;
};

}  // namespace engine
