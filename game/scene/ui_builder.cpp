/*
 * Assembles canvas widgets out of the engine's basic widget builders. The basic steps place an
 * object and put a picture or a text on it; the larger ones create the widget's object first, then
 * its picture and children, and hand the component the children it must drive. Children are tied
 * together by name: a caption is the child "Text" of its button, and both the localizing step and
 * the icon step look it up there, so the caption has to exist before either runs.
 */
#include "game/scene/ui_builder.h"

#include <algorithm>
#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/widget_builder.h"

namespace game::ui_builder {

engine::SceneObject* Node(engine::Scene& s, std::string_view name, engine::SceneObject* parent, Place place) {
  return engine::widgets::Node(s, name, parent, {place.anchor, place.position, place.size, place.pivot});
}

engine::SceneObject* Fill(engine::Scene& s, std::string_view name, engine::SceneObject* parent) {
  return engine::widgets::Fill(s, name, parent);
}

engine::SceneObject* PanelRoot(engine::Scene& s, std::string_view name) { return Fill(s, name, nullptr); }

engine::Image* Picture(engine::SceneObject* o, engine::Color color, std::string_view sprite, bool hit) {
  return engine::widgets::Picture(o, color, sprite, hit);
}

engine::Text* Label(engine::SceneObject* o, std::string_view text, int size, engine::Color color) {
  return engine::widgets::Label(o, text, size, color);
}

engine::Button* MakeButton(engine::Scene& s, std::string_view name, engine::SceneObject* parent, Place place,
                           std::string_view caption, std::string_view sprite) {
  engine::SceneObject* o = Node(s, name, parent, place);
  Picture(o, engine::Color::White(), sprite);
  auto* button = o->AddComponent<engine::Button>();
  if (!caption.empty()) {
    // The art's lower lip is its shadow: captions sit a little above the middle.
    engine::SceneObject* text = Fill(s, "Text", o);
    // Only the bottom edge moves: raising it 6 units shortens the box and lifts its middle by 3.
    text->GetComponent<engine::RectTransform>()->SetOffsetMin({0, 6});
    Label(text, caption, place.size.y >= 80 ? 32 : 24, sprite == kYellowButton ? kInkColor : kTextColor);
  }
  return button;
}

engine::Text* Localize(engine::Text* label, std::string_view key) {
  label->gameObject()->AddComponent<engine::LocalizedText>(std::string(key));
  return label;
}

engine::Button* LocalizeCaption(engine::Button* button, std::string_view key) {
  // A button made without a caption has no such child and comes back unchanged.
  if (engine::Transform* caption = button->transform()->Find("Text"))
    if (auto* label = caption->gameObject()->GetComponent<engine::Text>()) Localize(label, key);
  return button;
}

engine::Image* Glyph(engine::Scene& s, engine::SceneObject* parent, std::string_view sprite, engine::Vec2 size,
                     engine::Vec2 at) {
  // A glyph at the left of a caption (an icon before its word): the caption keeps to the room
  // right of it, so a longer word or a larger text never runs over the icon.
  if (engine::Transform* caption = at.x < 0 ? parent->transform()->Find("Text") : nullptr) {
    auto* box = caption->gameObject()->GetComponent<engine::RectTransform>();
    const float width = parent->GetComponent<engine::RectTransform>()->sizeDelta.x;
    // The new left edge is the icon's right edge, measured from the button's left: on a button 200
    // wide, an icon 40 wide at -70 gives 100 - 70 + 20 = 50. sizeDelta is the true width only
    // while the button's anchors coincide, as Node leaves them. The y stays, keeping the lift
    // MakeButton gave the caption.
    box->SetOffsetMin({width * 0.5f + at.x + size.x * 0.5f, box->offsetMin().y});
  }
  return Picture(Node(s, "Glyph", parent, At(kCentre, at, size)), engine::Color::White(), sprite, false);
}

engine::Slider* MakeSlider(engine::Scene& s, std::string_view name, engine::SceneObject* parent, Place place, float min,
                           float max, float value, bool handle) {
  // One a player drags is a finger high, however thin its bar: the bar lies across a clear strip
  // that takes the presses.
  const float bar = place.size.y;
  // The bar's own height was saved above: a bar of 20 gets a strip of 44 and is still drawn 20
  // high.
  if (handle) place.size.y = std::max(place.size.y, kFingerSize);
  engine::SceneObject* o = Node(s, name, parent, place);
  engine::SceneObject* track = o;
  if (handle) {
    Picture(o, engine::Color::Clear());
    track = Node(s, "Bar", o, {{0, 0.5f}, {0, 0}, {0, bar}, {0.5f, 0.5f}});
    auto* stripe = track->GetComponent<engine::RectTransform>();
    // Node set both anchors to the left edge; with the right one moved across and a width of 0,
    // the bar spans the whole strip.
    stripe->anchorMax = {1, 0.5f};
  }
  // Without a handle the bar is the slider's own object and takes hits itself; with one, the clear
  // strip does.
  Picture(track, engine::Color::White(), "Sprite/UI/BarBg", !handle);
  engine::SceneObject* fill = Fill(s, "Fill", track);
  Picture(fill, engine::Color::White(), "Sprite/UI/BarFill", false);
  auto* slider = o->AddComponent<engine::Slider>();
  slider->fillRect = fill->GetComponent<engine::RectTransform>();
  if (handle) {
    const float knob = bar * 1.6f;
    engine::SceneObject* h = Node(s, "Handle", o, At(kCentre, {0, 0}, {knob, knob}));
    Picture(h, engine::Color::White(), "Sprite/UI/SliderHandle", false);
    slider->handleRect = h->GetComponent<engine::RectTransform>();
  }
  slider->minValue = min;
  slider->maxValue = max;
  slider->SetValue(value);
  slider->UpdateVisuals();  // also when the value was already the start value
  return slider;
}

engine::Toggle* MakeToggle(engine::Scene& s, std::string_view name, engine::SceneObject* parent, Place place,
                           std::string_view off, std::string_view on) {
  engine::SceneObject* o = Node(s, name, parent, place);
  Picture(o, engine::Color::White(), off);
  auto* toggle = o->AddComponent<engine::Toggle>();
  // The mark takes no hits, so a press on it falls to the box beneath.
  toggle->checkmark = Picture(Fill(s, "Checkmark", o), engine::Color::White(), on, false);
  toggle->checkmark->SetEnabled(false);
  return toggle;
}

}  // namespace game::ui_builder
