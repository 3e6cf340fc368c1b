#pragma once
// Draws the UI widgets the renderer meets in the scene: images (sprite, colour, fill amount from
// the left, from the bottom or round like a clock hand, a plain rectangle without a sprite) and
// texts (glyph atlas, wrapped to the widget's width, placed by its alignment). A widget of a
// screen-space canvas is drawn where its rect transforms lay it out, the same rectangle pointer
// presses are tested against; any other widget belongs to the world (a world-space canvas) and is
// drawn at its transform (its sprite at the atlas' pixels per unit).
#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/sprite_batch.h"
#include "engine/render/text_layout.h"

namespace engine {

class Component;
class GlyphAtlas;
class Image;
class Text;

// A widget's rectangle in screen pixels from the lower-left corner, and its place in the drawing
// order of screen widgets (higher in front).
struct UiRect {
  Vec2 min{0}, max{0};
  int order = 0;
  // A scroll view's viewport: only what lies inside it is drawn.
  bool clipped = false;
  Vec2 clipMin{0}, clipMax{0};
  // Screen pixels per canvas unit: a text's font size is in canvas units.
  float scale = 1;
  float textScale = 1;  // the canvas's
};

class UiRenderer {
 public:
  // A widget of a screen-space canvas: its RectTransform's rectangle on the current screen,
  // clipped by the RectMasks above it, in front by canvas sorting order. False for a widget in
  // the world (a world-space canvas, or none).
  static bool ScreenRect(const Component& widget, UiRect& rect);

  UiRenderer(GlyphAtlas& glyphs, float pixelsPerUnit) : glyphs_(glyphs), pixelsPerUnit_(pixelsPerUnit) {}

  // Queues the widget into the world batch or the screen batch, whichever it belongs to.
  void AddImage(const Image& image, SpriteBatch& world, SpriteBatch& screen);
  void AddText(const Text& text, SpriteBatch& world, SpriteBatch& screen);

  // Where a text's block sits in its box.
  struct TextPlacement {
    TextPlacement(TextAlign h = TextAlign::Center) : horizontal(h) {}
    TextAlign horizontal;
    float vertical = 0.5f;  // 0 bottom, 0.5 middle, 1 top
    bool wrap = true;
    float lineSpacing = 1;
  };
  // A text laid out in a box, wrapped to its width (when asked) and placed in it; a box of no
  // width centres the text on its corner. Glyphs outside `clip` (when given) are cut away.
  void AddTextInRect(std::string_view text, float fontPx, Color color, Vec2 min, Vec2 max, TextPlacement place,
                     int layer, int order, SpriteBatch& batch, const UiRect* clip = nullptr);

  // Crops an axis-aligned quad and its texture coordinates to the clip rectangle; false when
  // nothing is left.
  static bool Crop(Vec2& min, Vec2& max, QuadUv& uv, Vec2 clipMin, Vec2 clipMax);

 private:
  void AddRadial(const Image& image, const UiRect& rect, SpriteBatch& screen);
  GlyphAtlas& glyphs_;
  float pixelsPerUnit_;
  TextLayout layout_;  // reused: texts allocate nothing once laid out at their longest
};

}  // namespace engine
