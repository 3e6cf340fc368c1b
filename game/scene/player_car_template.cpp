// The player car: body and hull, the skin picture, the shield, two gun mounts, two trails, four
// exhaust styles a side and the emoji bubble.
#include <string>
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "game/core/game_const.h"
#include "game/player/car_behavior.h"
#include "game/player/car_collision.h"
#include "game/player/car_expression.h"
#include "game/player/car_health.h"
#include "game/player/car_skill.h"
#include "game/scene/art.h"
#include "game/scene/draw_order.h"
#include "game/scene/emoji_bubble.h"
#include "game/scene/templates.h"
#include "game/scene/tuning.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vec3;

// The shield bubble rings the car with a little room on every side.
constexpr float kShieldSize = 0.8f;

SceneObject* Child(engine::Scene& s, SceneObject* parent, std::string name, Vec3 at) {
  SceneObject* o = s.CreateObject(std::move(name), parent);
  o->transform()->SetLocalPosition(at);
  return o;
}

engine::TrailRenderer* Trail(engine::Scene& s, SceneObject* car, const char* name, float x) {
  auto* trail = Child(s, car, name, {x, -0.2f, 0})->AddComponent<engine::TrailRenderer>();
  trail->time = 0.35f;
  trail->width = 0.07f;
  trail->color = {0.25f, 0.25f, 0.28f, 0.8f};  // dark rubber on the road
  trail->sprite = art::Picture(art::kTrail);
  trail->sortingOrder = draw_order::kTrail;
  return trail;
}

// The four emitter styles; the six exhaust skins light one per side (two mix the sides).
struct ExhaustStyle {
  std::string_view picture;
  engine::Color start, end;
  float size, endSize, speed, spread;
};
constexpr ExhaustStyle kExhaustStyles[4] = {
    {art::kSmoke, {0.8f, 0.82f, 0.86f, 0.7f}, {0.55f, 0.57f, 0.6f, 0}, 0.07f, 0.15f, 0.5f, 25},  // grey smoke
    {art::kFlame, {1, 0.85f, 0.25f, 1}, {1, 0.3f, 0.1f, 0}, 0.13f, 0.05f, 0.8f, 15},             // orange flame
    {art::kFlame, {0.65f, 0.92f, 1, 1}, {0.18f, 0.45f, 1, 0}, 0.13f, 0.05f, 0.8f, 15},           // blue flame
    {art::kSpark, {1, 0.35f, 0.65f, 1}, {1, 0.85f, 0.25f, 0}, 0.11f, 0.05f, 0.9f, 50},           // pink sparks
};

SceneObject* Exhaust(engine::Scene& s, SceneObject* car, char side, int style, float x) {
  SceneObject* o = Child(s, car, std::string("Exhaust_") + side + std::to_string(style), {x, -0.3f, 0});
  const ExhaustStyle& look = kExhaustStyles[style];
  auto* ps = o->AddComponent<engine::ParticleSystem>();
  ps->sprite = art::Picture(look.picture);
  ps->startColor = look.start;
  ps->endColor = look.end;
  ps->emissionRate = 40;
  ps->startLifetime = 0.3f;
  ps->startSpeed = look.speed;
  ps->startSize = look.size;
  ps->endSize = look.endSize;
  ps->spreadDeg = look.spread;
  ps->sortingOrder = draw_order::kExhaust;
  o->SetActive(false);
  return o;
}

}  // namespace

engine::Template PlayerCarTemplate() {
  return [](engine::Scene& s) {
    SceneObject* car = s.CreateObject("Car");
    car->tag = std::string(GameConst::player_Tag);
    car->AddComponent<engine::Rigidbody2D>(engine::RigidbodyDef{
        .mass = tuning::kCarMass, .linearDrag = tuning::kCarLinearDrag, .angularDrag = tuning::kCarAngularDrag});
    car->AddComponent<engine::BoxCollider2D>(tuning::kCarSize);

    SceneObject* skin = Child(s, car, "Skin", {0, 0, 0});
    auto* skinRenderer = skin->AddComponent<engine::SpriteRenderer>();
    skinRenderer->size = tuning::kCarSize;  // CarSkill puts the chosen car's picture on it
    skinRenderer->sortingOrder = draw_order::kCar;
    SceneObject* shield = Child(s, car, std::string(GameConst::shield_Tag), {0, 0, 0});
    auto* bubble = shield->AddComponent<engine::SpriteRenderer>();
    bubble->SetSprite(art::Picture(art::kShieldBubble));
    bubble->size = {kShieldSize, kShieldSize};
    bubble->sortingOrder = draw_order::kShield;
    shield->SetActive(false);
    Child(s, car, std::string(GameConst::Weapon_L_Tag),
          {-0.12f, -0.3f, 0});  // bullets fly out of the back, at the chasers
    Child(s, car, std::string(GameConst::Weapon_R_Tag), {0.12f, -0.3f, 0});

    auto* behavior = car->AddComponent<CarBehavior>();
    behavior->Trail_L = Trail(s, car, "Trail_L", -0.12f);
    behavior->Trail_R = Trail(s, car, "Trail_R", 0.12f);
    for (int i = 0; i < 4; ++i) {
      behavior->ps_l[size_t(i)] = Exhaust(s, car, 'L', i, -0.08f);
      behavior->ps_r[size_t(i)] = Exhaust(s, car, 'R', i, 0.08f);
    }
    behavior->shiled = shield;
    car->AddComponent<CarCollision>();
    car->AddComponent<CarHealth>()->skinTransform = skin->transform();
    car->AddComponent<CarSkill>()->skin = skinRenderer;

    // The bubble sits ahead of the car; CarExpression keeps the face upright as the car turns.
    const EmojiBubble emoji = MakeEmojiBubble(s, car);
    auto* expression = car->AddComponent<CarExpression>();
    expression->expressionCanvas = emoji.canvas;
    expression->expression_Image = emoji.face;
    return car;
  };
}

}  // namespace game
