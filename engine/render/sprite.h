#pragma once
// A picture asset: a region of a texture, with its size in pixels and pixels per world unit.
#include <string>

#include "engine/core/assets.h"
#include "engine/core/math.h"

namespace engine {

class Sprite : public Asset {
 public:
  int width = 0;
  int height = 0;
  float pixelsPerUnit = 100;
  std::string file;  // the image file it came from, when loaded from disk
};

// Anything that shows a sprite (a sprite renderer, a UI image).
class SpriteHolder {
 public:
  virtual ~SpriteHolder() = default;
  virtual void SetSprite(Sprite* sprite) = 0;
  virtual Sprite* sprite() const = 0;
};

// Lets the asset registry load ".png" files as sprites.
void RegisterSpriteLoader();

}  // namespace engine
