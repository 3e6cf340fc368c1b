// The three enemy cars. Each is a solid body tagged "Enemy" with its chase, contact and health
// components, a warning marker child "EnemyTip" that the spawner places on the screen's edge (and
// the HUD draws, EdgeMarkers), and an emoji bubble.
#include <string>
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_const.h"
#include "game/scene/art.h"
#include "game/scene/draw_order.h"
#include "game/scene/emoji_bubble.h"
#include "game/scene/templates.h"
#include "game/scene/tuning.h"
#include "game/world/enemy_behavior.h"
#include "game/world/enemy_collision.h"
#include "game/world/enemy_expression.h"
#include "game/world/enemy_health.h"

namespace game {
namespace {

const char* NameOf(EnemyType type) {
  switch (type) {
    case EnemyType::FBI:
      return "FBIEnemy";
    case EnemyType::FLYINGAQUAD:
      return "FlyEnemy";
    default:
      return "Enemy";
  }
}

// The picture and its drawn size: the cars fit their collider, the drone is a square a little
// smaller than a car is long, and flies over the cars.
struct EnemyLook {
  std::string_view picture;
  engine::Vec2 size;
  int order;
};

EnemyLook LookOf(EnemyType type) {
  switch (type) {
    case EnemyType::FBI:
      return {art::kFbi, tuning::kEnemySize, draw_order::kEnemy};
    case EnemyType::FLYINGAQUAD:
      return {art::kFlyingQuad, {0.5f, 0.5f}, draw_order::kFlyingEnemy};
    default:
      return {art::kPolice, tuning::kEnemySize, draw_order::kEnemy};
  }
}

}  // namespace

engine::Template EnemyTemplate(EnemyType type) {
  return [type](engine::Scene& s) {
    engine::SceneObject* enemy = s.CreateObject(NameOf(type));
    enemy->tag = std::string(GameConst::enemy_Tag);
    enemy->AddComponent<engine::Rigidbody2D>(engine::RigidbodyDef{
        .mass = tuning::kEnemyMass, .linearDrag = tuning::kEnemyLinearDrag, .angularDrag = tuning::kEnemyAngularDrag});
    enemy->AddComponent<engine::BoxCollider2D>(tuning::kEnemySize);
    auto* behavior = enemy->AddComponent<EnemyBehavior>();
    behavior->Type = type;
    behavior->defaultmoveSpeed = tuning::kEnemyForce;
    behavior->defaultturnSpeed = tuning::kEnemyTurn;
    enemy->AddComponent<EnemyCollision>();
    enemy->AddComponent<EnemyHealth>();

    const EnemyLook look = LookOf(type);
    engine::SceneObject* skin = s.CreateObject("Skin", enemy);
    auto* picture = skin->AddComponent<engine::SpriteRenderer>();
    picture->SetSprite(art::Picture(look.picture));
    picture->size = look.size;
    picture->sortingOrder = look.order;

    // The marker is a child so it follows its enemy into and out of the pool; the HUD draws it.
    s.CreateObject("EnemyTip", enemy)->SetActive(false);

    // The bubble's holder stays active; the bubble itself is shown only while a face is up.
    engine::SceneObject* holder = s.CreateObject("ExpressionHolder", enemy);
    const EmojiBubble emoji = MakeEmojiBubble(s, holder);
    auto* expression = holder->AddComponent<EnemyExpression>();
    expression->expressionCanvas = emoji.canvas;
    expression->expression_Image = emoji.face;
    return enemy;
  };
}

}  // namespace game
