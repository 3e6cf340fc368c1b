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

// The dark panel under button labels and under labels that must read on sky and walls alike.
inline constexpr engine::Color kPanelColor{0.08f, 0.1f, 0.16f, 0.78f};

// A label with a place of its own on the screen, over a panel of `backing` when it is not clear.
engine::Text* MakeLabel(engine::Scene& s, engine::SceneObject* parent, const char* name, const char* text,
                        const ScreenPlace& place, int fontSize = 32, engine::Color color = engine::Color::White(),
                        engine::Color backing = engine::Color::Clear());
DemoButton* MakeButton(engine::Scene& s, engine::SceneObject* parent, const char* name, const char* label,
                       const ScreenPlace& place, std::function<void()> onClick = {});

}  // namespace demo
