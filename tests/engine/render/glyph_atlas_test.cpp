// The glyph atlas once its texture is full.
#include "engine/render/glyph_atlas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// A glyph that no longer fits is known as undrawable: a text showing it each frame does not
// rasterise it again and again.
TEST(GlyphAtlas, AGlyphThatNoLongerFitsIsRememberedAsUndrawn) {
  engine::GlyphAtlas atlas;
  std::string error;
  ASSERT_TRUE(atlas.AddFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", error)) << error;
  // Far more glyphs than the texture holds.
  int undrawn = 0, forgotten = 0;
  for (uint32_t c = 0x100; c < 0x1000; ++c) {
    if (!atlas.Get(c)) ++undrawn;
    if (!atlas.Has(c)) ++forgotten;
  }
  EXPECT_GT(undrawn, 0);
  EXPECT_EQ(forgotten, 0);
}

}  // namespace
