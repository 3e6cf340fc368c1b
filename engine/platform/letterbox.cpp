/*
 * Fits the view by width first, then by height if that is too tall, and maps window points into
 * it.
 */
#include "engine/platform/letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(int drawableW, int drawableH, double aspect) {
  Letterbox box;
  box.width = drawableW;
  box.height = int(std::lround(double(drawableW) / aspect));
  // At 1920 × 1080 and 9:16, full width would need a height of 3413, so the height becomes 1080
  // and the width 608.
  if (box.height > drawableH) {
    box.height = drawableH;
    box.width = int(std::lround(double(drawableH) * aspect));
  }
  box.width = std::max(box.width, 1);
  box.height = std::max(box.height, 1);
  box.x = std::max((drawableW - box.width) / 2, 0);
  box.y = std::max((drawableH - box.height) / 2, 0);
  return box;
}

Vec2 Letterbox::ToView(Vec2 windowPoint, Vec2 pixelsPerPoint, int drawableH) const {
  const Vec2 drawable = windowPoint * pixelsPerPoint;  // y still from the top
  const float fromBottom = float(drawableH) - drawable.y;
  return {drawable.x - float(x), fromBottom - float(y)};
}

}  // namespace engine
