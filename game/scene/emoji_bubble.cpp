#include "game/scene/emoji_bubble.h"

#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/scene/art.h"
#include "game/scene/draw_order.h"
#include "game/scene/tuning.h"

namespace game {
namespace {

// The bubble's picture is anchored at its tail; its round body, where the face goes, is centred
// 50 of its pixels above the tail.
constexpr float kTailToBody = 50.f / tuning::kArtPixelsPerUnit;
// At the art's scale the face is as wide as the car; a little larger reads better.
constexpr float kScale = 1.1f;
// Far enough ahead of the car's centre that the tail sits at its nose.
constexpr float kAhead = tuning::kCarSize.y * 0.5f + kTailToBody * kScale;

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
