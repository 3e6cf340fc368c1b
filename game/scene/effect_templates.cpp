// Bullets, explosions, the lose face and the ground tile.
#include <string>

#include "engine/core/assets.h"
#include "engine/core/scene_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "game/core/game_const.h"
#include "game/player/bullet_control.h"
#include "game/player/explosion_ctl.h"
#include "game/player/lose_expression.h"
#include "game/scene/templates.h"
#include "game/scene/tuning.h"
#include "game/world/back_ground.h"

namespace game {
namespace {

// A tile covers kGroundTile units whatever pixel size the ground art has (all three share it).
float GroundTileScale() {
  const auto* art = engine::Assets::Load<engine::Sprite>("Sprite/BG/BG1");
  if (!art || art->width <= 0) return tuning::kGroundTile;
  return tuning::kGroundTile / (float(art->width) / art->pixelsPerUnit);
}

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
    picture->SetSprite(engine::Assets::Load<engine::Sprite>("Sprite/Game/Bullet"));
    picture->color = {1, 0.95f, 0.4f, 1};
    picture->sortingOrder = 12;
    return bullet;
  };
}

engine::Template ExplosionTemplate() {
  return [](engine::Scene& s) {
    engine::SceneObject* explosion = s.CreateObject("Explosion");
    auto* ps = explosion->AddComponent<engine::ParticleSystem>();
    ps->startColor = {1, 0.5f, 0.1f, 1};
    ps->endColor = {0.25f, 0.2f, 0.2f, 0};  // fire cooling to smoke
    ps->emissionRate = 200;
    ps->startLifetime = 0.5f;
    ps->startSpeed = 2;
    ps->startSize = 0.12f;
    ps->endSize = 0.35f;
    ps->burst = 40;  // the blast, then the fire that goes on while it plays
    ps->spreadDeg = 360;
    ps->maxParticles = 160;
    ps->sortingOrder = 20;
    explosion->AddComponent<ExplosionCtl>();
    return explosion;
  };
}

engine::Template LoseFaceTemplate() {
  return [](engine::Scene& s) {
    engine::SceneObject* face = s.CreateObject("LoseExpression");
    face->AddComponent<LoseExpression>()->expression_Image = face->AddComponent<engine::Image>();
    return face;
  };
}

engine::Template GroundTileTemplate() {
  return [](engine::Scene& s) {
    engine::SceneObject* tile = s.CreateObject("background");
    auto* sr = tile->AddComponent<engine::SpriteRenderer>();
    sr->sortingOrder = -100;
    const float scale = GroundTileScale();
    tile->transform()->SetLocalScale({scale, scale, 1});
    tile->AddComponent<BackGround>()->SR = sr;
    return tile;
  };
}

}  // namespace game
