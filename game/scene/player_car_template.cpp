// The player car: body and hull, the skin picture, the shield, two gun mounts, two trails, four
// exhaust styles a side and the emoji bubble.
#include <string>

#include "engine/core/assets.h"
#include "engine/core/scene_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/image.h"
#include "game/core/game_const.h"
#include "game/player/car_behavior.h"
#include "game/player/car_collision.h"
#include "game/player/car_expression.h"
#include "game/player/car_health.h"
#include "game/player/car_skill.h"
#include "game/scene/templates.h"
#include "game/scene/tuning.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vec3;

// The offset is local to the parent, so the child follows the car as it moves and turns.
SceneObject* Child(engine::Scene& s, SceneObject* parent, std::string name, Vec3 at) {
  SceneObject* o = s.CreateObject(std::move(name), parent);
  o->transform()->SetLocalPosition(at);
  return o;
}

engine::TrailRenderer* Trail(engine::Scene& s, SceneObject* car, const char* name, float x) {
  auto* trail = Child(s, car, name, {x, -0.27f, 0})->AddComponent<engine::TrailRenderer>();
  trail->time = 0.35f;
  trail->width = 0.04f;
  trail->color = {0.15f, 0.15f, 0.15f, 0.6f};
  return trail;
}

// Style 0 smoke, 1 flame, 2 blue flame, 3 rainbow sparks.
constexpr engine::Color kExhaustColours[4] = {
    {0.7f, 0.7f, 0.7f, 0.8f}, {1, 0.55f, 0.1f, 1}, {0.3f, 0.6f, 1, 1}, {1, 0.3f, 0.9f, 1}};

// The style indexes kExhaustColours, so it must be 0 to 3. Side and style also form the name: 'L'
// with 2 gives Exhaust_L2.
SceneObject* Exhaust(engine::Scene& s, SceneObject* car, char side, int style, float x) {
  SceneObject* o = Child(s, car, std::string("Exhaust_") + side + std::to_string(style), {x, -0.3f, 0});
  auto* ps = o->AddComponent<engine::ParticleSystem>();
  ps->startColor = kExhaustColours[style];
  ps->emissionRate = 40;
  ps->startLifetime = 0.3f;
  ps->startSpeed = 0.6f;
  // Start size and start colour must be set before the end values derived from them. Style 0 grows
  // from 0.06 to 0.15, while style 3 shrinks from 0.09 to 0.045.
  ps->startSize = 0.06f + 0.01f * float(style);
  ps->endSize = ps->startSize * (style == 0 ? 2.5f : 0.5f);  // smoke spreads, flames burn down
  // Same colour with zero alpha, so particles fade out without shifting hue.
  ps->endColor = {ps->startColor.r, ps->startColor.g, ps->startColor.b, 0};
  ps->spreadDeg = style == 3 ? 60 : 20;
  ps->sortingOrder = 5;
  o->SetActive(false);
  return o;
}

}  // namespace

// Nothing is built until the returned function runs with a scene; each run builds a separate car.
// Children are made before the components that point to them, and those pointers are filled in
// after AddComponent returns, so a component's constructor cannot read them.
engine::Template PlayerCarTemplate() {
  return [](engine::Scene& s) {
    SceneObject* car = s.CreateObject("Car");
    car->tag = std::string(GameConst::player_Tag);
    car->AddComponent<engine::Rigidbody2D>(engine::RigidbodyDef{
        .mass = tuning::kCarMass, .linearDrag = tuning::kCarLinearDrag, .angularDrag = tuning::kCarAngularDrag});
    car->AddComponent<engine::BoxCollider2D>(tuning::kCarSize);

    SceneObject* skin = Child(s, car, "Skin", {0, 0, 0});
    // No picture is set here; CarSkill receives this renderer below. The orders stack the car's
    // parts: exhaust 5, skin 10, shield 11, bubble 60.
    auto* skinRenderer = skin->AddComponent<engine::SpriteRenderer>();
    skinRenderer->sortingOrder = 10;
    SceneObject* shield = Child(s, car, std::string(GameConst::shield_Tag), {0, 0, 0});
    auto* bubbleOfShield = shield->AddComponent<engine::SpriteRenderer>();
    bubbleOfShield->sortingOrder = 11;
    bubbleOfShield->SetSprite(engine::Assets::Load<engine::Sprite>("Sprite/Game/ShieldBubble"));
    shield->SetActive(false);
    // The mounts are bare positions with no component, and no pointer to them is kept here, so
    // their GameConst names are what identifies them.
    Child(s, car, std::string(GameConst::Weapon_L_Tag),
          {-0.12f, -0.3f, 0});  // bullets fly out of the back, at the chasers
    Child(s, car, std::string(GameConst::Weapon_R_Tag), {0.12f, -0.3f, 0});

    auto* behavior = car->AddComponent<CarBehavior>();
    behavior->Trail_L = Trail(s, car, "Trail_L", -0.12f);
    behavior->Trail_R = Trail(s, car, "Trail_R", 0.12f);
    for (int i = 0; i < 4; ++i) {
      // The index is both slot and style, so ps_l[2] and ps_r[2] are the same blue flame on either
      // side. The loop bound must match the size of kExhaustColours.
      behavior->ps_l[size_t(i)] = Exhaust(s, car, 'L', i, -0.08f);
      behavior->ps_r[size_t(i)] = Exhaust(s, car, 'R', i, 0.08f);
    }
    behavior->shiled = shield;
    car->AddComponent<CarCollision>();
    // The skin is a child while the body and collider sit on the car itself, so moving or scaling
    // this transform leaves the hull unchanged.
    car->AddComponent<CarHealth>()->skinTransform = skin->transform();
    car->AddComponent<CarSkill>()->skin = skinRenderer;

    // The bubble sits above the car; CarExpression keeps the face upright as the car turns.
    SceneObject* bubble = Child(s, car, "Expression", {0, 0.55f, 0});
    auto* bubbleArt = bubble->AddComponent<engine::SpriteRenderer>();
    bubbleArt->SetSprite(engine::Assets::Load<engine::Sprite>("Sprite/Game/Bubble"));
    bubbleArt->sortingOrder = 60;
    // The face hangs under the bubble, so switching the bubble on or off shows or hides both
    // together.
    SceneObject* face = Child(s, bubble, "Image", {0, 0, 0});
    auto* expression = car->AddComponent<CarExpression>();
    expression->expressionCanvas = bubble;
    expression->expression_Image = face->AddComponent<engine::Image>();
    bubble->SetActive(false);
    return car;
  };
}

}  // namespace game
