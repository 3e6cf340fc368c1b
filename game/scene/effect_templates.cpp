// Bullets, explosions, the lose face and the ground tile.
#include <string>

#include "engine/core/scene_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "game/core/game_const.h"
#include "game/player/bullet_control.h"
#include "game/player/explosion_ctl.h"
#include "game/player/lose_expression.h"
#include "game/scene/art.h"
#include "game/scene/draw_order.h"
#include "game/scene/templates.h"
#include "game/scene/tuning.h"
#include "game/world/back_ground.h"

namespace game {
namespace {

// The bullet's picture is a hot core in a glow three times the hit disc's width.
constexpr float kBulletGlow = 6;
constexpr float kLoseFaceScale = 1.4f;

}  // namespace

engine::Template BulletTemplate() {
  return [](engine::Scene& s) {
    engine::SceneObject* bullet = s.CreateObject("Bullet");
    bullet->tag = std::string(GameConst::Bullet_Tag);
    // Moved by its own code; a kinematic body lets its trigger meet the enemies' bodies.
    bullet->AddComponent<engine::Rigidbody2D>(engine::RigidbodyDef{.type = engine::BodyType::Kinematic});
    bullet->AddComponent<engine::CircleCollider2D>(tuning::kBulletRadius, true);
    bullet->AddComponent<BulletControl>();
    auto* picture = bullet->AddComponent<engine::SpriteRenderer>();
    picture->SetSprite(art::Picture(art::kBullet));  // full colour, with its own glow
    picture->size = {kBulletGlow * tuning::kBulletRadius, kBulletGlow * tuning::kBulletRadius};
    picture->sortingOrder = draw_order::kBullet;
    return bullet;
  };
}

engine::Template ExplosionTemplate() {
  return [](engine::Scene& s) {
    engine::SceneObject* explosion = s.CreateObject("Explosion");
    // One burst of fire stars that swell, fly apart and fade; the picture has its own colours.
    auto* ps = explosion->AddComponent<engine::ParticleSystem>();
    ps->sprite = art::Picture(art::kExplosion);
    ps->startColor = engine::Color::White();
    ps->endColor = {1, 1, 1, 0};
    ps->emissionRate = 0;
    ps->burst = 12;
    ps->spreadDeg = 360;
    ps->startLifetime = 0.6f;
    ps->startSpeed = 1.2f;
    ps->startSize = 0.3f;
    ps->endSize = 0.75f;
    ps->sortingOrder = draw_order::kExplosion;
    explosion->AddComponent<ExplosionCtl>();
    return explosion;
  };
}

engine::Template LoseFaceTemplate() {
  return [](engine::Scene& s) {
    engine::SceneObject* face = s.CreateObject("LoseExpression");
    face->AddComponent<LoseExpression>()->expression_Image = face->AddComponent<engine::Image>();
    // Left where the car stood, a little larger than the car is wide, so it is seen.
    face->transform()->SetLocalScale({kLoseFaceScale, kLoseFaceScale, 1});
    return face;
  };
}

engine::Template GroundTileTemplate() {
  return [](engine::Scene& s) {
    engine::SceneObject* tile = s.CreateObject("background");
    auto* sr = tile->AddComponent<engine::SpriteRenderer>();
    sr->size = {tuning::kGroundTile, tuning::kGroundTile};  // BGManager puts the run's ground on it
    sr->sortingOrder = draw_order::kGround;
    tile->AddComponent<BackGround>()->SR = sr;
    return tile;
  };
}

}  // namespace game
