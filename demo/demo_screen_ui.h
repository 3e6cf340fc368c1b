#pragma once
// Puts the demo's widgets on the screen and gives them the pointer: the shared renderer asks here
// where a text or picture goes (its DemoRect, demo_rect.h), and the pointer router asks whether a
// press lands on a button. A press on a button belongs to it until the finger lifts: it hears the
// press, one exit when the finger slides off, the release, and a click when released over it.
// Presses elsewhere reach the scene's virtual stick, which the demo does not have.
#include "engine/core/math.h"

namespace engine {
class Scene;
}

namespace demo {

class DemoButton;

class DemoScreenUi {
 public:
  // Plugs the demo into the renderer and the pointer router; for the window.
  static void Install();

  // The front-most usable button of the active scene under a screen point, or nullptr.
  static DemoButton* ButtonAt(engine::Vec2 screen);
  static void Down(engine::Vec2 screen);
  static void Drag(engine::Vec2 screen);
  static void Up(engine::Vec2 screen);
  // A button going away ends its press: the release then reaches nothing.
  static void Forget(const DemoButton* button);
};

}  // namespace demo
