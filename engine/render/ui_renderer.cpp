#include "engine/render/ui_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_batch.h"

namespace engine {
namespace {

// World-space widgets draw above the sprites of their layer.
constexpr int kWorldUiLayer = 100;

QuadUv UvOf(const Sprite* s) { return s ? QuadUv{s->u0, s->v0, s->u1, s->v1} : QuadUv{}; }

}  // namespace

bool UiRenderer::Crop(Vec2& min, Vec2& max, QuadUv& uv, Vec2 clipMin, Vec2 clipMax) {
  const Vec2 lo = glm::max(min, clipMin), hi = glm::min(max, clipMax);
  if (lo.x >= hi.x || lo.y >= hi.y) return false;
  const Vec2 size = max - min;
  // Texture coordinates follow the cut edges; v0 belongs to the top edge.
  const float du = uv.u1 - uv.u0, dv = uv.v1 - uv.v0;
  const QuadUv cut{uv.u0 + du * (lo.x - min.x) / size.x, uv.v0 + dv * (max.y - hi.y) / size.y,
                   uv.u0 + du * (hi.x - min.x) / size.x, uv.v0 + dv * (max.y - lo.y) / size.y};
  min = lo;
  max = hi;
  uv = cut;
  return true;
}

void UiRenderer::AddImage(const UiImage& image, const UiRect* onScreen, SpriteBatch& world, SpriteBatch& screen) {
  const Sprite* sprite = image.sprite;
  if (sprite && !sprite->inAtlas) sprite = nullptr;
  const float fill = Clamp01(image.fillAmount);
  if (fill <= 0 || image.color.a <= 0) return;
  const TextureSlot slot = sprite ? TextureSlot::Atlas : TextureSlot::Solid;
  const bool vertical = image.fill == ImageFill::Vertical;
  QuadUv uv = UvOf(sprite);
  if (vertical)
    uv.v0 = uv.v1 - (uv.v1 - uv.v0) * fill;  // filled from the bottom; v0 is the top row
  else
    uv.u1 = uv.u0 + (uv.u1 - uv.u0) * fill;  // filled from the left

  if (onScreen) {
    const UiRect& rect = *onScreen;
    if (image.fill == ImageFill::Radial360 && (fill < 1 || !sprite)) {
      AddRadial(image, rect, screen);
      return;
    }
    Vec2 min = rect.min, max = rect.max;
    if (vertical)
      max.y = rect.min.y + (rect.max.y - rect.min.y) * fill;
    else
      max.x = rect.min.x + (rect.max.x - rect.min.x) * fill;
    if (rect.clipped && !Crop(min, max, uv, rect.clipMin, rect.clipMax)) return;
    // A widget turned about z is drawn turned about its middle (a marker's arrow).
    screen.AddRect(0, rect.order, min, max, uv, image.color, slot, image.angleZ, (rect.min + rect.max) * 0.5f);
    return;
  }
  // A world-space rectangle without a picture has no size to draw.
  if (!sprite || !image.transform) return;
  const Transform* t = image.transform;
  const float w = float(sprite->width) / sprite->pixelsPerUnit, h = float(sprite->height) / sprite->pixelsPerUnit;
  const float x0 = -sprite->pivot.x * w, y0 = -sprite->pivot.y * h;
  const float x1 = x0 + w * (vertical ? 1 : fill), y1 = y0 + h * (vertical ? fill : 1);
  Vec2 c[4];
  const Vec3 local[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
  for (int i = 0; i < 4; ++i) c[i] = Vec2(t->TransformPoint(local[i]));
  world.AddQuad(kWorldUiLayer, 0, c, uv, image.color, slot);
}

// A clock-hand fill from twelve o'clock, clockwise: a pie inscribed in the rectangle, as a fan of
// thin triangles (quads with their last two corners together). The pie is drawn in the image's
// colour alone: a picture cannot follow the fan's corners with one texture rectangle per quad.
void UiRenderer::AddRadial(const UiImage& image, const UiRect& rect, SpriteBatch& screen) {
  constexpr int kSlices = 48;
  const Vec2 centre = (rect.min + rect.max) * 0.5f, half = (rect.max - rect.min) * 0.5f;
  const float end = Clamp01(image.fillAmount) * kTurn;
  const auto rim = [&](float angle) { return centre + Vec2(std::sin(angle), std::cos(angle)) * half; };
  for (int i = 0; i < kSlices && kTurn * float(i) / kSlices < end; ++i) {
    const Vec2 a = rim(kTurn * float(i) / kSlices), b = rim(std::min(kTurn * float(i + 1) / kSlices, end));
    const Vec2 corners[4] = {centre, a, b, b};
    screen.AddQuad(0, rect.order, corners, {}, image.color, TextureSlot::Solid);
  }
}

void UiRenderer::AddText(const UiLabel& label, const UiRect* rect, SpriteBatch& world, SpriteBatch& screen) {
  if (label.text.empty() || label.color.a <= 0) return;
  if (rect) {
    const UiRect* clip = rect->clipped ? rect : nullptr;
    const float basePx = label.fontSize * rect->scale;
    const float fontPx = rect->textScale > 1 ? GrownFontPx(label.text, basePx, rect->textScale, rect->max - rect->min,
                                                           label.place.wrap, label.place.lineSpacing)
                                             : basePx;
    // Laid out once: the rim's copies are the same glyphs moved.
    PlaceText(label.text, fontPx, rect->min, rect->max, label.place);
    if (label.outlineColor.a > 0 && label.outlineWidth > 0) {
      // The rim: the text in the outline's colour, under it, shifted to the eight points around.
      const float d = label.outlineWidth * rect->scale, e = d * 0.7071f;
      const Vec2 around[8] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {e, e}, {-e, e}, {e, -e}, {-e, -e}};
      for (const Vec2& shift : around) EmitText(shift, label.outlineColor, 0, rect->order, screen, clip);
    }
    EmitText(Vec2(0), label.color, 0, rect->order, screen, clip);
    return;
  }
  // World space: a pixel of font size is a pixel of the atlas' scale, centred on the transform.
  const Vec2 p(label.position);
  AddTextInRect(label.text, label.fontSize / pixelsPerUnit_, label.color, p, p, TextPlacement(), kWorldUiLayer, 1,
                world);
}

float UiRenderer::GrownFontPx(std::string_view text, float basePx, float scale, Vec2 box, bool wrap,
                              float lineSpacing) {
  const float wantPx = basePx * scale;
  const float k = wantPx / GlyphAtlas::kBasePx;
  GlyphAtlas& glyphs = glyphs_;
  LayoutText(
      text, [&glyphs, k](uint32_t cp) { return glyphs.Advance(cp) * k; }, wrap && box.x > 0 ? box.x : 0,
      TextAlign::Left, layout_);
  const float width = layout_.width, height = glyphs_.lineHeight() * k * lineSpacing * float(layout_.lines());
  float fit = 1;
  if (box.x > 0 && width > box.x) fit = std::min(fit, box.x / width);
  if (box.y > 0 && height > box.y) fit = std::min(fit, box.y / height);
  return std::max(basePx, wantPx * fit);
}

void UiRenderer::AddTextInRect(std::string_view text, float fontPx, Color color, Vec2 min, Vec2 max,
                               TextPlacement place, int layer, int order, SpriteBatch& batch, const UiRect* clip) {
  PlaceText(text, fontPx, min, max, place);
  EmitText(Vec2(0), color, layer, order, batch, clip);
}

void UiRenderer::PlaceText(std::string_view text, float fontPx, Vec2 min, Vec2 max, TextPlacement place) {
  const float scale = fontPx / GlyphAtlas::kBasePx;
  const float boxW = max.x - min.x;
  GlyphAtlas& glyphs = glyphs_;
  LayoutText(
      text, [&glyphs, scale](uint32_t cp) { return glyphs.Advance(cp) * scale; }, place.wrap && boxW > 0 ? boxW : 0,
      place.horizontal, layout_);
  const float lineH = glyphs_.lineHeight() * scale * place.lineSpacing;
  const float blockH = lineH * float(layout_.lines());
  const float spare = boxW - layout_.width;
  const float across = place.horizontal == TextAlign::Left ? 0 : place.horizontal == TextAlign::Right ? 1 : 0.5f;
  const float left = boxW > 0 ? min.x + spare * across : min.x - layout_.width * 0.5f;
  // The block's top: against the box's top, its bottom or in the middle.
  const float boxH = max.y - min.y;
  const float top = boxH > 0 ? max.y - (boxH - blockH) * (1 - place.vertical) : (min.y + max.y) * 0.5f + blockH * 0.5f;
  const float ascent = glyphs_.ascent() * scale;
  glyphQuads_.clear();
  for (const PlacedGlyph& pg : layout_.glyphs) {
    const GlyphAtlas::Glyph* g = glyphs_.Get(pg.codepoint);
    if (!g || g->w <= 0) continue;
    const float baseline = top - ascent - float(pg.line) * lineH;
    const float x0 = left + pg.x + g->xoff * scale;
    const float y1 = baseline - g->yoff * scale;  // yoff runs downwards from the baseline
    glyphQuads_.push_back({{x0, y1 - g->h * scale}, {x0 + g->w * scale, y1}, {g->u0, g->v0, g->u1, g->v1}});
  }
}

void UiRenderer::EmitText(Vec2 shift, Color color, int layer, int order, SpriteBatch& batch, const UiRect* clip) const {
  const VertexColor tint = VertexColor::Of(color);
  for (const GlyphQuad& q : glyphQuads_) {
    Vec2 lo = q.lo + shift, hi = q.hi + shift;
    QuadUv uv = q.uv;
    if (clip && !Crop(lo, hi, uv, clip->clipMin, clip->clipMax)) continue;
    batch.AddUprightRect(layer, order, lo, hi, uv, tint, TextureSlot::Glyphs);
  }
}

}  // namespace engine
