#include "engine/platform/window_point.h"

namespace engine {

Vec2 WindowPointToScreen(Vec2 windowPoint, Vec2 pixelsPerPoint, int drawableH) {
  const Vec2 drawable = windowPoint * pixelsPerPoint;  // y still from the top
  return {drawable.x, float(drawableH) - drawable.y};
}

}  // namespace engine
