#pragma once
// Draws a sprite at its object's transform. Higher sorting layers draw in front of lower ones;
// within a layer, higher sortingOrder draws in front; equal keys keep scene order.
#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer : public Drawable, public SpriteHolder {
 public:
  Color color;  // multiplies the sprite's pixels
  int sortingLayer = 0;
  int sortingOrder = 0;
  bool flipX = false;
  // The size drawn, in the object's own units; zero draws the picture at its pixel size. Lets a
  // template fit any picture to its collider.
  Vec2 size{0, 0};

  // nullptr draws nothing. The sprite is an asset: the registry owns it.
  void SetSprite(Sprite* sprite) override { sprite_ = sprite; }
  Sprite* sprite() const override { return sprite_; }

  void Draw(DrawContext& frame) override;

 private:
  Sprite* sprite_ = nullptr;
};

}  // namespace engine
