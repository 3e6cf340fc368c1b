// The three enemy cars. Each is a solid body tagged "Enemy" with its chase, contact and health
// components, a warning marker child "EnemyTip" that the spawner places on the screen's edge, and
// an emoji bubble.
#include <string>

#include "engine/core/assets.h"
#include "engine/core/scene_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "game/core/game_const.h"
#include "game/scene/templates.h"
#include "game/scene/tuning.h"
#include "game/world/enemy_behavior.h"
#include "game/world/enemy_collision.h"
#include "game/world/enemy_expression.h"
#include "game/world/enemy_health.h"

namespace game {
namespace {

// Each enemy's object name and the picture it wears (absent art leaves it unseen, never broken).
struct Look {
  const char* name;
  const char* art;
};

Look LookOf(EnemyType type) {
  switch (type) {
    case EnemyType::FBI:
      return {"FBIEnemy", "Sprite/Enemy/FBI"};
    case EnemyType::FLYINGAQUAD:
      return {"FlyEnemy", "Sprite/Enemy/FlyingQuad"};
    default:
      return {"Enemy", "Sprite/Enemy/Police"};
  }
}

engine::Sprite* Art(const char* path) { return engine::Assets::Load<engine::Sprite>(path); }

}  // namespace

engine::Template EnemyTemplate(EnemyType type) {
  return [type](engine::Scene& s) {
    engine::SceneObject* enemy = s.CreateObject(LookOf(type).name);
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

    engine::SceneObject* skin = s.CreateObject("Skin", enemy);
    auto* skinRenderer = skin->AddComponent<engine::SpriteRenderer>();
    skinRenderer->sortingOrder = 9;
    skinRenderer->SetSprite(Art(LookOf(type).art));

    // The marker is a child so it follows its enemy into and out of the pool.
    engine::SceneObject* tip = s.CreateObject("EnemyTip", enemy);
    auto* tipRenderer = tip->AddComponent<engine::SpriteRenderer>();
    tipRenderer->sortingOrder = 50;
    tipRenderer->color = {1, 0.2f, 0.2f, 1};
    tipRenderer->SetSprite(Art("Sprite/Game/Marker"));
    tip->SetActive(false);

    // The bubble's holder stays active; the bubble itself is shown only while a face is up.
    engine::SceneObject* holder = s.CreateObject("ExpressionHolder", enemy);
    engine::SceneObject* bubble = s.CreateObject("Expression", holder);
    bubble->transform()->SetLocalPosition({0, 0.55f, 0});
    auto* bubbleArt = bubble->AddComponent<engine::SpriteRenderer>();
    bubbleArt->SetSprite(Art("Sprite/Game/Bubble"));
    bubbleArt->sortingOrder = 60;
    engine::SceneObject* face = s.CreateObject("Image", bubble);
    auto* expression = holder->AddComponent<EnemyExpression>();
    expression->expressionCanvas = bubble;
    expression->expression_Image = face->AddComponent<engine::Image>();
    bubble->SetActive(false);
    return enemy;
  };
}

}  // namespace game
