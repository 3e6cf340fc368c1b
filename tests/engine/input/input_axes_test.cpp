// The "Horizontal" axis from A/D and the arrows: either key of a side counts, opposite sides cancel.
#include "engine/input/input_axes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::AxisKey;
using engine::Input;

TEST(InputAxes, HorizontalFromLettersAndArrows) {
  struct Case {
    std::vector<AxisKey> down;
    float expected;
  };
  const Case cases[] = {
      {{}, 0},
      {{AxisKey::A}, -1},
      {{AxisKey::Left}, -1},
      {{AxisKey::D}, 1},
      {{AxisKey::Right}, 1},
      {{AxisKey::A, AxisKey::Left}, -1},
      {{AxisKey::A, AxisKey::Right}, 0},
  };
  for (const Case& c : cases) {
    Input::ReleaseAllKeys();
    for (AxisKey k : c.down) Input::SetKey(k, true);
    EXPECT_EQ(Input::GetAxis("Horizontal"), c.expected);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
  }
  Input::ReleaseAllKeys();
}

}  // namespace
