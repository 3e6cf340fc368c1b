/*
 * Drives the car with forces in fixed steps. Each FixedUpdate derives speed, sideways slide and
 * the forces from the body's velocity, updates the lean and skid trails, reads the steering, then
 * applies the forces that suit the current speed. Initialize must have run first to cache the
 * transform and body. A crash sets exploded, which ends the driving forces, and reports game over
 * to the GameMasterLoop that every script of the run watches.
 */
#include "demo/simple_car_controller.h"

#include "demo/delayed_destroy.h"
#include "demo/game_master_loop.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input_axes.h"
#include "engine/physics3d/rigidbody3d.h"

namespace demo {

using engine::Vec3;

// These point into the current scene, so Initialize sets them again whenever a car starts.
engine::Transform* SimpleCarController::skidTrailsDetachedParentLeft = nullptr;
engine::Transform* SimpleCarController::skidTrailsDetachedParentRight = nullptr;

namespace {

// The shared parent of this scene: the object of that name, made when missing. Looked up by name
// because the previous scene's parent is gone with it.
engine::Transform* SharedParent(engine::Scene& scene, const char* name) {
  engine::SceneObject* o = scene.Find(name);
  if (!o) o = scene.CreateObject(name);
  return o->transform();
}

}  // namespace

// buttonDown makes FixedUpdate skip the input axis, so a held button wins until stopTuning clears
// it.
void SimpleCarController::turnLeft() {
  horizontal = -1;
  buttonDown = true;
}

void SimpleCarController::turnRight() {
  horizontal = 1;
  buttonDown = true;
}

void SimpleCarController::stopTuning() {
  horizontal = 0;
  buttonDown = false;
}

void SimpleCarController::Initialize() {
  // A demo car keeps a null gameMasterLoop, so it has no run to wait for or to end.
  if (!justDemo)
    if (engine::SceneObject* loop = scene()->FindWithTag(GameMasterLoop::kTag))
      gameMasterLoop = loop->GetComponent<GameMasterLoop>();
  // This overwrites any turnSpeed set beforehand; selectTurnType is the setting that counts.
  turnSpeed = selectTurnType == turnSpeedEnum::sharp ? 6.f : 3.4f;
  carTransform = transform();
  carRigidbody = GetComponent<engine::Rigidbody3D>();
  // Taken once at the start, so the turning torque keeps this axis even when the car tilts later.
  carUp = carTransform->up();
  carMass = carRigidbody ? carRigidbody->mass() : 1.f;
  carFwd = Vec3(0, 0, 1);
  if (carRigidbody && centerOfMass) carRigidbody->SetCenterOfMass(centerOfMass->localPosition());
  skidTrailsDetachedParentLeft = SharedParent(*scene(), "Skid Trails Left");
  skidTrailsDetachedParentRight = SharedParent(*scene(), "Skid Trails Right");
}

void SimpleCarController::FixedUpdate() {
  if (!justDemo && !(gameMasterLoop && gameMasterLoop->gameStarted)) return;
  if (!carRigidbody) return;
  const float dt = engine::Time::deltaTime();
  RollBody(dt);
  ComputePhysicsValues();
  UpdateSkidTrails();
  // Steering is read after the lean, forces and trails are worked out, so a new value reaches them
  // one step later. The same holds for throttle, which makes the first engine force zero.
  if (!buttonDown) horizontal = engine::Input::GetAxis("Horizontal");
  if (justDemo) horizontal = -1;
  // The wreck gets no more forces and coasts. Zero steering also lets the next step detach its
  // skid trails.
  if (exploded) {
    horizontal = 0;
    throttle = 0;
    return;
  }
  throttle = 1;
  if (mySpeed < maxSpeed) carRigidbody->AddForce(engineForce * dt);
  // With the default settings, at speed 20 and slide 5 the car gets both torque and grip; at speed
  // 20 and slide 15 only grip, so it must stop sliding before it can turn again; at speed 10
  // neither.
  if (mySpeed > maxSpeedToTurn && -minimumSlideSpeed < slideSpeed && slideSpeed < minimumSlideSpeed) {
    carRigidbody->AddTorque(turnVec * dt);
  } else if (mySpeed < maxSpeedToTurn) {
    return;
  }
  carRigidbody->AddForce(imp * dt);
}

void SimpleCarController::RollBody(float dt) {
  if (!carBody) return;
  const float roll = horizontal > 0 ? kBodyRoll : horizontal < 0 ? -kBodyRoll : 0.f;
  const engine::Quat target = engine::Euler(0, 0, roll);
  // Each step covers the fraction dt of the remaining lean, 2% for a 0.02 s step, so the body
  // eases over. A lerp shortens the quaternion, hence the normalise.
  carBody->SetLocalRotation(glm::normalize(glm::lerp(carBody->localRotation(), target, engine::Clamp01(dt))));
}

void SimpleCarController::ComputePhysicsValues() {
  myRight = carTransform->right();
  velo = carRigidbody->velocity();
  flatVelo = Vec3(velo.x, 0, velo.z);
  dir = carTransform->rotation() * carFwd;
  flatDir = engine::Normalized(Vec3(dir.x, 0, dir.z));
  slideSpeed = glm::dot(myRight, flatVelo);
  mySpeed = glm::length(flatVelo);
  engineForce = flatDir * power * throttle * carMass;
  actualTurn = horizontal;
  turnVec = carUp * turnSpeed * actualTurn * carMass * 800.f;
  // Grip fades from 100 at rest to carGrip at speed 50 and above; with carGrip 70, speed 25 gives
  // 85.
  actualGrip = glm::mix(100.f, carGrip, engine::Clamp01(mySpeed * 0.02f));
  // The minus sign points the force against the slide.
  imp = myRight * -(actualGrip * slideSpeed * carMass);
}

void SimpleCarController::UpdateSkidTrails() {
  if (!skidTrailPrefab) return;
  // A new pair starts only when both are gone, so swinging straight from left to right continues
  // the same trails.
  if (horizontal != 0 && !skidTrailLeft && !skidTrailRight) {
    skidTrailLeft = MakeTrail(rearLeftSkidGenerator);
    skidTrailRight = MakeTrail(rearRightSkidGenerator);
    leavingSkidTrail = true;
  } else if (horizontal == 0 && (skidTrailLeft || skidTrailRight)) {
    DetachTrail(skidTrailLeft, skidTrailsDetachedParentLeft);
    DetachTrail(skidTrailRight, skidTrailsDetachedParentRight);
    leavingSkidTrail = false;
  }
}

engine::Transform* SimpleCarController::MakeTrail(engine::Transform* generator) {
  engine::SceneObject* trail = scene()->Instantiate(skidTrailPrefab);
  trail->transform()->SetParent(carTransform, false);
  trail->transform()->SetLocalPosition(generator ? generator->localPosition() : Vec3(0));
  return trail->transform();
}

// The trail is taken by reference so that clearing it here empties the car's own field, which lets
// UpdateSkidTrails start a new pair. The detached trail removes itself after its lifetime.
void SimpleCarController::DetachTrail(engine::Transform*& trail, engine::Transform* parent) {
  if (!trail) return;
  trail->SetParent(parent, true);
  trail->gameObject()->AddComponent<DelayedDestroy>(kTrailLifetime);
  trail = nullptr;
}

void SimpleCarController::OnCollisionEnter(const engine::Collision3D& collision) {
  if (exploded || !collision.gameObject) return;
  if (!collision.gameObject->CompareTag(kParkedCarTag) && !collision.gameObject->CompareTag(kPoliceCarTag)) return;
  // Set before anything else happens, so further contacts in the same pile-up are ignored.
  exploded = true;
  // Stored before gameOver is raised, because DriveRecorder reads it as soon as it sees that flag.
  crashedInto_ = collision.gameObject->tag;
  if (explodePrefab) scene()->Instantiate(explodePrefab, carTransform->position(), engine::Identity());
  if (gameMasterLoop) {
    gameMasterLoop->gameOver = true;
    gameMasterLoop->gameOverMenuShow();
  }
}

}  // namespace demo
