#include "engine/ui/image.h"

#include "engine/render/draw_context.h"
#include "engine/render/ui_renderer.h"

namespace engine {

const std::string& Image::spritePath() const {
  static const std::string none;
  return sprite_ ? sprite_->path : none;
}

void Image::Draw(DrawContext& frame) { frame.ui.AddImage(*this, frame.world, frame.screen); }

}  // namespace engine
