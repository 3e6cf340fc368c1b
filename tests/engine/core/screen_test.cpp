// A fixed screen inside the display: sizes, where display points land, what of the display is
// shown around it, and how much of an unsafe band reaches into it.
#include "engine/core/screen.h"

#include <gtest/gtest.h>

namespace {

using engine::Screen;
using engine::Vec2;

class FixedScreen : public ::testing::Test {
 protected:
  void TearDown() override {
    Screen::FixSize(0, 0);
    Screen::SetSafeInsets({});
    Screen::SetSize(540, 960);
  }
};

TEST_F(FixedScreen, ItsSizeHoldsOnEveryDisplayAndDisplayPointsLandOnItsPicture) {
  struct Case {
    Vec2 display;
    Vec2 min, max;  // the display's corners in screen pixels
  };
  Screen::FixSize(540, 960);
  for (const Case& c : {Case{{540, 960}, {0, 0}, {540, 960}}, Case{{1080, 1920}, {0, 0}, {540, 960}},
                        Case{{960, 540}, {-(960 - 303.75f) / 2 * 960 / 540, 0}, {540 + (960 - 303.75f) / 2 * 960 / 540, 960}},
                        Case{{540, 1260}, {0, -150}, {540, 1110}}}) {
    SCOPED_TRACE(std::to_string(int(c.display.x)) + "x" + std::to_string(int(c.display.y)));
    const unsigned before = Screen::changes();
    Screen::SetSize(int(c.display.x), int(c.display.y));
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    EXPECT_EQ(Screen::displaySize(), c.display);
    if (c.display != Vec2(540, 960)) {
      EXPECT_NE(Screen::changes(), before) << "a new display lays things out again";
    }
    Vec2 min, max;
    Screen::DisplayBounds(c.display, min, max);
    EXPECT_NEAR(min.x, c.min.x, 0.01f);
    EXPECT_NEAR(min.y, c.min.y, 0.01f);
    EXPECT_NEAR(max.x, c.max.x, 0.01f);
    EXPECT_NEAR(max.y, c.max.y, 0.01f);
    // The display's corners and middle map onto those corners and the screen's middle.
    for (Vec2 f : {Vec2(0, 0), Vec2(1, 1), Vec2(0.5f, 0.5f), Vec2(0.25f, 0.8f)}) {
      const Vec2 at = Screen::FromDisplay(c.display * f);
      EXPECT_NEAR(at.x, min.x + (max.x - min.x) * f.x, 0.01f);
      EXPECT_NEAR(at.y, min.y + (max.y - min.y) * f.y, 0.01f);
    }
  }
  Screen::FixSize(0, 0);
  EXPECT_EQ(Screen::width(), 540);
  EXPECT_EQ(Screen::height(), 1260);
  EXPECT_EQ(Screen::FromDisplay({12.5f, 700}), Vec2(12.5f, 700));
}

TEST_F(FixedScreen, OnlyWhatOfAnUnsafeBandReachesIntoItIsInsetThere) {
  Screen::SetSize(960, 540);  // the fixed 540 × 960 shows 303.75 display pixels wide, centred
  Screen::SetSafeInsets({100, 400, 30, 0});  // left, right, top, bottom
  Screen::FixSize(540, 960);
  const engine::ScreenInsets in = Screen::safeInsets();
  EXPECT_FLOAT_EQ(in.left, 0) << "the left band ends before the screen starts";
  EXPECT_NEAR(in.right, (400 - (960 - 303.75f) / 2) * 960 / 540, 0.01f);
  EXPECT_NEAR(in.top, 30 * 960.f / 540, 0.01f);
  EXPECT_FLOAT_EQ(in.bottom, 0);
}

}  // namespace
