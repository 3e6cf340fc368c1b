/*
 * Hands a label to the UI renderer for drawing. ScreenPlacement decides the route: when it
 * succeeds the label goes with its rectangle and alignment, otherwise with a null rectangle,
 * default placement and the object's world position.
 */
#include "engine/ui/text.h"

#include "engine/core/scene_object.h"
#include "engine/render/draw_context.h"

namespace engine {

void Text::SetText(std::string_view value) { text.assign(value); }

namespace {

TextPlacement PlacementOf(const Text& text) {
  TextPlacement place;
  // Relies on the order of TextAnchor, three to a row: MiddleRight is 5, so 5 % 3 = 2 is right and
  // 5 / 3 = 1 is the middle, 0.5.
  const int a = int(text.alignment);  // rows upper, middle, lower; columns left, centre, right
  place.horizontal = a % 3 == 0 ? TextAlign::Left : a % 3 == 1 ? TextAlign::Center : TextAlign::Right;
  place.vertical = a / 3 == 0 ? 1.f : a / 3 == 1 ? 0.5f : 0.f;
  place.wrap = text.wrap;
  place.lineSpacing = text.lineSpacing;
  return place;
}

}  // namespace

void Text::Draw(DrawContext& frame) { Queue(frame.ui, frame.world, frame.screen); }

void Text::Queue(UiRenderer& ui, SpriteBatch& world, SpriteBatch& screen) const {
  // A text colour with zero alpha also drops the outline.
  if (text.empty() || color.a <= 0) return;
  UiRect rect;
  const bool onScreen = ScreenPlacement(rect);
  const UiLabel label{.text = text,
                      .fontSize = float(fontSize),
                      .color = color,
                      .outlineColor = outlineColor,
                      .outlineWidth = outlineWidth,
                      .place = onScreen ? PlacementOf(*this) : TextPlacement(),
                      .position = transform()->position()};
  ui.AddText(label, onScreen ? &rect : nullptr, world, screen);
}

}  // namespace engine
