// Window points to screen pixels, for a view that fills the window: y flips, high DPI scales.
#include "engine/platform/window_point.h"

#include <gtest/gtest.h>

#include "engine/core/screen.h"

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

// A screen fixed at 540 × 960 inside a 1920 × 1080 drawable (a high-DPI 960 × 540 window): it
// shows 607.5 pixels wide in the middle, so the window's centre is the screen's and its left
// edge lies far to the screen's left.
TEST(WindowPoint, LandsOnTheFixedScreenInsideTheWindow) {
  Screen::SetSize(1920, 1080);
  Screen::FixSize(540, 960);
  struct Case {
    Vec2 point, want;
  } cases[] = {
      {{480, 270}, {270, 480}},
      {{0, 540}, {-(1920 - 607.5f) / 2 / 1.125f, 0}},
      {{(1920 - 607.5f) / 4, 0}, {0, 960}},  // the fixed screen's upper-left corner
  };
  for (const Case& c : cases) {
    const Vec2 at = WindowPointToScreen(c.point, {2, 2}, 1080);
    EXPECT_NEAR(at.x, c.want.x, 0.01f) << c.point.x << "," << c.point.y;
    EXPECT_NEAR(at.y, c.want.y, 0.01f) << c.point.x << "," << c.point.y;
  }
  Screen::FixSize(0, 0);
  Screen::SetSize(540, 960);
}

}  // namespace
}  // namespace engine
