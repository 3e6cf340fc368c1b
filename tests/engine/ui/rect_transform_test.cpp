// Layout of rect transforms in a canvas: anchors, pivot, offsets, the reference resolution, and the
// transform's shift and scale carried down to the children.
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

// Checks where rect transforms land on screen against rectangles worked out by hand. Most tests
// build a CanvasScene, add widgets through Widget, set anchors, offsets or the transform, and pass
// what ScreenRect returns to ExpectRect, which allows a thousandth of a pixel on each number. A
// rectangle is given by its lower-left corner and y grows upwards, so a widget near the top has a
// large y.
void ExpectRect(const Rect& r, Rect want) {
  EXPECT_NEAR(r.x, want.x, 1e-3f);
  EXPECT_NEAR(r.y, want.y, 1e-3f);
  EXPECT_NEAR(r.width, want.width, 1e-3f);
  EXPECT_NEAR(r.height, want.height, 1e-3f);
}

// Members are initialised in the order they are declared, and root and canvas are built from the
// ones above them, so scene has to stay first.
struct CanvasScene {
  Scene scene{"UI"};
  SceneObject* root = scene.CreateObject("Canvas");
  Canvas* canvas = root->AddComponent<Canvas>();
  RectTransform* Widget(const char* name, SceneObject* parent = nullptr) {
    return scene.CreateObject(name, parent ? parent : root)->AddComponent<RectTransform>();
  }
};

TEST(RectTransform, HelloAWidgetSitsAtItsAnchorsInScreenPixels) {
  CanvasScene ui;  // reference 540×960 on a 540×960 screen: one unit per pixel
  RectTransform* w = ui.Widget("Button");
  w->sizeDelta = {200, 80};
  w->anchoredPosition = {10, -20};
  ExpectRect(w->ScreenRect({540, 960}), {180, 420, 200, 80});
}

// The size is the span between the anchors plus sizeDelta, and anchoredPosition places the pivot.
// For the right half the anchors span 270 to 540, the pivot on the right edge lands at 540 - 5 =
// 535, and the width of 270 puts x at 265.
TEST(RectTransform, AnchorsPivotAndOffsetsPlaceTheRectangle) {
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect want;
  } cases[] = {
      {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {20, 30, 500, 900}},
      {"top-left corner, pivot at its corner", {0, 1}, {0, 1}, {0, 1}, {15, -25}, {100, 50}, {15, 885, 100, 50}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 120}, {0, 10, 540, 120}},
      {"right half, pivot right", {0.5f, 0}, {1, 1}, {1, 0.5f}, {-5, 0}, {0, 0}, {265, 0, 270, 960}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CanvasScene ui;
    RectTransform* w = ui.Widget("w");
    w->anchorMin = c.anchorMin;
    w->anchorMax = c.anchorMax;
    w->pivot = c.pivot;
    w->anchoredPosition = c.anchoredPosition;
    w->sizeDelta = c.sizeDelta;
    ExpectRect(w->ScreenRect({540, 960}), c.want);
  }
}

TEST(RectTransform, CornerOffsetsMoveOneCornerAndKeepTheOther) {
  CanvasScene ui;
  RectTransform* w = ui.Widget("w");
  w->anchorMin = {0, 0};
  w->anchorMax = {1, 1};
  w->pivot = {0.3f, 0.8f};
  w->anchoredPosition = {7, 9};
  w->sizeDelta = {-50, 30};
  // Each setter has to hold the opposite corner whatever the pivot, so after both calls nothing of
  // the position and size set above may show.
  w->SetOffsetMin({0, 0});
  w->SetOffsetMax({0, 0});
  EXPECT_NEAR(glm::length(w->offsetMin()), 0, 1e-4f);
  EXPECT_NEAR(glm::length(w->offsetMax()), 0, 1e-4f);
  ExpectRect(w->ScreenRect({540, 960}), {0, 0, 540, 960});
  w->SetOffsetMin({10, 20});
  ExpectRect(w->ScreenRect({540, 960}), {10, 20, 530, 940});
}

// The match blends the width and height ratios geometrically: 1080×480 has ratios 2 and 0.5, and a
// match of 0.5 must give 1, where a plain average would give 1.25. Match 0 takes the width's ratio
// alone, 1 the height's.
TEST(RectTransform, TheCanvasScalesItsReferenceResolutionToTheScreen) {
  struct Case {
    Vec2 screen;
    float match;
    float scale;
    bool expand = false;  // the smaller ratio: the whole reference stays on screen
  } cases[] = {{{1080, 1920}, 0.5f, 2},       {{540, 960}, 0, 1},          {{1080, 960}, 0, 2},
               {{1080, 960}, 1, 1},           {{1080, 480}, 0.5f, 1},      {{960, 540}, 0.5f, 0.5625f, true},
               {{1080, 2520}, 0.5f, 2, true}, {{1080, 1920}, 0.5f, 2, true}};
  for (const Case& c : cases) {
    CanvasScene ui;
    ui.canvas->matchWidthOrHeight = c.match;
    if (c.expand) ui.canvas->scaleMode = Canvas::ScaleMode::Expand;
    EXPECT_NEAR(ui.canvas->ScaleFactor(c.screen), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
    RectTransform* w = ui.Widget("w");
    w->sizeDelta = {100, 100};
    Rect r = w->ScreenRect(c.screen);
    EXPECT_NEAR(r.width, 100 * c.scale, 1e-3f);
    EXPECT_NEAR(r.center().x, c.screen.x / 2, 1e-3f) << "centred on every screen";
  }
}

TEST(RectTransform, TheTransformsShiftAndScaleCarryToTheChildren) {
  CanvasScene ui;
  RectTransform* panel = ui.Widget("Panel");
  panel->Stretch();
  RectTransform* child = ui.Widget("Child", panel->gameObject());
  child->sizeDelta = {100, 40};
  child->anchoredPosition = {50, 0};
  panel->transform()->SetLocalPosition({0, 960, 0});  // a slide-in starts one screen above
  ExpectRect(child->ScreenRect({540, 960}), {270, 960 + 460, 100, 40});
  panel->transform()->SetLocalPosition({0, 0, 0});
  panel->transform()->SetLocalScale({0.5f, 0.5f, 1});  // about the panel's centre
  // Halving brings the child's centre from 50 to 25 right of the middle, to 295; taking off half
  // the new width of 50 gives x = 270 again.
  ExpectRect(child->ScreenRect({540, 960}), {270, 470, 50, 20});
}

TEST(RectTransform, AnObjectUnderNoCanvasHasNoRectangleAndOneWithoutItsOwnFillsItsParent) {
  Scene scene("Loose");
  RectTransform* loose = scene.CreateObject("w")->AddComponent<RectTransform>();
  EXPECT_EQ(loose->ScreenRect({540, 960}), Rect{});
  EXPECT_EQ(CanvasOf(*loose->gameObject()), nullptr);
  CanvasScene ui;
  RectTransform* box = ui.Widget("Box");
  // Smaller than the canvas, so a label that filled the canvas instead of its parent would fail
  // the comparison below.
  box->sizeDelta = {60, 30};
  SceneObject* plain = ui.scene.CreateObject("Label", box->gameObject());
  ExpectRect(WidgetScreenRect(*plain, {540, 960}), box->ScreenRect({540, 960}));
  EXPECT_EQ(CanvasOf(*plain), ui.canvas);
}

// While a pass reads the scene a widget is laid out once and its children reuse it; every pass
// lays it out afresh, so a move between two passes shows, and so does another screen size.
TEST(RectTransform, AReadPassKeepsEachLayoutUntilItEnds) {
  CanvasScene ui;
  RectTransform* panel = ui.Widget("Panel");
  panel->sizeDelta = {300, 200};
  RectTransform* button = ui.Widget("Button", panel->gameObject());
  button->sizeDelta = {100, 40};
  button->anchoredPosition = {20, 10};
  const Vec2 phone{540, 960}, tablet{1080, 1440};
  // Taken before any pass begins, so the layout kept inside the pass is held against a fresh one.
  const Rect onTablet = button->ScreenRect(tablet);
  {
    const Scene::ReadPass pass(ui.scene);
    ExpectRect(button->ScreenRect(phone), {240, 470, 100, 40});
    ExpectRect(panel->ScreenRect(phone), {120, 380, 300, 200});
    ExpectRect(button->ScreenRect(tablet), onTablet);  // kept per screen size
  }
  panel->anchoredPosition = {-50, 30};
  {
    const Scene::ReadPass pass(ui.scene);
    // Only the panel moved, yet the button must follow it: 240 - 50 = 190 and 470 + 30 = 500.
    ExpectRect(button->ScreenRect(phone), {190, 500, 100, 40});
  }
  button->transform()->SetLocalScale({2, 2, 1});
  // Scaled about its centre (240, 520), so the corner moves out to (140, 480).
  ExpectRect(button->ScreenRect(phone), {140, 480, 200, 80});  // after the pass: worked out at once
}

}  // namespace
}  // namespace engine
