#include "game/world/enemy_behavior.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics2d/rigidbody2d.h"
#include "game/core/game_const.h"
#include "game/core/local_save.h"
#include "game/flow/game_manager.h"
#include "game/flow/player_settings.h"

namespace game {
void EnemyBehavior::Start() { player = GameManager::Instance()->player; }

void EnemyBehavior::OnEnable() {
  moveSpeed = defaultmoveSpeed;
  if (PlayerSettings::Load().RelaxedChase) moveSpeed *= PlayerSettings::kRelaxedEnemySpeed;
  turnSpeed = defaultturnSpeed;
  Car_Body = GetComponent<engine::Rigidbody2D>();
  if (gameObject()->activeSelf()) StartCoroutine(SetSpeend(), "SetSpeend");
}

void EnemyBehavior::Update() {
  if (GameManager::Instance()->CheckGameStart()) Turn();
}

void EnemyBehavior::FixedUpdate() {
  if (GameManager::Instance()->CheckGameStart()) Move();
}

void EnemyBehavior::Turn() {
  if (!player) {
    engine::Debug::LogError("为空");
    return;
  }
  engine::Transform* self = transform();
  engine::Vec3 d = player->transform()->position() - self->position();
  // The nose is local +y, hence the quarter turn.
  constexpr float kQuarterTurn = engine::kPi / 2;
  float bearing = std::atan2(d.y, d.x) - kQuarterTurn;
  float t = engine::Clamp01(turnSpeed * engine::Time::deltaTime());
  // A car still as this turned it last keeps the heading it was given, which spares an atan2.
  float heading = heading_;
  if (self->rotationVersion() != turnedVersion_) {
    engine::Quat now = self->rotation();
    if (now.x != 0 || now.y != 0) {  // tipped out of the plane by someone: the full turn
      self->SetRotation(engine::Slerp(now, engine::RotationAboutZ(bearing), t));
      return;
    }
    heading = engine::HeadingAboutZ(now);
  }
  heading_ = engine::SlerpAngle(heading, bearing, t);
  if (Car_Body)
    Car_Body->SetHeading(heading_);  // the body takes the angle as it is, without an atan2
  else
    self->SetRotation(engine::RotationAboutZ(heading_));
  turnedVersion_ = self->rotationVersion();
}

void EnemyBehavior::Move() {
  if (Car_Body) Car_Body->AddRelativeForce(engine::Vec2(0, moveSpeed));
}

float EnemyBehavior::FbiFactor(int level) {
  if (level % 10 != 0) return 1;
  if (level < 50) return 1 + float(level / 10) / 20;
  return 1.25f;
}

engine::Routine EnemyBehavior::SetSpeend() {
  engine::Debug::LogWarning("设置速度");
  std::optional<LocalLevel> saved = SavedLevel();
  if (Type == EnemyType::FBI && saved) {
    float factor = FbiFactor(saved->level);
    moveSpeed *= factor;
    turnSpeed *= factor;
  }
  co_await engine::WaitForEndOfFrame{};
}

std::optional<LocalLevel> EnemyBehavior::SavedLevel() {
  if (!savedLevelRead_) savedLevel_ = LocalSave::Get<LocalLevel>(GameConst::FileName_LocalLevel);
  savedLevelRead_ = true;
  return savedLevel_;
}

// The next activation reads the level afresh, whichever of its components asks first.
void EnemyBehavior::OnDisable() { savedLevelRead_ = false; }

}  // namespace game
