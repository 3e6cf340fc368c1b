#pragma once
// A UI label: UTF-8 text in a colour and a pixel size, placed in its rectangle by the alignment.
// "\n" breaks a line; with `wrap` long lines also break at the rectangle's width.
#include <string>
#include <string_view>

#include "engine/render/ui_renderer.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }  // labels let presses through to their button

  std::string text;
  int fontSize = 24;  // canvas units
  TextAnchor alignment = TextAnchor::MiddleCenter;
  float lineSpacing = 1;  // multiple of the font's line height
  bool wrap = true;
  // A rim of this colour around every glyph, outlineWidth canvas units wide, so the text reads over
  // any picture; none while its alpha is 0.
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 2;

  // Reuses the string's capacity: texts rewritten every frame (a score, a timer) allocate nothing
  // once they have been their longest.
  // (Out of line: inlined with a short literal, g++ 12 warns falsely of an overlapping copy.)
  void SetText(std::string_view value);

  void Draw(DrawContext& frame) override;
  // Hands the label to UI drawing: in its screen rectangle, or in the world.
  void Queue(UiRenderer& ui, SpriteBatch& world, SpriteBatch& screen) const;
};

}  // namespace engine
