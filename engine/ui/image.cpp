#include "engine/ui/image.h"

#include "engine/core/scene_object.h"
#include "engine/render/draw_context.h"

namespace engine {

const std::string& Image::spritePath() const {
  static const std::string none;
  return sprite_ ? sprite_->path : none;
}

void Image::Draw(DrawContext& frame) { Queue(frame.ui, frame.world, frame.screen); }

void Image::Queue(UiRenderer& ui, SpriteBatch& world, SpriteBatch& screen) const {
  if (fillAmount <= 0 || color.a <= 0) return;  // nothing shows: skip the layout
  UiImage item{
      .sprite = sprite_, .color = color, .fillAmount = fillAmount, .fill = fillMethod, .transform = transform()};
  UiRect rect;
  const bool onScreen = ScreenPlacement(rect);
  if (onScreen) {
    // Most widgets are not turned: their angle needs no Euler decomposition.
    const Quat turn = transform()->rotation();
    item.angleZ = turn == Identity() ? 0 : AngleZ(turn);
  }
  ui.AddImage(item, onScreen ? &rect : nullptr, world, screen);
}

}  // namespace engine
