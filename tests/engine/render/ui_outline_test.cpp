// Texts with an outline and turned pictures, as the UI drawing queues them on a screen canvas.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/ui_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

using engine::Vec2;

// Queues one text and one turned picture through the UI renderer and reads the quads back from the
// screen batch. The fixture loads a font, fixes the screen at 540 by 960 and makes a canvas; Place
// then hangs a widget under it. A test queues the widget, calls Build and measures the vertices.
// The batch keeps what was queued before, so the outline test clears it between its two passes.
class UiOutline : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(glyphs.AddFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", error)) << error;
    engine::Screen::SetSize(540, 960);
    canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }
  engine::SceneObject* Place(const char* name, Vec2 at, Vec2 size) {
    engine::SceneObject* o = scene.CreateObject(name, canvas);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = Vec2(0);
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    return o;
  }
  engine::GlyphAtlas glyphs;
  engine::UiRenderer ui{glyphs, 40};
  engine::Scene scene{"UI"};
  engine::SceneObject* canvas = nullptr;
  engine::SpriteBatch world{64}, screen{512};
};

// Drawn in the outline colour at eight points around, under the text itself; none without it.
TEST_F(UiOutline, AnOutlinedTextIsRimmedUnderItsGlyphs) {
  auto* label = Place("Goal", {270, 800}, {400, 40})->AddComponent<engine::Text>();
  label->SetText("Go 3/4");
  label->Queue(ui, world, screen);
  const size_t glyphCount = screen.quadCount();
  // Six characters but five quads: the space draws nothing.
  ASSERT_EQ(glyphCount, 5u);
  screen.Clear();
  label->outlineColor = {0, 0, 0, 1};
  label->outlineWidth = 2;
  label->Queue(ui, world, screen);
  // Eight shifted copies and the text itself make nine times five, 45 quads.
  ASSERT_EQ(screen.quadCount(), 9 * glyphCount);
  screen.Build();
  const auto& v = screen.vertices();
  // Six vertices make a quad, so quad * 6 is its first one; red tells the black rim from the white
  // text.
  auto colourOf = [&](size_t quad) { return v[quad * 6].a == 255 && v[quad * 6].r == 0; };
  for (size_t q = 0; q < 8 * glyphCount; ++q) EXPECT_TRUE(colourOf(q)) << "rim quad " << q << " first";
  for (size_t q = 8 * glyphCount; q < 9 * glyphCount; ++q) EXPECT_EQ(v[q * 6].r, 255) << "then the white glyphs";
  // The rim reaches outlineWidth beyond the glyphs on every side.
  float loRim = 1e9f, loText = 1e9f;
  // The first 8 * 5 * 6 = 240 vertices are rim, the last 30 are text.
  for (size_t k = 0; k < v.size(); ++k) {
    float& lo = k < 8 * glyphCount * 6 ? loRim : loText;
    lo = std::min(lo, v[k].x);
  }
  EXPECT_NEAR(loText - loRim, 2, 0.01f);
}

TEST_F(UiOutline, APictureTurnedAboutZIsDrawnTurnedAboutItsMiddle) {
  engine::SceneObject* o = Place("Marker", {100, 100}, {40, 20});
  auto* picture = o->AddComponent<engine::Image>();
  // The 40 by 20 rect around (100, 100) spans 80 to 120 by 90 to 110; the turn makes that 90 to
  // 110 by 80 to 120.
  o->transform()->SetLocalRotation(engine::RotationZ(90));
  picture->Queue(ui, world, screen);
  screen.Build();
  Vec2 lo(1e9f), hi(-1e9f);
  for (const auto& vertex : screen.vertices())
    lo = glm::min(lo, Vec2(vertex.x, vertex.y)), hi = glm::max(hi, Vec2(vertex.x, vertex.y));
  EXPECT_NEAR(hi.x - lo.x, 20, 0.01f) << "a quarter turn: as wide as it was high";
  EXPECT_NEAR(hi.y - lo.y, 40, 0.01f);
  EXPECT_NEAR((lo.x + hi.x) / 2, 100, 0.01f);
  EXPECT_NEAR((lo.y + hi.y) / 2, 100, 0.01f);
}

}  // namespace
