// Window points to screen pixels, for a view that fills the window: y flips, high DPI scales.
#include "engine/platform/window_point.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(WindowPoint, LandsInScreenPixelsFromTheLowerLeft) {
  struct Case {
    Vec2 point, pixelsPerPoint;
    int drawableH;
    Vec2 want;
  } cases[] = {
      {{0, 1080}, {1, 1}, 1080, {0, 0}},          // the lower-left corner
      {{960, 540}, {1, 1}, 1080, {960, 540}},     // the centre of a wide window
      {{0, 0}, {1, 1}, 1600, {0, 1600}},          // the upper-left corner of a tall one
      {{270, 480}, {2, 2}, 1920, {540, 960}},     // high DPI: two pixels per point
      {{195, 100}, {2, 2}, 1688, {390, 1488}},    // a phone page at device pixel ratio 2
  };
  for (const Case& c : cases) EXPECT_EQ(WindowPointToScreen(c.point, c.pixelsPerPoint, c.drawableH), c.want);
}

}  // namespace
}  // namespace engine
