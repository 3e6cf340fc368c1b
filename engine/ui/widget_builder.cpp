/*
 * Builds common widgets in code by creating scene objects and adding their components. Node and
 * Fill give an object its rectangle, Picture and Label add something to draw, and MakeButton
 * combines them.
 */
#include "engine/ui/widget_builder.h"

#include <string>

#include "engine/core/assets.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::widgets {

SceneObject* Node(Scene& s, std::string_view name, SceneObject* parent, Place place) {
  SceneObject* o = s.CreateObject(std::string(name), parent);
  auto* rect = o->AddComponent<RectTransform>();
  // With both anchors at one point they span nothing, so sizeDelta is the whole size: 200 wide,
  // centred in a parent of 400, covers x 100 to 300.
  rect->anchorMin = rect->anchorMax = place.anchor;
  rect->pivot = place.pivot;
  rect->anchoredPosition = place.position;
  rect->sizeDelta = place.size;
  return o;
}

SceneObject* Fill(Scene& s, std::string_view name, SceneObject* parent) {
  SceneObject* o = s.CreateObject(std::string(name), parent);
  o->AddComponent<RectTransform>()->Stretch();
  return o;
}

SceneObject* ScreenCanvas(Scene& s, std::string_view name) {
  SceneObject* o = s.CreateObject(std::string(name));
  // No RectTransform is added, since a screen-space canvas takes its rectangle from the Canvas
  // itself.
  o->AddComponent<Canvas>();
  return o;
}

Image* Picture(SceneObject* o, Color color, std::string_view sprite, bool hit) {
  auto* image = o->AddComponent<Image>();
  image->color = color;
  image->raycastTarget = hit;
  // An empty name skips the load and leaves the image without a sprite set here.
  if (!sprite.empty()) image->SetSprite(Assets::Load<Sprite>(sprite));
  return image;
}

Text* Label(SceneObject* o, std::string_view text, int size, Color color) {
  auto* label = o->AddComponent<Text>();
  label->SetText(text);
  label->fontSize = size;
  label->color = color;
  return label;
}

Button* MakeButton(Scene& s, std::string_view name, SceneObject* parent, Place place, Color color,
                   std::string_view caption, int captionSize, std::string_view sprite) {
  SceneObject* o = Node(s, name, parent, place);
  Picture(o, color, sprite);
  auto* button = o->AddComponent<Button>();
  // The caption is a child that fills the button. Text turns off its own raycastTarget, so a press
  // on the letters still reaches the button.
  if (!caption.empty()) Label(Fill(s, "Text", o), caption, captionSize);
  return button;
}

}  // namespace engine::widgets
