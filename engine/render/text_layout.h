#pragma once
// Places the characters of a UTF-8 text in lines. Lines break at '\n', and where a line would
// grow wider than `maxWidth`: after a space in Latin text, between any two Chinese or Japanese
// characters (never before closing punctuation such as "。" or "」", never after opening), and
// inside a word only when the word alone is wider than the line.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/inline_function.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

struct PlacedGlyph {
  uint32_t codepoint;
  float x;   // pen position on the line, from the text's left edge
  int line;  // 0 is the top line
};

struct TextLayout {
  // Room for any text the game shows, so that one first shown in play lays out without growing.
  TextLayout() {
    glyphs.reserve(512);
    lineWidths.reserve(32);
  }
  std::vector<PlacedGlyph> glyphs;  // spaces and line feeds are not placed
  std::vector<float> lineWidths;
  float width = 0;  // widest line
  int lines() const { return int(lineWidths.size()); }
  void Clear() {
    glyphs.clear();
    lineWidths.clear();
    width = 0;
  }
};

// Advance of a character in the same units as maxWidth.
using AdvanceFn = InlineFunction<float(uint32_t)>;

// Decodes one character and moves `i` past it; malformed bytes give U+FFFD.
uint32_t NextCodepoint(std::string_view text, size_t& i);
bool IsCjk(uint32_t cp);

// maxWidth <= 0: no wrapping. Alignment shifts each line's x within the widest line.
// Reuses `out`'s capacity.
void LayoutText(std::string_view text, const AdvanceFn& advance, float maxWidth, TextAlign align, TextLayout& out);

}  // namespace engine
