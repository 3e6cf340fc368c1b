#pragma once
// Glyphs of every font the game uses in one single-channel texture, added the first time each is
// asked for (the renderer asks for the texts the game can show ahead of play). Glyphs are stored as signed distance
// fields at one base size, so the shader draws them sharp at any size. Fonts form a fallback chain: the first that has
// a character draws it (DejaVu Sans for Latin, WenQuanYi Micro Hei for Chinese and Japanese).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class GlyphAtlas {
 public:
  static constexpr int kSize = 1024;    // texture side, pixels
  static constexpr float kBasePx = 40;  // the em height glyphs are rasterised at
  static constexpr int kPadding = 5;    // distance-field margin around each glyph

  struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    // In base pixels: bitmap size, offset of its top-left from the pen on the baseline (y down),
    // and the pen advance.
    float w = 0, h = 0, xoff = 0, yoff = 0, advance = 0;
  };

  GlyphAtlas();
  ~GlyphAtlas();

  // Adds a font to the end of the fallback chain; false with the reason in `error`.
  bool AddFont(const std::string& file, std::string& error);
  int fontCount() const { return int(fonts_.size()); }

  // The glyph, rasterised on first use; nullptr when no font has it or the texture is full.
  const Glyph* Get(uint32_t codepoint);
  float Advance(uint32_t codepoint);  // base pixels; 0 when missing
  // Whether the character was asked for already (made, or known to be missing).
  bool Has(uint32_t codepoint) const;
  float ascent() const { return ascent_; }
  float lineHeight() const { return lineHeight_; }

  const uint8_t* pixels() const { return pixels_.data(); }
  // Rows changed since the last MarkUploaded, [dirtyTop, dirtyBottom); empty when equal.
  int dirtyTop() const { return dirtyTop_; }
  int dirtyBottom() const { return dirtyBottom_; }
  void MarkUploaded() { dirtyTop_ = dirtyBottom_ = 0; }

 private:
  struct Font;
  const Glyph* Rasterise(uint32_t codepoint);

  std::vector<std::unique_ptr<Font>> fonts_;
  std::vector<uint8_t> pixels_;
  Glyph ascii_[128];
  bool asciiDone_[128] = {};
  std::unordered_map<uint32_t, Glyph> others_;
  std::unordered_map<uint32_t, bool> missing_;
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
  int dirtyTop_ = 0, dirtyBottom_ = 0;
  float ascent_ = kBasePx * 0.8f, lineHeight_ = kBasePx * 1.2f;
  bool full_ = false;
};

}  // namespace engine
