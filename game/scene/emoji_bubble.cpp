#include "game/scene/emoji_bubble.h"

#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/scene/art.h"
#include "game/scene/draw_order.h"

namespace game {
namespace {

// The bubble's picture is anchored at its tail; its round body, where the face goes, is centred
// this far above the tail (atlas pixels 50 at 160 per unit).
constexpr float kTailToBody = 50.f / 160.f;
// Bubble and face at their atlas size would hide a car; shown smaller.
constexpr float kScale = 0.7f;
// Far enough ahead of the car's centre that the tail sits at its nose.
constexpr float kAhead = 0.3f + kTailToBody * kScale;

}  // namespace

EmojiBubble MakeEmojiBubble(engine::Scene& s, engine::SceneObject* parent) {
  engine::SceneObject* canvas = s.CreateObject("Expression", parent);
  canvas->transform()->SetLocalPosition({0, kAhead, 0});
  canvas->transform()->SetLocalScale({kScale, kScale, 1});
  engine::SceneObject* faceObject = s.CreateObject("Image", canvas);
  engine::SceneObject* back = s.CreateObject("Bubble", canvas);
  back->transform()->SetLocalPosition({0, -kTailToBody, 0});
  auto* picture = back->AddComponent<engine::SpriteRenderer>();
  picture->SetSprite(art::Picture(art::kBubble));
  picture->sortingOrder = draw_order::kBubble;
  canvas->SetActive(false);
  return {canvas, faceObject->AddComponent<engine::Image>()};
}

}  // namespace game
