#pragma once
// A UI picture: a sprite tinted by colour, optionally partly filled (a cooldown ring, a bar).
#include "engine/render/sprite.h"
#include "engine/render/ui_renderer.h"
#include "engine/ui/graphic.h"

namespace engine {

class Image : public Graphic, public SpriteHolder {
 public:
  using FillMethod = ImageFill;

  float fillAmount = 1;  // 0..1 of the picture shown
  FillMethod fillMethod = FillMethod::Horizontal;

  // nullptr shows a plain rectangle of `color`. The sprite is an asset: the registry owns it.
  void SetSprite(Sprite* sprite) override { sprite_ = sprite; }
  Sprite* sprite() const override { return sprite_; }
  // The sprite's asset path, or empty when it shows a plain rectangle.
  const std::string& spritePath() const;

  void Draw(DrawContext& frame) override;
  // Hands the picture to UI drawing: on its screen rectangle, or in the world.
  void Queue(UiRenderer& ui, SpriteBatch& world, SpriteBatch& screen) const;

 private:
  Sprite* sprite_ = nullptr;
};

}  // namespace engine
