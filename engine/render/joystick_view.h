#pragma once
// Draws the virtual stick on the same object while a finger holds it: a ring where it was placed
// and the knob where it points, over every screen widget. Nothing while it is not visible.
#include "engine/render/drawable.h"

namespace engine {

class VirtualJoystick;

class JoystickView : public Drawable {
 public:
  void Awake() override;
  void Draw(DrawContext& frame) override;

 private:
  const VirtualJoystick* stick_ = nullptr;
};

}  // namespace engine
