#pragma once
// Drives the player car: thrust along the car's local +y every physics step, a smooth turn towards
// the last joystick direction every frame, the camera following, the exhaust emitters of the saved
// exhaust skin. Driving only happens while GameManager::CheckGameStart() holds.
//
// The car template sets: Trail_L, Trail_R, ps_l / ps_r (four emitter objects per side, styles 0..3;
// each may carry a ParticleSystem, which is played when its object is lit), shiled (the child named
// "Shield"), and optionally defaultSpeed / defaultturn. The car object also needs a Rigidbody2D and
// a BoxCollider2D; _boxCollider, Car_Body and Camera are looked up before the first frame.
//
// Other components write MoveSpeed, invincible, turnInvert, isSpeed and moveCamera directly.
#include <array>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class BoxCollider2D;
class Rigidbody2D;
class SceneObject;
class TrailRenderer;
class VirtualJoystick;
}  // namespace engine

namespace game {

class Ability;
class BaseEventMsg;

class CarBehavior : public engine::Component {
 public:
  ~CarBehavior() override;

  engine::TrailRenderer* Trail_L = nullptr;
  engine::TrailRenderer* Trail_R = nullptr;
  engine::BoxCollider2D* _boxCollider = nullptr;
  // While true the main camera follows the car.
  bool moveCamera = false;
  // Exhaust emitters by style, index 0..3.
  std::array<engine::SceneObject*, 4> ps_l{};
  std::array<engine::SceneObject*, 4> ps_r{};
  engine::SceneObject* shiled = nullptr;
  float defaultSpeed = 30;  // base thrust (force units)
  float defaultturn = 3;    // base turn rate (fraction of the remaining angle per second)
  float MoveSpeed = 0;
  float TurnSpeed = 0;
  // While true enemy hits cost no life.
  bool invincible = false;
  // While true steering is mirrored left to right.
  bool turnInvert = false;
  // True while a speed-up runs.
  bool isSpeed = false;
  engine::Rigidbody2D* Car_Body = nullptr;
  engine::SceneObject* Camera = nullptr;  // tagged "MainCamera"
  engine::Quat rotation{1, 0, 0, 0};      // the heading being turned towards
  std::optional<engine::Vec2> destDir;    // the last joystick direction

  // Whether the car is in play; setting it switches the car object and its trails on or off.
  bool Actived() const { return actived; }
  void SetActived(bool v);

  // Resets for a fresh run: cancels every ability, clears the flags, hides the shield, forgets the
  // heading target.
  void Init();
  // Bind / unbind Joystick() to GameManager::Instance()->Joystick; nothing without a game manager.
  // The car holds at most one binding, so one RemoveJoystick always takes the stick away.
  void AddJoystick();
  void RemoveJoystick();
  void HideCollider();
  // The joystick's move event.
  void Joystick(engine::Vec2 dir);
  // Skill_Speed: Params[0] is the float speed factor.
  void ReceiveGetSpeed(const BaseEventMsg& msg);
  // Lights the saved exhaust skin's emitter pair, or switches every emitter off.
  void SetPs(bool active);

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  bool actived = false;
  engine::VirtualJoystick* boundStick_ = nullptr;  // the stick Joystick() is bound to
  // Init's scratch list; keeps its capacity so a reset allocates nothing after the first.
  std::vector<Ability*> abilities_;
};

}  // namespace game
