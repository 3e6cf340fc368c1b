// Lines and breaks of the four languages the game speaks, with fixed advances: Latin 10, CJK 20,
// a space 5.
#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/glyph_atlas.h"

namespace {

using engine::LayoutText;
using engine::TextAlign;
using engine::TextLayout;

// Lays out text with made-up advances, so every break and position can be added up by hand, then
// checks the glyph atlas with real fonts. LayoutText asks this function for each character's width
// and fills a TextLayout with placed glyphs, each knowing its line; Lines turns those glyphs back
// into strings for comparison. The atlas tests use fonts installed on the machine and follow a
// glyph from lookup through fallback to the range of rows waiting for upload.
float Advance(uint32_t cp) { return cp == ' ' ? 5.f : engine::IsCjk(cp) ? 20.f : 10.f; }

// The text of each line, spaces dropped, as UTF-8.
std::vector<std::string> Lines(const char* text, float width, TextLayout* keep = nullptr) {
  TextLayout layout;
  LayoutText(text, Advance, width, TextAlign::Left, layout);
  // One string per line from the start, so a line without glyphs still appears as an empty string.
  std::vector<std::string> lines(size_t(layout.lines()));
  for (const auto& g : layout.glyphs) {
    std::string& s = lines[size_t(g.line)];
    uint32_t cp = g.codepoint;
    // Encodes the code point in one, two or three bytes, which covers the characters in these
    // tests: 0x91D1 becomes E9 87 91.
    if (cp < 0x80) {
      s += char(cp);
    } else if (cp < 0x800) {
      s += char(0xC0 | (cp >> 6)), s += char(0x80 | (cp & 0x3F));
    } else {
      s += char(0xE0 | (cp >> 12)), s += char(0x80 | ((cp >> 6) & 0x3F)), s += char(0x80 | (cp & 0x3F));
    }
  }
  // Moved out only now, since the loop above reads the glyphs.
  if (keep) *keep = std::move(layout);
  return lines;
}

TEST(TextLayout, HelloOneLineWithoutWidth) {
  TextLayout layout;
  LayoutText("Level 1", Advance, 0, TextAlign::Left, layout);
  EXPECT_EQ(layout.lines(), 1);
  EXPECT_EQ(layout.glyphs.size(), 6u);  // the space is not placed
  // Six characters of 10 and a space of 5; the space takes up width though it has no glyph, so the
  // last character starts at 55.
  EXPECT_FLOAT_EQ(layout.width, 65);
  EXPECT_FLOAT_EQ(layout.glyphs[5].x, 55);
}

TEST(TextLayout, BreaksEachLanguageWhereItsReadersExpect) {
  struct Case {
    const char* language;
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"English", "Collect 30 coins now", 100, {"Collect30", "coinsnow"}},
      {"English", "Survive for 60 seconds", 70, {"Survive", "for60", "seconds"}},
      {"ChineseSimplified", "收集三十个金币", 60, {"收集三", "十个金", "币"}},
      // The full stop may not start a line: the character before it comes down with it.
      {"ChineseSimplified", "摧毁十辆车。", 100, {"摧毁十辆", "车。"}},
      {"Chinese", "「第一關」開始", 80, {"「第一", "關」開始"}},
      // Nor does an opening bracket end one.
      {"Chinese", "開始「第一關」", 60, {"開始", "「第一", "關」"}},
      // Neither the long-vowel mark nor "！" starts a line.
      {"Japanese", "ゲームオーバー！", 80, {"ゲーム", "オー", "バー！"}},
      {"Japanese", "コインを集めよう", 60, {"コイン", "を集め", "よう"}},
  };
  // Take "ゲームオーバー！" at 80, room for four characters. The fifth is a long-vowel mark, so オ goes
  // down with it. On the next line "！" would come fifth, and as neither it nor the mark before it
  // may start a line, "バー！" moves down together.
  for (const Case& c : cases) EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.language << ": " << c.text;
}

TEST(TextLayout, AWordWiderThanTheLineBreaksInsideAndNewlinesAlwaysBreak) {
  EXPECT_EQ(Lines("Speedometer", 50), (std::vector<std::string>{"Speed", "omete", "r"}));
  // A width of 0 turns wrapping off, but a newline still breaks.
  EXPECT_EQ(Lines("Go\nnow", 0), (std::vector<std::string>{"Go", "now"}));
  EXPECT_EQ(Lines("A\n\nB", 100), (std::vector<std::string>{"A", "", "B"}));
}

TEST(TextLayout, MixedLatinAndChineseBreaksAtTheScriptBoundary) {
  // "Level3" is 60 and one ideograph 20, exactly 80, so a line may be filled to the limit. With
  // the two spaces below the same text comes to 90 and the ideograph moves down.
  EXPECT_EQ(Lines("Level3第三关", 80), (std::vector<std::string>{"Level3第", "三关"}));
  EXPECT_EQ(Lines("Level 3 第三关", 80), (std::vector<std::string>{"Level3", "第三关"}));
}

TEST(TextLayout, LinesStartAtTheLeftAndAlignWithinTheWidest) {
  TextLayout layout;
  Lines("aa bbbb", 50, &layout);
  ASSERT_EQ(layout.lines(), 2);
  EXPECT_FLOAT_EQ(layout.glyphs[2].x, 0);  // "bbbb" restarts at the left edge
  EXPECT_FLOAT_EQ(layout.width, 40);
  // Lines are aligned within the widest one, 40, and not within the limit of 50: (40 - 20) / 2 =
  // 10. The layout is used again, so each call has to replace what the last one left.
  LayoutText("aa bbbb", Advance, 50, TextAlign::Center, layout);
  EXPECT_FLOAT_EQ(layout.glyphs[0].x, 10);  // "aa" is 20 wide in a 40-wide block
  LayoutText("aa bbbb", Advance, 50, TextAlign::Right, layout);
  EXPECT_FLOAT_EQ(layout.glyphs[0].x, 20);
}

TEST(TextLayout, MalformedUtf8BecomesReplacementCharacters) {
  const std::string bad = std::string("a") + char(0xC3) + "b" + char(0xE4) + char(0xB8);
  std::vector<uint32_t> cps;
  // NextCodepoint moves i on itself. A lead byte followed by "b" gives one replacement and leaves
  // the "b" to be read; the sequence cut off at the end also gives just one.
  for (size_t i = 0; i < bad.size();) cps.push_back(engine::NextCodepoint(bad, i));
  EXPECT_EQ(cps, (std::vector<uint32_t>{'a', 0xFFFD, 'b', 0xFFFD}));
  size_t i = 0;
  EXPECT_EQ(engine::NextCodepoint("\xC0\xAF", i), 0xFFFDu);  // an overlong '/'
}

TEST(GlyphAtlas, FallsBackToTheChineseFontAndRasterisesEachGlyphOnce) {
  engine::GlyphAtlas atlas;
  std::string error;
  ASSERT_TRUE(atlas.AddFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", error)) << error;
  // Fonts are tried in the order they were added, so the second serves only what the first lacks.
  ASSERT_TRUE(atlas.AddFont("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", error)) << error;
  const auto* a = atlas.Get('A');
  ASSERT_NE(a, nullptr);
  EXPECT_GT(a->w, 0);
  EXPECT_GT(atlas.dirtyBottom(), atlas.dirtyTop());
  atlas.MarkUploaded();
  // The same pointer comes back, so the glyph was stored and not drawn again.
  EXPECT_EQ(atlas.Get('A'), a);
  EXPECT_EQ(atlas.dirtyBottom(), atlas.dirtyTop());  // nothing new to upload
  for (uint32_t cp : {0x91D1u /*金*/, 0x30B2u /*ゲ*/, 0x95DCu /*關*/}) {
    const auto* g = atlas.Get(cp);
    ASSERT_NE(g, nullptr) << cp;
    EXPECT_GT(g->advance, a->advance) << "ideographs and kana are full width";
  }
  EXPECT_GT(atlas.dirtyBottom(), atlas.dirtyTop());
  const auto* space = atlas.Get(' ');
  ASSERT_NE(space, nullptr);
  // A space has no picture, but the layout still needs its advance.
  EXPECT_EQ(space->w, 0);
  EXPECT_GT(space->advance, 0);
  EXPECT_EQ(atlas.Get(0xE000), nullptr);  // private use: no font has it
  EXPECT_FALSE(atlas.AddFont("/no/such/font.ttf", error));
  EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos);
}

TEST(GlyphAtlas, AFontAddedLaterDrawsWhatWasMissingBefore) {
  engine::GlyphAtlas atlas;
  std::string error;
  ASSERT_TRUE(atlas.AddFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", error)) << error;
  EXPECT_EQ(atlas.Get(0x91D1u /*金*/), nullptr);
  EXPECT_EQ(atlas.Get(0x91D1u), nullptr) << "remembered as missing";
  // Adding a font must also discard the remembered misses, or the glyph would stay missing.
  ASSERT_TRUE(atlas.AddFont("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", error)) << error;
  const auto* gold = atlas.Get(0x91D1u);
  ASSERT_NE(gold, nullptr);
  EXPECT_GT(gold->w, 0);
  EXPECT_NE(atlas.Get('A'), nullptr);
}

}  // namespace
