/*
 * Puts one point through SymmetryPoint for each kind of symmetry and compares exactly, as these
 * small whole numbers are exact in floats.
 */
#include "game/core/symmetry.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(SymmetryPoint, MirrorsAboutTheChosenLineOrPoint) {
  const glm::vec3 p(1, 2, 5), s(3, 3, 0);
  struct Case {
    Symmetry symmetry;
    glm::vec3 expected;
  };
  // POSX gives x = 2 * 3 - 1 = 5; an unknown kind gives zero.
  const Case cases[] = {
      {Symmetry::NULL_, {1, 2, 5}}, {Symmetry::POSX, {5, 2, 0}}, {Symmetry::POSY, {1, 4, 0}},
      {Symmetry::POINT, {5, 4, 0}}, {Symmetry(7), {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.symmetry));
    const glm::vec3 got = SymmetryPoint(p, s, c.symmetry);
    EXPECT_EQ(got.x, c.expected.x);
    EXPECT_EQ(got.y, c.expected.y);
    EXPECT_EQ(got.z, c.expected.z);
  }
}

}  // namespace
}  // namespace game
