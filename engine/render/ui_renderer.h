#pragma once
// Draws UI pictures and labels from plain items the widgets hand over: images (sprite, colour, fill
// amount from the left, from the bottom or round like a clock hand, a plain rectangle without a
// sprite) and texts (glyph atlas, wrapped to the box's width, placed by its alignment). An item
// with a screen rectangle is drawn there, the same rectangle pointer presses are tested against;
// one without belongs to the world (a world-space canvas) and is drawn at its transform (its
// sprite at the atlas' pixels per unit). Knows nothing of canvases or rect transforms.
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/sprite_batch.h"
#include "engine/render/text_layout.h"

namespace engine {

class GlyphAtlas;
class Sprite;
class Transform;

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

// How much of a picture shows: from the left, from the bottom, or round from twelve o'clock.
enum class ImageFill { Horizontal, Vertical, Radial360 };

// A picture as a widget hands it over. `transform` places a world-space one.
struct UiImage {
  const Sprite* sprite = nullptr;  // nullptr: a plain rectangle of `color`
  Color color;
  float fillAmount = 1;  // 0..1 of the picture shown
  ImageFill fill = ImageFill::Horizontal;
  float angleZ = 0;  // degrees about the rectangle's middle, on screen
  const Transform* transform = nullptr;
};

// Where a text's block sits in its box.
struct TextPlacement {
  TextPlacement(TextAlign h = TextAlign::Center) : horizontal(h) {}
  TextAlign horizontal;
  float vertical = 0.5f;  // 0 bottom, 0.5 middle, 1 top
  bool wrap = true;
  float lineSpacing = 1;
};

// A label as a widget hands it over. Sizes are canvas units (a UiRect's scale turns them into
// pixels); in the world a unit of font size is a pixel of the atlas' scale, centred on `position`.
struct UiLabel {
  std::string_view text;
  float fontSize = 24;
  Color color;
  Color outlineColor{0, 0, 0, 0};  // a rim this wide around every glyph while its alpha is above 0
  float outlineWidth = 0;
  TextPlacement place;
  Vec3 position{0};
};

class UiRenderer {
 public:
  UiRenderer(GlyphAtlas& glyphs, float pixelsPerUnit) : glyphs_(glyphs), pixelsPerUnit_(pixelsPerUnit) {
    glyphQuads_.reserve(layout_.glyphs.capacity());
  }

  // Queues the item into the screen batch at `rect`, or, without one, into the world batch.
  void AddImage(const UiImage& image, const UiRect* rect, SpriteBatch& world, SpriteBatch& screen);
  void AddText(const UiLabel& label, const UiRect* rect, SpriteBatch& world, SpriteBatch& screen);
  // A text laid out in a box, wrapped to its width (when asked) and placed in it; a box of no
  // width centres the text on its corner. Glyphs outside `clip` (when given) are cut away.
  void AddTextInRect(std::string_view text, float fontPx, Color color, Vec2 min, Vec2 max, TextPlacement place,
                     int layer, int order, SpriteBatch& batch, const UiRect* clip = nullptr);

  // A text's size under a canvas's larger-text scale: grown by SCALE as far as its BOX (screen
  // pixels) lets it, and never below its own size BASEPX.
  float GrownFontPx(std::string_view text, float basePx, float scale, Vec2 box, bool wrap, float lineSpacing);

  // Crops an axis-aligned quad and its texture coordinates to the clip rectangle; false when
  // nothing is left.
  static bool Crop(Vec2& min, Vec2& max, QuadUv& uv, Vec2 clipMin, Vec2 clipMax);

 private:
  // A glyph's quad where the text's layout put it, before a shift or a clip.
  struct GlyphQuad {
    Vec2 lo, hi;
    QuadUv uv;
  };
  // Lays TEXT out in the box and leaves its glyphs' quads in glyphQuads_.
  void PlaceText(std::string_view text, float fontPx, Vec2 min, Vec2 max, TextPlacement place);
  // Adds the placed quads, moved by SHIFT, in COLOR.
  void EmitText(Vec2 shift, Color color, int layer, int order, SpriteBatch& batch, const UiRect* clip) const;
  void AddRadial(const UiImage& image, const UiRect& rect, SpriteBatch& screen);
  GlyphAtlas& glyphs_;
  float pixelsPerUnit_;
  TextLayout layout_;                 // reused: texts allocate nothing once laid out at their longest
  std::vector<GlyphQuad> glyphQuads_;  // the same room as the layout's glyphs
};

}  // namespace engine
