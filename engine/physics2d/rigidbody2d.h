#pragma once
// A 2D rigid body over Box2D. Game code moving the transform moves the body before the next step;
// after the step the body's pose is written back to the transform (position x, y; rotation about z).
// A kinematic body follows its transform. One whose colliders are all triggers and that is moved
// only by its transform (a bullet) is a probe: it stays out of Box2D's simulation and broadphase,
// and before each step the world asks the broadphase what its triggers overlap, reporting the
// overlaps that began as Box2D reports a sensor's. Box2D would make it an island of its own, and a
// body moved every step would be taken out of its tree and put back every step; a probe costs one
// query. It meets dynamic bodies, awake or asleep, on the step Box2D's own sensor would.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;

namespace engine {

class Physics2DWorld;

enum class BodyType { Dynamic, Kinematic, Static };

struct RigidbodyDef {
  BodyType type = BodyType::Dynamic;
  float mass = 1;        // kg; the colliders' density is set so the body weighs this
  float linearDrag = 0;  // velocity *= 1 / (1 + dt * drag) each step
  float angularDrag = 0.05f;
  float gravityScale = 0;  // top-down game: no gravity unless asked
  bool freezeRotation = false;
};

class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  explicit Rigidbody2D(const RigidbodyDef& def) : def_(def) {}

  // A continuous force for this step, in the body's own frame (rotated by its heading).
  void AddRelativeForce(Vec2 force);
  void AddForce(Vec2 force);
  void AddTorque(float torque);
  // Turns the object about z to `radians`, as transform()->SetRotation(RotationAboutZ(radians))
  // would, and keeps the angle: the next step takes it as given instead of out of the quaternion.
  void SetHeading(float radians);

  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  float angularVelocity() const;
  void SetAngularVelocity(float w);
  float mass() const { return def_.mass; }
  void SetMass(float mass);
  float linearDrag() const { return def_.linearDrag; }
  void SetLinearDrag(float drag);
  float angularDrag() const { return def_.angularDrag; }
  void SetAngularDrag(float drag);
  const RigidbodyDef& def() const { return def_; }

  b2Body* body() const { return body_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Physics2DWorld;
  friend class Collider2D;
  void CreateBody();  // on Awake, or earlier when a collider on this object needs it
  void PushPose();    // transform → body, when game code moved it
  void PullPose();    // body → transform, after the step
  void MarkSynced();  // the transform and the body agree now
  float TransformHeading() const;
  void GlideToTransform(bool moved);
  void FollowAfterStep();
  void RefreshKinematicRun();
  void DriveByVelocity(bool driven);
  void PlaceAtTransform();
  void RefreshMass();

  RigidbodyDef def_;
  b2Body* body_ = nullptr;
  Vec2 pendingVelocity_{0};
  float pendingAngularVelocity_ = 0;
  bool gliding_ = false;
  bool runsStatic_ = false;      // a probe: a trigger-only kinematic body, see above
  bool velocityDriven_ = false;  // game code gave this kinematic body a velocity of its own
  Vec2 glideVelocity_{0};        // what a probe reports: its last step's move per second
  float glideAngularVelocity_ = 0;
  float exchangedAngle_ = 0;  // the heading last passed between transform and body
  float givenAngle_ = 0;      // the heading SetHeading gave, while the rotation is still that
  uint64_t givenRotation_ = ~uint64_t(0);
  Physics2DWorld* world_ = nullptr;
  Transform* pose_ = nullptr;  // this object's transform, held for the sync before and after each step
  uint64_t syncedVersion_ = ~uint64_t(0);  // the transform's change counters when last in step
  uint64_t syncedRotation_ = ~uint64_t(0);
  int trackIndex_ = -1;  // slot in the world's flat list of stepped bodies
  int probeIndex_ = -1;  // slot in the world's list of probes
};

}  // namespace engine
