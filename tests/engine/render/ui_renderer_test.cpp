// What the UI drawing queues: screen widgets where their rect transforms lay them out (filled, clipped),
// world-space widgets at their transforms, texts wrapped inside their box.
#include "engine/render/ui_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

using engine::QuadUv;
using engine::SpriteBatch;
using engine::UiRect;
using engine::UiRenderer;
using engine::Vec2;

// Lays out images and texts, queues them and compares the resulting quads with positions worked
// out by hand. A widget gets both batches in Queue: under a screen canvas its quads land in the
// screen batch, without a canvas in the world batch. Boxes builds a batch and gives a bounding box
// per quad, and Bounds merges these into one. Queued quads add up until Clear, so repeated
// measurements clear in between. The screen size is shared static state, saved in SetUp and
// restored in TearDown.
class UiRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    glyphs.AddFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", error);
    // The Chinese and Japanese texts need this font, as the first has no glyphs for them.
    glyphs.AddFont("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", error);
    picture.inAtlas = true;
    picture.width = 80;
    picture.height = 40;
    picture.pixelsPerUnit = 40;
    // The picture covers the right half of its atlas in u, so texture checks must scale into 0.5
    // to 1.
    picture.u0 = 0.5f, picture.u1 = 1, picture.v0 = 0, picture.v1 = 0.5f;
    // Must be read before SetSize replaces it, or TearDown would restore the test's own size.
    oldSize = {engine::Screen::width(), engine::Screen::height()};
    engine::Screen::SetSize(540, 960);  // the reference screen: a canvas unit is a pixel
  }
  void TearDown() override { engine::Screen::SetSize(oldSize.first, oldSize.second); }
  engine::SceneObject* MakeCanvas(int sortingOrder) {
    engine::SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return canvas;
  }
  // An object whose lower-left corner sits AT from its parent's lower-left corner.
  engine::SceneObject* Place(const char* name, engine::SceneObject* parent, Vec2 at, Vec2 size) {
    engine::SceneObject* o = scene.CreateObject(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    // With both anchors on one point, sizeDelta is the whole size; the zero pivot makes
    // anchoredPosition the lower-left corner.
    rt->anchorMin = rt->anchorMax = Vec2(0);
    rt->pivot = Vec2(0);
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    return o;
  }
  // Quads in draw order: their corners' bounding boxes.
  std::vector<std::pair<Vec2, Vec2>> Boxes(SpriteBatch& batch) {
    batch.Build();
    std::vector<std::pair<Vec2, Vec2>> out;
    const auto& v = batch.vertices();
    // A quad is two triangles, six vertices in a row.
    for (size_t i = 0; i < v.size(); i += 6) {
      Vec2 lo(1e9f), hi(-1e9f);
      for (size_t k = i; k < i + 6; ++k)
        lo = glm::min(lo, Vec2(v[k].x, v[k].y)), hi = glm::max(hi, Vec2(v[k].x, v[k].y));
      out.push_back({lo, hi});
    }
    return out;
  }
  engine::GlyphAtlas glyphs;
  UiRenderer ui{glyphs, 40};
  engine::Sprite picture;
  engine::Scene scene{"UI"};
  SpriteBatch world{64}, screen{256};
  std::pair<int, int> oldSize;
};

TEST_F(UiRendererTest, CropCutsPositionsAndTextureCoordinatesTogether) {
  Vec2 min(0, 0), max(100, 100);
  QuadUv uv{0, 0, 1, 1};
  // Crop narrows min, max and uv in place. Cutting x from 0 to 50 moves u0 to 0.5; y runs upwards
  // while v runs downwards, so lowering the top from 100 to 25 moves v0 to 0.75.
  ASSERT_TRUE(UiRenderer::Crop(min, max, uv, {50, -10}, {200, 25}));
  EXPECT_EQ(min, Vec2(50, 0));
  EXPECT_EQ(max, Vec2(100, 25));
  EXPECT_FLOAT_EQ(uv.u0, 0.5f);
  EXPECT_FLOAT_EQ(uv.u1, 1);
  EXPECT_FLOAT_EQ(uv.v0, 0.75f);  // the top edge moved down to a quarter of the height
  EXPECT_FLOAT_EQ(uv.v1, 1);
  EXPECT_FALSE(UiRenderer::Crop(min, max, uv, {200, 200}, {300, 300}));
}

TEST_F(UiRendererTest, ScreenImagesFillFromTheLeftAndStayInsideTheirScrollView) {
  auto* bar = Place("bar", MakeCanvas(2), {10, 10}, {200, 20})->AddComponent<engine::Image>();
  bar->SetSprite(&picture);
  bar->fillAmount = 0.25f;
  // The view spans x 50 to 250 and y 0 to 500. The row lies at x 0 to 300 and loses 50 on both
  // sides; the other image starts at y 600, above the view.
  engine::SceneObject* view = Place("View", MakeCanvas(1), {50, 0}, {200, 500});
  view->AddComponent<engine::RectMask>();
  auto* row = Place("row", view, {-50, 100}, {300, 50})->AddComponent<engine::Image>();
  auto* gone = Place("gone", view, {-50, 600}, {300, 50})->AddComponent<engine::Image>();
  // The bar is queued first but has order 2, so it must still come out after the row of order 1.
  for (auto* image : {bar, row, gone}) image->Queue(ui, world, screen);
  EXPECT_EQ(world.quadCount(), 0u);
  const auto boxes = Boxes(screen);
  ASSERT_EQ(boxes.size(), 2u) << "a row scrolled out of its view is not drawn";
  EXPECT_EQ(boxes[0].first, Vec2(50, 100));  // order 1 first, cut to the view
  EXPECT_EQ(boxes[0].second, Vec2(250, 150));
  EXPECT_EQ(boxes[1].second, Vec2(60, 30));         // a quarter of 200 wide
  // Vertex 7 belongs to the second quad, the bar; its right edge is 0.5 + 0.25 * 0.5 = 0.625.
  EXPECT_FLOAT_EQ(screen.vertices()[7].u, 0.625f);  // and a quarter of its texture
}

TEST_F(UiRendererTest, WorldSpaceImagesSitAtTheirTransformInWorldUnits) {
  engine::SceneObject* bubble = scene.CreateObject("bubble");
  bubble->transform()->SetPosition({3, 1, 0});
  auto* face = bubble->AddComponent<engine::Image>();
  face->Queue(ui, world, screen);
  EXPECT_EQ(world.quadCount(), 0u) << "no sprite and no screen rect: nothing to size it by";
  face->SetSprite(&picture);
  face->Queue(ui, world, screen);
  const auto boxes = Boxes(world);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].first, Vec2(2, 0.5f));  // 80×40 pixels at 40 per unit, centred
  EXPECT_EQ(boxes[0].second, Vec2(4, 1.5f));
}

TEST_F(UiRendererTest, ScreenTextWrapsInsideItsBoxInEveryLanguage) {
  // Chinese and Japanese put no spaces between words, so wrapping has to break between characters
  // there.
  for (const char* words : {"Collect thirty coins to pass this level", "收集三十个金币即可通过本关卡",
                            "コインを三十枚集めてレベルをクリアしよう"}) {
    screen.Clear();
    ui.AddTextInRect(words, 24, engine::Color::White(), {100, 100}, {260, 300}, engine::TextAlign::Center, 0, 0,
                     screen);
    const auto boxes = Boxes(screen);
    ASSERT_FALSE(boxes.empty()) << words;
    float left = 1e9f, right = -1e9f, top = -1e9f, bottom = 1e9f;
    for (auto& [lo, hi] : boxes)
      left = std::min(left, lo.x), right = std::max(right, hi.x), bottom = std::min(bottom, lo.y),
      top = std::max(top, hi.y);
    EXPECT_GE(left, 98) << words;
    EXPECT_LE(right, 262) << words;
    // 48 is twice the font size of 24, more than a single line should take up.
    EXPECT_GT(top - bottom, 48) << words << ": wrapped onto more than one line";
    EXPECT_NEAR((top + bottom) / 2, 200, 12) << words << ": centred in the box";
  }
}

// The corners of everything queued, as one box.
std::pair<Vec2, Vec2> Bounds(const std::vector<std::pair<Vec2, Vec2>>& boxes) {
  Vec2 lo(1e9f), hi(-1e9f);
  for (auto& [a, b] : boxes) lo = glm::min(lo, a), hi = glm::max(hi, b);
  return {lo, hi};
}

TEST_F(UiRendererTest, ScreenTextSitsWhereItsAlignmentSaysAndGrowsWithTheCanvasScale) {
  auto* label = Place("label", MakeCanvas(0), {0, 0}, {400, 200})->AddComponent<engine::Text>();
  label->SetText("OK");
  label->fontSize = 20;
  using A = engine::TextAnchor;
  struct Case {
    A anchor;
    bool left, right, top, bottom;  // which edges of the box the text keeps to (within 12 px)
  } cases[] = {{A::UpperLeft, true, false, true, false},
               {A::MiddleRight, false, true, false, false},
               {A::LowerCenter, false, false, false, true},
               {A::LowerRight, false, true, false, true}};
  for (const Case& c : cases) {
    screen.Clear();
    label->alignment = c.anchor;
    label->Queue(ui, world, screen);
    const auto [lo, hi] = Bounds(Boxes(screen));
    // Comparing with == tests both directions: an edge marked false must be at least 12 px away
    // from the text.
    EXPECT_EQ(lo.x < 12, c.left) << int(c.anchor);
    EXPECT_EQ(hi.x > 388, c.right) << int(c.anchor);
    EXPECT_EQ(hi.y > 188, c.top) << int(c.anchor);
    EXPECT_EQ(lo.y < 12, c.bottom) << int(c.anchor);
  }
  label->alignment = A::MiddleCenter;
  screen.Clear();
  label->Queue(ui, world, screen);
  const auto [lo1, hi1] = Bounds(Boxes(screen));
  // The label itself is unchanged; Queue has to pick up the new screen size.
  engine::Screen::SetSize(1080, 1920);  // twice the reference: the canvas scales by 2
  screen.Clear();
  label->Queue(ui, world, screen);
  const auto [lo2, hi2] = Bounds(Boxes(screen));
  EXPECT_NEAR((hi2.x - lo2.x) / (hi1.x - lo1.x), 2, 0.1f) << "font sizes are canvas units";
  // The 400 wide box now covers 800 pixels, so its middle is at 400.
  EXPECT_NEAR((lo2.x + hi2.x) / 2, 400, 3);
}

TEST_F(UiRendererTest, VerticalAndClockFillsShowOnlyTheirShare) {
  auto* gauge = Place("gauge", MakeCanvas(0), {0, 0}, {100, 100})->AddComponent<engine::Image>();
  gauge->fillMethod = engine::Image::FillMethod::Vertical;
  gauge->fillAmount = 0.3f;
  gauge->Queue(ui, world, screen);
  auto [lo, hi] = Bounds(Boxes(screen));
  EXPECT_EQ(lo, Vec2(0, 0));
  EXPECT_NEAR(hi.x, 100, 1e-3f);
  EXPECT_NEAR(hi.y, 30, 1e-3f) << "filled from the bottom";

  gauge->fillMethod = engine::Image::FillMethod::Radial360;
  // A quarter covers the upper right, x and y from 50 to 100; half covers the right side, y from
  // 0; the full turn also brings x down to 0. The upper right corner is reached in these three
  // cases, so the maxima stay at 100.
  for (float fill : {0.25f, 0.5f, 1.f}) {
    screen.Clear();
    gauge->fillAmount = fill;
    gauge->Queue(ui, world, screen);
    std::tie(lo, hi) = Bounds(Boxes(screen));
    EXPECT_GE(lo.x, 50 - 1e-3f - (fill > 0.5f ? 50 : 0)) << fill << ": clockwise from twelve o'clock";
    EXPECT_GE(lo.y, fill > 0.25f ? -1e-3f : 50 - 1e-3f) << fill;
    EXPECT_NEAR(hi.x, 100, 1e-3f) << fill;
    EXPECT_NEAR(hi.y, 100, 1e-3f) << fill;
  }
  // lo still holds the last pass, the one with fill 1.
  EXPECT_NEAR(lo.x, 0, 1e-3f) << "a full turn is the whole pie";
}

TEST_F(UiRendererTest, RectTransformsPlaceScreenWidgetsAndTheirMasksClipThem) {
  engine::SceneObject* canvas = MakeCanvas(3);
  engine::SceneObject* view = Place("View", canvas, {100, 100}, {200, 100});
  view->AddComponent<engine::RectMask>();
  auto* row = Place("Row", view, {-50, 50}, {300, 100})->AddComponent<engine::Image>();
  UiRect r;
  ASSERT_TRUE(row->ScreenPlacement(r));
  // The placement is the uncut rect: the view corner (100, 100) plus (-50, 50) gives (50, 150),
  // and the clip comes separately. Queue then draws their overlap, (100, 150) to (300, 200).
  EXPECT_EQ(r.min, Vec2(50, 150));
  EXPECT_EQ(r.max, Vec2(350, 250));
  EXPECT_EQ(r.order, 3);
  ASSERT_TRUE(r.clipped);
  EXPECT_EQ(r.clipMin, Vec2(100, 100));
  EXPECT_EQ(r.clipMax, Vec2(300, 200));
  row->Queue(ui, world, screen);
  const auto [lo, hi] = Bounds(Boxes(screen));
  EXPECT_EQ(lo, Vec2(100, 150));
  EXPECT_EQ(hi, Vec2(300, 200));

  // Switched on the same canvas and row, so the render mode alone decides the answer.
  canvas->GetComponent<engine::Canvas>()->renderMode = engine::Canvas::RenderMode::WorldSpace;
  EXPECT_FALSE(row->ScreenPlacement(r)) << "a world canvas is drawn in the world";
  auto* loose = scene.CreateObject("loose")->AddComponent<engine::Image>();
  EXPECT_FALSE(loose->ScreenPlacement(r)) << "under no canvas";
}

}  // namespace
