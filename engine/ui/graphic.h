#pragma once
// The base of everything a canvas draws (images, texts): a colour, and whether a pointer can hit it.
// A widget's place on screen comes from the RectTransform on the same object.
#include "engine/core/color.h"
#include "engine/render/drawable.h"

namespace engine {

struct UiRect;

class Graphic : public Drawable {
 public:
  Color color;
  bool raycastTarget = true;  // pointer presses on it stop here (and never reach the stick)

  // On a screen-space canvas: its RectTransform's rectangle on the current screen, clipped by the
  // RectMasks above it, in front by canvas sorting order. False for a widget in the world (a
  // world-space canvas, or none).
  bool ScreenPlacement(UiRect& rect) const;
};

}  // namespace engine
