#include "game/scene/ui_builder.h"

#include <string>

#include "engine/core/assets.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace game::ui_builder {

engine::SceneObject* Node(engine::Scene& s, std::string_view name, engine::SceneObject* parent, Place place) {
  engine::SceneObject* o = s.CreateObject(std::string(name), parent);
  auto* rect = o->AddComponent<engine::RectTransform>();
  rect->anchorMin = rect->anchorMax = place.anchor;
  rect->pivot = place.pivot;
  rect->anchoredPosition = place.position;
  rect->sizeDelta = place.size;
  return o;
}

engine::SceneObject* Fill(engine::Scene& s, std::string_view name, engine::SceneObject* parent) {
  engine::SceneObject* o = s.CreateObject(std::string(name), parent);
  o->AddComponent<engine::RectTransform>()->Stretch();
  return o;
}

engine::SceneObject* PanelRoot(engine::Scene& s, std::string_view name) { return Fill(s, name, nullptr); }

engine::Image* Picture(engine::SceneObject* o, engine::Color color, std::string_view sprite, bool hit) {
  auto* image = o->AddComponent<engine::Image>();
  image->color = color;
  image->raycastTarget = hit;
  if (!sprite.empty()) image->SetSprite(engine::Assets::Load<engine::Sprite>(sprite));
  return image;
}

engine::Text* Label(engine::SceneObject* o, std::string_view text, int size, engine::Color color) {
  auto* label = o->AddComponent<engine::Text>();
  label->SetText(text);
  label->fontSize = size;
  label->color = color;
  return label;
}

engine::Button* MakeButton(engine::Scene& s, std::string_view name, engine::SceneObject* parent, Place place,
                           std::string_view caption, engine::Color color) {
  engine::SceneObject* o = Node(s, name, parent, place);
  Picture(o, color);
  auto* button = o->AddComponent<engine::Button>();
  if (!caption.empty()) Label(Fill(s, "Text", o), caption, 30);
  return button;
}

engine::Slider* MakeSlider(engine::Scene& s, std::string_view name, engine::SceneObject* parent, Place place, float min,
                           float max, float value) {
  engine::SceneObject* o = Node(s, name, parent, place);
  Picture(o, {0.25f, 0.25f, 0.3f, 1});
  Picture(Fill(s, "Fill", o), kButtonColor, {}, false);
  auto* slider = o->AddComponent<engine::Slider>();
  slider->minValue = min;
  slider->maxValue = max;
  slider->SetValue(value);
  return slider;
}

engine::Toggle* MakeToggle(engine::Scene& s, std::string_view name, engine::SceneObject* parent, Place place) {
  engine::SceneObject* o = Node(s, name, parent, place);
  Picture(o, {0.9f, 0.9f, 0.9f, 1});
  auto* toggle = o->AddComponent<engine::Toggle>();
  toggle->checkmark = Picture(Node(s, "Checkmark", o, At(kCentre, {0, 0}, place.size * 0.6f)), kButtonColor, {}, false);
  toggle->checkmark->SetEnabled(false);
  return toggle;
}

}  // namespace game::ui_builder
