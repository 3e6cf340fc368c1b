#pragma once
// The demo car: always full throttle along the ground, steered left or right. Turning torque works
// only from maxSpeedToTurn up and while the car does not slide sideways by minimumSlideSpeed or
// more; the sideways grip works from maxSpeedToTurn up. The body rolls a little and two skid trails
// are laid while steering. Hitting a parked or police car explodes it once and ends the run.
#include <string>

#include "demo/turn_speed_enum.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/physics3d/collision3d.h"

namespace engine {
class Rigidbody3D;
class Transform;
}  // namespace engine

namespace demo {

class GameMasterLoop;

class SimpleCarController : public engine::Component, public engine::CollisionListener3D {
 public:
  // Settings.
  float maxSpeedToTurn = 18;
  engine::Template explodePrefab;
  engine::Transform* rearLeftSkidGenerator = nullptr;
  engine::Transform* rearRightSkidGenerator = nullptr;
  engine::Transform* carBody = nullptr;
  float power = 300;
  float maxSpeed = 50;
  float minimumSlideSpeed = 13;
  float carGrip = 70;
  turnSpeedEnum selectTurnType = turnSpeedEnum::nromal;
  float turnSpeed = 3.4f;
  engine::Transform* centerOfMass = nullptr;
  engine::Template skidTrailPrefab;
  bool justDemo = false;

  // Working state.
  float throttle = 0;
  engine::Vec3 myRight{0}, velo{0}, flatVelo{0}, dir{0}, flatDir{0}, carUp{0};
  engine::Transform* carTransform = nullptr;
  engine::Rigidbody3D* carRigidbody = nullptr;
  engine::Vec3 engineForce{0};
  bool exploded = false;
  engine::Vec3 turnVec{0}, imp{0};
  float actualTurn = 0, carMass = 0, actualGrip = 0, horizontal = 0, slideSpeed = 0, mySpeed = 0;
  engine::Vec3 carFwd{0, 0, 1};
  engine::Transform* skidTrailLeft = nullptr;
  engine::Transform* skidTrailRight = nullptr;
  bool buttonDown = false;
  bool leavingSkidTrail = false;
  GameMasterLoop* gameMasterLoop = nullptr;
  // Shared by every car: where detached trails go. Looked up again in each scene.
  static engine::Transform* skidTrailsDetachedParentLeft;
  static engine::Transform* skidTrailsDetachedParentRight;

  static constexpr float kBodyRoll = 3.78f;    // degrees
  static constexpr float kTrailLifetime = 10;  // seconds a detached trail stays
  static constexpr const char* kParkedCarTag = "parked_car";
  static constexpr const char* kPoliceCarTag = "police_car";

  void turnLeft();
  void turnRight();
  void stopTuning();
  void Initialize();

  // The tag of what the car crashed into; empty while it has not.
  const std::string& crashedInto() const { return crashedInto_; }

  void Start() override { Initialize(); }
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision3D& collision) override;

 private:
  void RollBody(float dt);
  void ComputePhysicsValues();
  void UpdateSkidTrails();
  engine::Transform* MakeTrail(engine::Transform* generator);
  void DetachTrail(engine::Transform*& trail, engine::Transform* parent);

  std::string crashedInto_;
};

}  // namespace demo
