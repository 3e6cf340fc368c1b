// The safe area: an object with a SafeArea is laid out inside the screen's safe area, its
// corner-anchored children follow it in, and objects without one still reach the screen's edges.
#include "engine/ui/safe_area.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

void ExpectRect(const Rect& r, Rect want) {
  EXPECT_NEAR(r.x, want.x, 1e-2f);
  EXPECT_NEAR(r.y, want.y, 1e-2f);
  EXPECT_NEAR(r.width, want.width, 1e-2f);
  EXPECT_NEAR(r.height, want.height, 1e-2f);
}

struct Insets {
  explicit Insets(ScreenInsets in) { Screen::SetSafeInsets(in); }
  ~Insets() { Screen::SetSafeInsets({}); }
};

// A HUD-like panel: a root stretched over the canvas, a 72-unit button in its top-right corner and
// a full-screen backdrop beside the root.
struct Hud {
  Scene scene{"UI"};
  SceneObject* canvas = scene.CreateObject("Canvas");
  SceneObject* panel = scene.CreateObject("Panel", canvas);
  SceneObject* backdrop = scene.CreateObject("Backdrop", canvas);
  RectTransform* pause = scene.CreateObject("Pause", panel)->AddComponent<RectTransform>();
  Hud() {
    canvas->AddComponent<Canvas>();
    panel->AddComponent<RectTransform>()->Stretch();
    backdrop->AddComponent<RectTransform>()->Stretch();
    panel->AddComponent<SafeArea>();
    pause->anchorMin = pause->anchorMax = {1, 1};
    pause->anchoredPosition = {-50, -50};
    pause->sizeDelta = {72, 72};
  }
};

TEST(SafeArea, CornerWidgetsMoveInsideTheInsetsAndBackdropsStayFullScreen) {
  struct Case {
    const char* what;
    Vec2 screen;
    ScreenInsets insets;
    Rect panel, pause;  // screen pixels
  } cases[] = {
      // 540×960: one unit per pixel.
      {"no insets", {540, 960}, {}, {0, 0, 540, 960}, {454, 874, 72, 72}},
      {"a notch above, a home bar below", {540, 960}, {0, 0, 60, 30}, {0, 30, 540, 870}, {454, 814, 72, 72}},
      {"turned: the notch on the right", {960, 540}, {0, 44, 0, 20}, {0, 20, 916, 520}, {830, 454, 72, 72}},
      // Two pixels per unit: the insets, in pixels, stay pixels.
      {"a phone at twice the reference", {1080, 1920}, {0, 0, 94, 68}, {0, 68, 1080, 1758}, {908, 1654, 144, 144}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen::SetSize(int(c.screen.x), int(c.screen.y));
    Insets insets(c.insets);
    Hud hud;
    ExpectRect(hud.panel->GetComponent<RectTransform>()->ScreenRect(c.screen), c.panel);
    ExpectRect(hud.backdrop->GetComponent<RectTransform>()->ScreenRect(c.screen), {0, 0, c.screen.x, c.screen.y});
    ExpectRect(hud.pause->ScreenRect(c.screen), c.pause);
    // Whatever the shape, the corner button stays inside the safe area.
    const Rect pause = hud.pause->ScreenRect(c.screen);
    EXPECT_LE(pause.xMax(), c.screen.x - c.insets.right + 1e-2f);
    EXPECT_LE(pause.yMax(), c.screen.y - c.insets.top + 1e-2f);
  }
  Screen::SetSize(540, 960);
}

TEST(SafeArea, InsetsThatDoNotFitTheScreenAreCutToLeaveItSome) {
  Screen::SetSize(540, 960);
  Insets insets({-10, 0, 900, 900});
  const ScreenInsets got = Screen::safeInsets();
  EXPECT_EQ(got.left, 0);
  EXPECT_NEAR(got.top + got.bottom, 959, 1e-3f);
  Hud hud;
  const Rect panel = hud.panel->GetComponent<RectTransform>()->ScreenRect({540, 960});
  EXPECT_GT(panel.height, 0);
  EXPECT_NEAR(panel.y, 479.5f, 1e-2f);
}

}  // namespace
}  // namespace engine
