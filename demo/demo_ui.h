#pragma once
// Builders for the demo's few widgets: a label and a button (a picture, a label, DemoButton),
// each placed on the screen by a DemoRect.
#include <functional>

#include "demo/demo_rect.h"
#include "engine/core/color.h"
#include "engine/core/scene.h"

namespace engine {
class Text;
}

namespace demo {

class DemoButton;

// A label with a place of its own on the screen.
engine::Text* MakeLabel(engine::Scene& s, engine::SceneObject* parent, const char* name, const char* text,
                        const ScreenPlace& place, int fontSize = 32, engine::Color color = engine::Color::White());
DemoButton* MakeButton(engine::Scene& s, engine::SceneObject* parent, const char* name, const char* label,
                       const ScreenPlace& place, std::function<void()> onClick = {});

}  // namespace demo
