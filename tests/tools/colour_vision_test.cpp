// The colour-blindness simulation used on screenshots: greys stay, the confusions each kind is
// known for appear, and what each kind still sees apart stays apart.
#include "support/colour_vision.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using testing_support::ColourVision;
using testing_support::Simulate;
using Rgb = std::array<uint8_t, 3>;

int Distance(Rgb a, Rgb b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

TEST(ColourVision, GreysStayAndEachKindConfusesWhatItIsKnownFor) {
  for (ColourVision kind : {ColourVision::Protanopia, ColourVision::Deuteranopia, ColourVision::Tritanopia})
    for (uint8_t v : {0, 60, 128, 200, 255}) {
      const Rgb out = Simulate(kind, {v, v, v});
      EXPECT_LE(Distance(out, {v, v, v}), 3) << int(kind) << " " << int(v);
    }
  // Each kind's known confusion: a colour and what that player sees it as look alike to them,
  // however far apart they are in full colour.
  struct Confusion {
    ColourVision kind;
    Rgb colour;
  } confusions[] = {{ColourVision::Protanopia, {220, 40, 40}},   // red looks olive
                    {ColourVision::Deuteranopia, {220, 40, 40}},
                    {ColourVision::Tritanopia, {40, 90, 220}}};   // blue looks teal
  for (const Confusion& c : confusions) {
    SCOPED_TRACE(int(c.kind));
    const Rgb seen = Simulate(c.kind, c.colour);
    EXPECT_GT(Distance(c.colour, seen), 140);
    EXPECT_LT(Distance(seen, Simulate(c.kind, seen)), 30);
  }
  // What each still tells apart stays apart.
  struct Apart {
    ColourVision kind;
    Rgb a, b;
  } apart[] = {{ColourVision::Tritanopia, {220, 40, 40}, {40, 160, 40}},   // red and green
               {ColourVision::Protanopia, {40, 90, 220}, {220, 200, 40}},  // blue and yellow
               {ColourVision::Deuteranopia, {40, 90, 220}, {220, 200, 40}}};
  for (const Apart& c : apart) {
    SCOPED_TRACE(int(c.kind));
    EXPECT_GT(Distance(Simulate(c.kind, c.a), Simulate(c.kind, c.b)), Distance(c.a, c.b) / 2);
  }
  EXPECT_EQ(testing_support::ColourVisionNamed("deuteranopia"), ColourVision::Deuteranopia);
  EXPECT_FALSE(testing_support::ColourVisionNamed("mauve").has_value());
}

}  // namespace
