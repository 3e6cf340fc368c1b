#include "engine/platform/window_point.h"

#include "engine/core/screen.h"

namespace engine {

Vec2 WindowPointToScreen(Vec2 windowPoint, Vec2 pixelsPerPoint, int drawableH) {
  const Vec2 drawable = windowPoint * pixelsPerPoint;  // y still from the top
  return Screen::FromDisplay({drawable.x, float(drawableH) - drawable.y});
}

}  // namespace engine
