// Where the 9:16 picture sits in a window or a browser canvas of any shape.
#include "engine/platform/letterbox.h"

#include <gtest/gtest.h>

namespace {

TEST(LetterboxTest, ThePortraitPictureIsTheLargestCentredFit) {
  struct Case {
    int w, h;
    engine::ViewRect expect;
  };
  const Case cases[] = {
      {540, 960, {0, 0, 540, 960}},        // exactly 9:16
      {1080, 2340, {0, 210, 1080, 1920}},  // a tall phone: bars above and below
      {1920, 1080, {656, 0, 608, 1080}},   // a landscape screen: bars at the sides
      {1, 1, {0, 0, 1, 1}},                // never an empty view
      {0, 0, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const engine::ViewRect r = engine::Letterbox(c.w, c.h);
    EXPECT_EQ(r.x, c.expect.x);
    EXPECT_EQ(r.y, c.expect.y);
    EXPECT_EQ(r.width, c.expect.width);
    EXPECT_EQ(r.height, c.expect.height);
  }
}

}  // namespace
