#include "demo/demo_ui.h"

#include "demo/demo_button.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace demo {

engine::Text* MakeLabel(engine::Scene& s, engine::SceneObject* parent, const char* name, const char* text,
                        int fontSize) {
  auto* label = s.CreateObject(name, parent)->AddComponent<engine::Text>();
  label->SetText(text);
  label->fontSize = fontSize;
  return label;
}

DemoButton* MakeButton(engine::Scene& s, engine::SceneObject* parent, const char* name, const char* label,
                       std::function<void()> onClick) {
  engine::SceneObject* o = s.CreateObject(name, parent);
  o->AddComponent<engine::Image>()->color = {0.1f, 0.1f, 0.15f, 0.8f};
  MakeLabel(s, o, "Label", label, 28);
  auto* button = o->AddComponent<DemoButton>();
  button->onClick = std::move(onClick);
  return button;
}

}  // namespace demo
