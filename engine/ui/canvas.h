#pragma once
// The root of a UI hierarchy. A screen-space canvas covers the screen; its units are those of the
// reference resolution, scaled to the actual screen by blending the width and height ratios
// (matchWidthOrHeight 0: width only, 1: height only), so a layout made for a portrait phone keeps
// its proportions elsewhere. Expand instead takes the smaller of the two ratios, so the whole
// reference rectangle stays on any screen (a portrait menu in a landscape window). A world-space canvas is a rectangle in the world, sized by its
// RectTransform in world units and seen through the main camera.
//
// Canvases in front are drawn (and hit) last: higher sortingOrder, then later root objects.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/screen.h"  // ScreenSize, which every canvas user asks for

namespace engine {

class Canvas final : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // How the reference resolution meets a screen of another shape: scaled by a blend of the width
  // and height ratios (matchWidthOrHeight), or expanded, scaled by the smaller ratio so that the
  // canvas is nowhere smaller than the reference and a layout made for it fits every shape.
  enum class ScaleMode { MatchWidthOrHeight, Expand };

  Vec2 referenceResolution{540, 960};
  ScaleMode scaleMode = ScaleMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;
  // Every text of the canvas drawn this much larger (a player's larger-text choice).
  float textScale = 1;

  bool worldSpace() const { return renderMode == RenderMode::WorldSpace; }

  // Known to the scene's event system while enabled and active.
  void OnEnable() override;
  void OnDisable() override;
  // Screen pixels per canvas unit on a screen of SCREEN pixels (1 for world space).
  float ScaleFactor(Vec2 screen) const;
  // The canvas's own size in its units on that screen.
  Vec2 Size(Vec2 screen) const;
};

}  // namespace engine
