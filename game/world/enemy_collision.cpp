/*
 * Turns physics contacts into damage on this car's EnemyHealth. Start caches the components and
 * the camera that the callbacks use. A crash must pass the visibility test and costs one point,
 * while a bullet skips both the test and the health count.
 */
#include "game/world/enemy_collision.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/camera.h"
#include "game/core/game_const.h"
#include "game/player/bullet_control.h"
#include "game/world/enemy_behavior.h"
#include "game/world/enemy_health.h"
#include "game/world/refresh_base.h"

namespace game {

void EnemyCollision::Start() {
  enemyBehavior = GetComponent<EnemyBehavior>();
  enemyHealth = GetComponent<EnemyHealth>();
  engine::SceneObject* cameraObject = scene()->FindWithTag(GameConst::maincamera_Tag);
  gamecamera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
}

void EnemyCollision::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag(GameConst::enemy_Tag)) return;
  if (enemyHealth && IsHealthDecrease()) enemyHealth->HealthDecrease();
}

void EnemyCollision::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || !other->gameObject()->CompareTag(GameConst::Bullet_Tag)) return;
  if (auto* bullet = other->gameObject()->GetComponent<BulletControl>()) bullet->DestoryBullet();
  if (enemyHealth) enemyHealth->DestoryCar(false);
}

bool EnemyCollision::IsHealthDecrease() const {
  // Without a camera nothing counts as visible, so crashes cost no health.
  if (!gamecamera) return false;
  engine::Vec3 bl, tr;
  RefreshBase::ViewCorners(*gamecamera, bl, tr);
  engine::Vec3 p = transform()->position();
  // Tests the car's position, not its outline: with a view from x = -5 to 5, a car at 5 is out.
  return bl.x < p.x && p.x < tr.x && bl.y < p.y && p.y < tr.y;
}

}  // namespace game
