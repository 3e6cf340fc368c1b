#pragma once
// Builders for the demo's few widgets: a label and a button (a picture, a label, DemoButton).
#include <functional>

#include "engine/core/scene.h"

namespace engine {
class Text;
}

namespace demo {

class DemoButton;

engine::Text* MakeLabel(engine::Scene& s, engine::SceneObject* parent, const char* name, const char* text,
                        int fontSize = 32);
DemoButton* MakeButton(engine::Scene& s, engine::SceneObject* parent, const char* name, const char* label,
                       std::function<void()> onClick = {});

}  // namespace demo
