#pragma once
// A UI picture: a sprite tinted by colour, optionally partly filled (a cooldown ring, a bar).
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace engine {

class Image : public Component, public SpriteHolder {
 public:
  Color color;
  float fillAmount = 1;       // 0..1 of the picture shown
  bool raycastTarget = true;  // whether pointer events can hit it

  // nullptr shows a plain rectangle of `color`. The sprite is an asset: the registry owns it.
  void SetSprite(Sprite* sprite) override { sprite_ = sprite; }
  Sprite* sprite() const override { return sprite_; }

 private:
  Sprite* sprite_ = nullptr;
};

}  // namespace engine
