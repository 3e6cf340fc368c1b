#pragma once
// A widget's rectangle, laid out in its parent's rectangle (the canvas at the top):
//   anchorMin/anchorMax  where the corners sit, as fractions of the parent's rectangle
//   pivot                the fixed point of the rectangle, as a fraction of its own size
//   anchoredPosition     the pivot's offset from the anchors' reference point (parent units)
//   sizeDelta            size beyond what the anchors span (for equal anchors: the size)
//   offsetMin/offsetMax  the lower-left / upper-right corner's offsets from their anchors
// The Transform's local position then shifts the laid-out rectangle (a slide-in tween moves it)
// and its local scale grows it about the pivot; both carry down to the children.
//
// Canvas units: the canvas's reference resolution, scaled to the screen (Canvas::scaleFactor).
// Screen pixels count from the lower-left corner, as the camera's screen points do.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Canvas;
class SceneObject;

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // lower-left corner and size

  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
  bool operator==(const Rect&) const = default;
};

class RectTransform final : public Component {
 public:
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 anchoredPosition{0};
  Vec2 sizeDelta{100};

  Vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  Vec2 offsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1) - pivot); }
  void SetOffsetMin(Vec2 value);
  void SetOffsetMax(Vec2 value);
  // Anchors at both corners of the parent and no offsets: the widget fills its parent.
  void Stretch();

  // The widget's rectangle in its canvas's units, or in world units on a world-space canvas.
  Rect canvasRect() const;
  // The rectangle on a screen of SCREEN pixels (the current screen when omitted).
  Rect ScreenRect() const;
  Rect ScreenRect(Vec2 screen) const;

  // Engine use: the layout last worked out for this widget during its scene's read pass, so
  // that the widgets under it do not work it out again (rect_transform.cpp).
  struct Kept {
    uint64_t pass = 0;  // Scene::readPass() it belongs to; 0: nothing kept
    Vec2 screen{0};
    bool placed = false;  // under a canvas
    Rect rect;
    Vec2 scale{1};
    const Canvas* canvas = nullptr;
  };
  mutable Kept kept;
};

// The screen rectangle, in pixels, of a UI object on a screen of SCREEN pixels: laid out by its
// RectTransform (an object without one fills its parent) in the canvas above it. Empty (zero size)
// for an object under no canvas. This is what a renderer draws and what pointer presses are tested
// against; on a world-space canvas it is the bounding box of the corners seen by the main camera.
Rect WidgetScreenRect(const SceneObject& widget, Vec2 screen);

// The canvas an object is drawn on: the nearest Canvas on it or above it; nullptr when none.
Canvas* CanvasOf(const SceneObject& widget);

}  // namespace engine
