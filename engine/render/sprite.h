#pragma once
// A picture asset: a region of the texture atlas, with its size in pixels, pivot and pixels per
// world unit. A sprite loaded as a loose file (not in the atlas) has inAtlas false and draws nothing.
#include <string>

#include "engine/core/assets.h"
#include "engine/core/math.h"

namespace engine {

class Sprite : public Asset {
 public:
  int width = 0;
  int height = 0;
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};  // 0..1 from the lower-left corner
  // Texture coordinates in the atlas, v growing downwards as the image rows do.
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  bool inAtlas = false;
  std::string file;  // the image file it came from, when loaded from disk
};

// Anything that shows a sprite (a sprite renderer, a UI image).
class SpriteHolder {
 public:
  virtual ~SpriteHolder() = default;
  virtual void SetSprite(Sprite* sprite) = 0;
  virtual Sprite* sprite() const = 0;
};

// Lets the asset registry load loose ".png" files as sprites (their size read from the header).
void RegisterSpriteLoader();

}  // namespace engine
