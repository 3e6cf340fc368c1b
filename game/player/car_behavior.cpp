/*
 * Steers and drives the player's car. The stick listener stores the last direction, Update turns
 * the car toward it and carries the camera along, and FixedUpdate pushes the car along its own y
 * axis; both updates wait for a running game. The speed event scales push and turn rate together.
 * SetActived switches the car with its trails and exhaust and restores collider and default
 * speeds, while Init clears abilities, effects and steering.
 */
#include "game/player/car_behavior.h"

#include <cassert>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/virtual_joystick.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "game/core/event_manger.h"
#include "game/core/exhaust.h"
#include "game/core/game_const.h"
#include "game/core/local_save.h"
#include "game/core/skin_id.h"
#include "game/flow/game_manager.h"
#include "game/player/ability.h"

namespace game {
namespace {

bool GameRuns() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->CheckGameStart();
}

// The emitter styles lit on the left and right for a saved exhaust skin; -1 lights none.
struct EmitterPair {
  int left, right;
};
EmitterPair EmittersFor(const std::optional<Exhaust>& saved) {
  // Nothing saved yet lights the same pair as Exhaust0, while an id outside the cases below lights
  // none.
  if (!saved) return {0, 0};
  switch (SkinID(saved->exhaust)) {
    case SkinID::Exhaust0:
      return {0, 0};
    case SkinID::Exhaust1:
      return {1, 1};
    case SkinID::Exhaust2:
      return {2, 2};
    case SkinID::Exhaust3:
      return {3, 3};
    case SkinID::Exhaust4:
      return {3, 1};
    case SkinID::Exhaust5:
      return {2, 3};
    default:
      return {-1, -1};
  }
}

void Light(engine::SceneObject* emitter) {
  assert(emitter && "the car template needs four exhaust emitters a side");
  if (!emitter) return;
  emitter->SetActive(true);
  if (auto* ps = emitter->GetComponent<engine::ParticleSystem>()) ps->Play();
}

EventHandler SpeedHandler(CarBehavior* car) { return EventHandler::Bind<&CarBehavior::ReceiveGetSpeed>(car); }

}  // namespace

CarBehavior::~CarBehavior() {
  // The bus outlives every scene; a car that goes away must not stay bound to it.
  EventManger::Instance().UnRegisterEvent(GameEventType::Skill_Speed, SpeedHandler(this));
}

void CarBehavior::Awake() {
  abilities_.reserve(8);  // more kinds than a car ever holds at once
  EventManger::Instance().UnRegisterEvent(GameEventType::Skill_Speed);
  EventManger::Instance().RegisterEvent(GameEventType::Skill_Speed, SpeedHandler(this));
}

void CarBehavior::Start() {
  AddJoystick();
  _boxCollider = GetComponent<engine::BoxCollider2D>();
  Camera = scene()->FindWithTag(GameConst::maincamera_Tag);
  Car_Body = GetComponent<engine::Rigidbody2D>();
}

void CarBehavior::OnDestroy() { RemoveJoystick(); }

void CarBehavior::SetActived(bool v) {
  actived = v;
  gameObject()->SetActive(v);
  for (engine::TrailRenderer* trail : {Trail_L, Trail_R}) {
    if (!trail) continue;
    // Drops the old points, so a car put back elsewhere does not draw a line from its last place.
    trail->Clear();
    trail->SetEnabled(v);
  }
  // Removing first is what makes the rebind happen, as AddJoystick does nothing for a stick
  // already bound.
  RemoveJoystick();
  AddJoystick();
  // Undoes an earlier HideCollider; the pointer is null until Start has run.
  if (_boxCollider) _boxCollider->SetEnabled(true);
  moveCamera = true;
  MoveSpeed = defaultSpeed;
  TurnSpeed = defaultturn;
  SetPs(v);
}

void CarBehavior::SetPs(bool active) {
  // All emitters go dark first, so a changed skin does not leave the former pair lit beside the
  // new one.
  for (engine::SceneObject* emitter : ps_l)
    if (emitter) emitter->SetActive(false);
  for (engine::SceneObject* emitter : ps_r)
    if (emitter) emitter->SetActive(false);
  if (!active) return;
  EmitterPair pair = EmittersFor(LocalSave::Get<Exhaust>(GameConst::FileName_Exhaust));
  // The -1 must not reach the casts below, where it would become a huge index.
  if (pair.left < 0) return;
  Light(ps_l[size_t(pair.left)]);
  Light(ps_r[size_t(pair.right)]);
}

void CarBehavior::Init() {
  abilities_.clear();
  GetComponents(abilities_);
  for (Ability* ability : abilities_) ability->CancleAbility();
  // The list must not keep pointers to abilities that have just been cancelled.
  abilities_.clear();
  invincible = false;
  turnInvert = false;
  isSpeed = false;
  if (shiled) shiled->SetActive(false);
  rotation = engine::Identity();
  // Without a direction Update leaves the car's rotation alone until the stick is moved.
  destDir.reset();
}

// One binding at most: the first frame binds on top of the switch-on, and a level pass must be
// able to take the stick away with a single RemoveJoystick.
void CarBehavior::AddJoystick() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->Joystick || boundStick_ == gm->Joystick) return;
  RemoveJoystick();
  gm->Joystick->AddMoveListener(this, [this](engine::Vec2 dir) { Joystick(dir); });
  boundStick_ = gm->Joystick;
}

void CarBehavior::RemoveJoystick() {
  // When the manager is already gone the stick may be too, so it is not touched.
  if (!GameManager::Instance() || !boundStick_) return;
  boundStick_->RemoveMoveListener(this);
  boundStick_ = nullptr;
}

void CarBehavior::HideCollider() {
  if (_boxCollider) _boxCollider->SetEnabled(false);
}

void CarBehavior::Joystick(engine::Vec2 dir) {
  // A stick dragged back onto its centre names no direction; atan2 would read it as "right".
  if (dir.x == 0 && dir.y == 0) return;
  destDir = dir;
}

void CarBehavior::ReceiveGetSpeed(const BaseEventMsg& msg) {
  float f = msg.Params[0].Get<float>();
  // Taken from the default, not the current speed, so events do not pile up: a factor of 1.5 sent
  // twice still gives 1.5 times, and 1 restores normal driving.
  MoveSpeed = f * defaultSpeed;
  TurnSpeed = f * defaultturn;
}

void CarBehavior::Update() {
  if (!GameRuns()) return;
  engine::Transform* tf = transform();
  if (moveCamera && Camera) {
    engine::Vec3 car = tf->position();
    engine::Transform* cam = Camera->transform();
    // Only x and y follow the car; the camera keeps its own depth.
    cam->SetPosition({car.x, car.y, cam->position().z});
  }
  if (!destDir) return;
  engine::Vec2 d = engine::Normalized(*destDir);
  // atan2 counts from the right, but the car drives along its y axis, hence the 90 degrees: stick
  // up gives 90 - 90 = 0, stick right gives 0 - 90 = -90.
  float a = std::atan2(d.y, d.x) * engine::kRad2Deg - 90;
  // Mirrors left and right: the -90 of a stick held right becomes 90, while straight up stays 0.
  if (turnInvert) a = -a;
  rotation = engine::RotationZ(a);
  // Covers a share of the remaining angle each frame, so the turn eases out; a TurnSpeed of 5 and
  // a frame of 0.02 s cover a tenth.
  tf->SetRotation(engine::Slerp(tf->rotation(), rotation, TurnSpeed * engine::Time::deltaTime()));
}

void CarBehavior::FixedUpdate() {
  if (!GameRuns() || !Car_Body) return;
  // MoveSpeed acts as a force here, not as a velocity.
  Car_Body->AddRelativeForce({0, MoveSpeed});
}

}  // namespace game
