#pragma once
// Draws the virtual stick on the same object while a finger holds it: a ring where it was placed
// and the knob where it points, over every screen widget. Nothing while it is not visible.
#include "engine/render/drawable.h"

namespace engine {

class Sprite;
class VirtualJoystick;

class JoystickView : public Drawable {
 public:
  // The base ring and the knob (assets, owned by the registry). Without them it draws plain discs.
  const Sprite* baseSprite = nullptr;
  const Sprite* knobSprite = nullptr;

  void Awake() override;
  void Draw(DrawContext& frame) override;

 private:
  const VirtualJoystick* stick_ = nullptr;
};

}  // namespace engine
