// The 9:16 view inside windows of every shape, and pointer positions mapped into it.
#include "engine/platform/letterbox.h"

#include <gtest/gtest.h>

namespace {

using engine::Letterbox;
using engine::Vec2;

TEST(Letterbox, TheLargestCentredPortraitViewFitsEveryWindow) {
  struct Case {
    int w, h;
    Letterbox view;
  };
  for (Case c : {Case{540, 960, {0, 0, 540, 960}},   // the default window: no bars
                 {1920, 1080, {656, 0, 608, 1080}},  // landscape: bars left and right
                 {540, 1200, {0, 120, 540, 960}},    // taller than the phone: bars above and below
                 {1080, 1920, {0, 0, 1080, 1920}},   // high-DPI drawable of the default window
                 {1, 1, {0, 0, 1, 1}}}) {            // a collapsed window still has a pixel
    const Letterbox got = Letterbox::Fit(c.w, c.h);
    EXPECT_EQ(got.x, c.view.x) << c.w << "x" << c.h;
    EXPECT_EQ(got.y, c.view.y) << c.w << "x" << c.h;
    EXPECT_EQ(got.width, c.view.width) << c.w << "x" << c.h;
    EXPECT_EQ(got.height, c.view.height) << c.w << "x" << c.h;
  }
}

TEST(Letterbox, WindowPointsLandInViewPixelsFromTheLowerLeft) {
  const Letterbox wide = Letterbox::Fit(1920, 1080);
  EXPECT_EQ(wide.ToView({656, 1080}, {1, 1}, 1080), Vec2(0, 0));     // the view's lower-left corner
  EXPECT_EQ(wide.ToView({960, 540}, {1, 1}, 1080), Vec2(304, 540));  // the window's centre
  EXPECT_LT(wide.ToView({100, 540}, {1, 1}, 1080).x, 0) << "on the bar: left of the view";
  // High DPI: the window reports points, the view is in pixels, two per point here.
  const Letterbox retina = Letterbox::Fit(1080, 1920);
  EXPECT_EQ(retina.ToView({270, 480}, {2, 2}, 1920), Vec2(540, 960));
}

}  // namespace
