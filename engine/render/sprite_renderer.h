#pragma once
// Draws a sprite at its object's transform. Higher sorting layers draw in front of lower ones;
// within a layer, higher sortingOrder draws in front; equal keys keep scene order.
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer : public Component, public SpriteHolder {
 public:
  Color color;  // multiplies the sprite's pixels
  int sortingLayer = 0;
  int sortingOrder = 0;
  bool flipX = false;

  // nullptr draws nothing. The sprite is an asset: the registry owns it.
  void SetSprite(Sprite* sprite) override { sprite_ = sprite; }
  Sprite* sprite() const override { return sprite_; }

 private:
  Sprite* sprite_ = nullptr;
};

}  // namespace engine
