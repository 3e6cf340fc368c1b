#include "engine/render/text_layout.h"

#include <algorithm>

namespace engine {

uint32_t NextCodepoint(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return uint8_t(s[k]); };
  uint8_t c = byte(i++);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0 || c > 0xF4) return 0xFFFD;
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  return cp;
}

bool IsCjk(uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) ||  // radicals, punctuation, kana, ideographs
         (cp >= 0xAC00 && cp <= 0xD7AF) ||  // Hangul
         (cp >= 0xF900 && cp <= 0xFAFF) ||  // compatibility ideographs
         (cp >= 0xFF00 && cp <= 0xFFEF) ||  // full-width forms
         (cp >= 0x20000 && cp <= 0x2FFFF);
}

namespace {

// May not start a line.
bool IsClosing(uint32_t cp) {
  switch (cp) {
    case 0x3001:
    case 0x3002:
    case 0xFF0C:
    case 0xFF0E:
    case 0xFF01:
    case 0xFF1F:
    case 0xFF1A:
    case 0xFF1B:
    case 0xFF09:
    case 0x300D:
    case 0x300F:
    case 0x3011:
    case 0x300B:
    case 0x3009:
    case 0x30FC:
    case 0x3005:
    case 0x3063:
    case 0x30C3:
    case 0x2026:
    case ',':
    case '.':
    case '!':
    case '?':
    case ')':
    case ':':
    case ';':
      return true;
    default:
      return false;
  }
}

// May not end a line.
bool IsOpening(uint32_t cp) {
  switch (cp) {
    case 0xFF08:
    case 0x300C:
    case 0x300E:
    case 0x3010:
    case 0x300A:
    case 0x3008:
    case '(':
      return true;
    default:
      return false;
  }
}

}  // namespace

void LayoutText(std::string_view text, const AdvanceFn& advance, float maxWidth, TextAlign align, TextLayout& out) {
  out.Clear();
  int line = 0;
  float pen = 0;
  // Where the current line may be broken: the index of the first glyph that would move down, and
  // the pen position at that point. -1 when there is none yet.
  long breakGlyph = -1;
  float breakPen = 0;
  uint32_t prev = 0;
  size_t lineStart = 0;  // first glyph of the current line

  auto endLine = [&](float width) {
    out.lineWidths.push_back(width);
    ++line;
  };
  // Moves the glyphs from `from` on to the next line, shifted left by `shift`.
  auto wrapAt = [&](size_t from, float shift, float lineWidth) {
    endLine(lineWidth);
    for (size_t k = from; k < out.glyphs.size(); ++k) {
      out.glyphs[k].x -= shift;
      out.glyphs[k].line = line;
    }
    pen -= shift;
    lineStart = from;
    breakGlyph = -1;
  };

  for (size_t i = 0; i < text.size();) {
    uint32_t cp = NextCodepoint(text, i);
    if (cp == '\n') {
      endLine(pen);
      pen = 0;
      breakGlyph = -1;
      lineStart = out.glyphs.size();
      prev = 0;
      continue;
    }
    const float adv = advance(cp);
    if (cp == ' ' || cp == 0x3000) {
      // A space is a break: what follows may start the next line; the space itself is dropped there.
      breakGlyph = long(out.glyphs.size());
      breakPen = pen;
      pen += adv;
      prev = cp;
      continue;
    }
    // Between two characters where at least one is Chinese or Japanese, a break is allowed unless
    // punctuation forbids it.
    if (prev != 0 && prev != ' ' && (IsCjk(cp) || IsCjk(prev)) && !IsClosing(cp) && !IsOpening(prev)) {
      breakGlyph = long(out.glyphs.size());
      breakPen = pen;
    }
    if (maxWidth > 0 && pen + adv > maxWidth && out.glyphs.size() > lineStart) {
      if (breakGlyph > long(lineStart)) {
        // Everything from the break on moves down; the line ends where the break was.
        const size_t from = size_t(breakGlyph);
        wrapAt(from, from < out.glyphs.size() ? out.glyphs[from].x : pen, breakPen);
      } else {
        // One word wider than the line: it breaks here.
        wrapAt(out.glyphs.size(), pen, pen);
      }
    }
    out.glyphs.push_back({cp, pen, line});
    pen += adv;
    prev = cp;
  }
  out.lineWidths.push_back(pen);
  // A trailing space does not widen its line.
  for (float w : out.lineWidths) out.width = std::max(out.width, w);
  if (align == TextAlign::Left) return;
  for (PlacedGlyph& g : out.glyphs) {
    const float slack = out.width - out.lineWidths[size_t(g.line)];
    g.x += align == TextAlign::Center ? slack * 0.5f : slack;
  }
}

}  // namespace engine
