#include "engine/render/glyph_atlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/regular_file.h"

#include "stb_truetype.h"

namespace engine {

struct GlyphAtlas::Font {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float scale = 1;
};

GlyphAtlas::GlyphAtlas() : pixels_(size_t(kSize) * kSize, 0) {}
GlyphAtlas::~GlyphAtlas() = default;

bool GlyphAtlas::AddFont(const std::string& file, std::string& error) {
  if (!IsRegularFile(file)) return error = "cannot open font " + file + ": not a regular file", false;
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return error = "cannot open font " + file, false;
  auto font = std::make_unique<Font>();
  font->data.resize(size_t(in.tellg()));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(font->data.data()), std::streamsize(font->data.size())))
    return error = "cannot read font " + file, false;
  // A .ttc holds several faces; the first is the regular one.
  int offset = stbtt_GetFontOffsetForIndex(font->data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&font->info, font->data.data(), offset))
    return error = "not a font file: " + file, false;
  font->scale = stbtt_ScaleForMappingEmToPixels(&font->info, kBasePx);
  if (fonts_.empty()) {
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&font->info, &asc, &desc, &gap);
    ascent_ = float(asc) * font->scale;
    lineHeight_ = float(asc - desc + gap) * font->scale;
  }
  fonts_.push_back(std::move(font));
  // A font added late (the browser fetches the Chinese one when it is needed) may have what
  // earlier ones lacked.
  missing_.clear();
  for (int cp = 0; cp < 128; ++cp)
    if (asciiDone_[cp] && ascii_[cp].advance == 0 && ascii_[cp].w == 0) asciiDone_[cp] = false;
  return true;
}

const GlyphAtlas::Glyph* GlyphAtlas::Get(uint32_t cp) {
  if (cp < 128) {
    if (asciiDone_[cp]) return ascii_[cp].advance > 0 || ascii_[cp].w > 0 ? &ascii_[cp] : nullptr;
  } else if (auto it = others_.find(cp); it != others_.end()) {
    return &it->second;
  } else if (missing_.count(cp)) {
    return nullptr;
  }
  return Rasterise(cp);
}

float GlyphAtlas::Advance(uint32_t cp) {
  const Glyph* g = Get(cp);
  return g ? g->advance : 0;
}

bool GlyphAtlas::Has(uint32_t cp) const {
  if (cp < 128) return asciiDone_[cp];
  return others_.count(cp) || missing_.count(cp);
}

const GlyphAtlas::Glyph* GlyphAtlas::Rasterise(uint32_t cp) {
  auto remember = [&](const Glyph* g) -> const Glyph* {
    if (cp < 128) {
      asciiDone_[cp] = true;
      ascii_[cp] = g ? *g : Glyph{};
      return g ? &ascii_[cp] : nullptr;
    }
    if (!g) return missing_[cp] = true, nullptr;
    return &(others_[cp] = *g);
  };
  Font* font = nullptr;
  int index = 0;
  for (auto& f : fonts_)
    if ((index = stbtt_FindGlyphIndex(&f->info, int(cp))) != 0) {
      font = f.get();
      break;
    }
  if (!font) return remember(nullptr);

  Glyph g;
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&font->info, index, &advance, &bearing);
  g.advance = float(advance) * font->scale;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  // 128 is the outline; the distance falls by 128 / padding per pixel outside it.
  unsigned char* sdf =
      stbtt_GetGlyphSDF(&font->info, font->scale, index, kPadding, 128, 128.f / kPadding, &w, &h, &xoff, &yoff);
  if (!sdf) return remember(&g);  // a space: an advance and nothing to draw
  if (shelfX_ + w + 1 > kSize) {
    shelfX_ = 0;
    shelfY_ += shelfH_ + 1;
    shelfH_ = 0;
  }
  if (shelfY_ + h > kSize) {
    // Full: the glyph stays undrawn rather than overwrite others, and is not made again each
    // time a text asks for it (it would never fit: the shelves only move on).
    stbtt_FreeSDF(sdf, nullptr);
    full_ = true;
    return remember(nullptr);
  }
  for (int row = 0; row < h; ++row)
    std::memcpy(&pixels_[size_t(shelfY_ + row) * kSize + size_t(shelfX_)], sdf + size_t(row) * size_t(w), size_t(w));
  stbtt_FreeSDF(sdf, nullptr);
  g.u0 = float(shelfX_) / kSize;
  g.v0 = float(shelfY_) / kSize;
  g.u1 = float(shelfX_ + w) / kSize;
  g.v1 = float(shelfY_ + h) / kSize;
  g.w = float(w);
  g.h = float(h);
  g.xoff = float(xoff);
  g.yoff = float(yoff);
  if (dirtyTop_ == dirtyBottom_) dirtyTop_ = shelfY_, dirtyBottom_ = shelfY_ + h;
  dirtyTop_ = std::min(dirtyTop_, shelfY_);
  dirtyBottom_ = std::max(dirtyBottom_, shelfY_ + h);
  shelfX_ += w + 1;
  shelfH_ = std::max(shelfH_, h);
  return remember(&g);
}

}  // namespace engine
