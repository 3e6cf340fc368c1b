/*
 * Builds labels and buttons as scene objects placed by a DemoRect. A label keeps its panel and
 * text on one object, where the order of adding decides which is on top. A button puts its text on
 * a child, which borrows the button's rectangle and is drawn one step in front.
 */
#include "demo/demo_ui.h"

#include "demo/demo_button.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace demo {
namespace {

engine::Text* AddText(engine::SceneObject* o, const char* text, int fontSize, engine::Color color) {
  auto* label = o->AddComponent<engine::Text>();
  label->SetText(text);
  label->fontSize = fontSize;
  label->color = color;
  return label;
}

}  // namespace

engine::Text* MakeLabel(engine::Scene& s, engine::SceneObject* parent, const char* name, const char* text,
                        const ScreenPlace& place, int fontSize, engine::Color color, engine::Color backing) {
  engine::SceneObject* o = s.CreateObject(name, parent);
  o->AddComponent<DemoRect>(place);
  // Added before the text, so drawn under it.
  if (backing.a > 0) o->AddComponent<engine::Image>()->color = backing;
  return AddText(o, text, fontSize, color);
}

DemoButton* MakeButton(engine::Scene& s, engine::SceneObject* parent, const char* name, const char* label,
                       const ScreenPlace& place, std::function<void()> onClick) {
  engine::SceneObject* o = s.CreateObject(name, parent);
  o->AddComponent<DemoRect>(place);
  o->AddComponent<engine::Image>()->color = kPanelColor;
  // The label takes the button's place (it has no rect of its own).
  AddText(s.CreateObject("Label", o), label, 30, engine::Color::White());
  // Shares the object with the DemoRect, so the area drawn is also the area that takes presses.
  auto* button = o->AddComponent<DemoButton>();
  // An empty callback leaves a button that ignores clicks but still passes on pointer notices.
  button->onClick = std::move(onClick);
  return button;
}

}  // namespace demo
