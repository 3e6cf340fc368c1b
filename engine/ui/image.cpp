#include "engine/ui/image.h"

namespace engine {

const std::string& Image::spritePath() const {
  static const std::string none;
  return sprite_ ? sprite_->path : none;
}

}  // namespace engine
