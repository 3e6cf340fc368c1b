/*
 * Answers all screen queries from one static state: the display's size, an optional fixed size and
 * the insets as given. With a fixed size, PlaceOn yields the scale and offset that turn display
 * pixels into screen pixels; without one the two are the same. Setters store values and raise the
 * change count, while insets are fitted only when read.
 */
#include "engine/core/screen.h"

#include <algorithm>

namespace engine {
namespace {

struct ScreenState {
  int width = 540, height = 960;  // the display's
  int fixedWidth = 0, fixedHeight = 0;  // 0: not fixed
  ScreenInsets insets;  // display pixels
  unsigned changes = 0;
};

ScreenState& State() {
  static ScreenState state;
  return state;
}

// Keeps a pair of insets (low + high) inside SIZE, leaving at least one pixel between them.
void FitPair(float& low, float& high, int size) {
  low = std::max(low, 0.f);
  high = std::max(high, 0.f);
  const float room = std::max(float(size) - 1.f, 0.f);
  // Both sides shrink by one factor and so keep their ratio: 60 and 40 on a size of 51 have room
  // 50, cut 0.5, and become 30 and 20.
  if (low + high > room) {
    const float cut = room / (low + high);
    low *= cut;
    high *= cut;
  }
}

// Display pixels per screen pixel, and where the fixed screen's lower-left corner lies on a
// display of DISPLAY pixels.
struct Placement {
  float scale = 1;
  Vec2 offset{0};
};

Placement PlaceOn(Vec2 display) {
  const ScreenState& s = State();
  // FixSize stores both sizes or neither, so testing the width is enough.
  if (s.fixedWidth <= 0) return {};
  const Vec2 fixed(float(s.fixedWidth), float(s.fixedHeight));
  // The smaller ratio makes the whole fixed screen fit, and the rest is halved between the two
  // sides. A 100 × 200 screen on a 300 × 400 display gets scale 2 and offset (50, 0).
  const float scale = std::min(display.x / fixed.x, display.y / fixed.y);
  return {scale, (display - fixed * scale) * 0.5f};
}

}  // namespace

int Screen::width() { return State().fixedWidth > 0 ? State().fixedWidth : State().width; }
int Screen::height() { return State().fixedWidth > 0 ? State().fixedHeight : State().height; }

void Screen::FixSize(int width, int height) {
  ScreenState& s = State();
  const bool fix = width > 0 && height > 0;
  s.fixedWidth = fix ? width : 0;
  s.fixedHeight = fix ? height : 0;
  ++s.changes;
}

bool Screen::fixed() { return State().fixedWidth > 0; }

Vec2 Screen::displaySize() { return {float(State().width), float(State().height)}; }

Vec2 Screen::FromDisplay(Vec2 p) {
  if (!fixed()) return p;
  const Placement at = PlaceOn(displaySize());
  return (p - at.offset) / at.scale;
}

void Screen::DisplayBounds(Vec2 display, Vec2& min, Vec2& max) {
  if (!fixed()) {
    min = Vec2(0);
    max = display;
    return;
  }
  const Placement at = PlaceOn(display);
  // The fixed screen's corner is the origin, so margins to the left and below come out negative:
  // offset (50, 0) at scale 2 on a 300 × 400 display gives (-25, 0) to (125, 200).
  min = -at.offset / at.scale;
  max = (display - at.offset) / at.scale;
}

void Screen::SetSize(int width, int height) {
  ScreenState& s = State();
  const int w = width > 0 ? width : s.width, h = height > 0 ? height : s.height;
  if (w == s.width && h == s.height) return;
  s.width = w;
  s.height = h;
  ++s.changes;
}

ScreenInsets Screen::safeInsets() {
  ScreenInsets insets = State().insets;
  // Works on a copy, so a display that is small for a while does not shrink the stored insets for
  // good.
  FitPair(insets.left, insets.right, State().width);
  FitPair(insets.bottom, insets.top, State().height);
  if (!fixed()) return insets;
  // What of each unsafe band reaches into the fixed screen.
  const Placement at = PlaceOn(displaySize());
  const Vec2 far = displaySize() - at.offset - Vec2(float(width()), float(height())) * at.scale;
  // The margin beside the fixed screen absorbs its part of the inset first: 80 display pixels over
  // a margin of 50 at scale 2 leave 15 screen pixels, and an inset inside the margin leaves 0.
  auto reach = [&](float inset, float gap) { return std::max(inset - gap, 0.f) / at.scale; };
  ScreenInsets in{reach(insets.left, at.offset.x), reach(insets.right, far.x), reach(insets.top, far.y),
                  reach(insets.bottom, at.offset.y)};
  FitPair(in.left, in.right, width());
  FitPair(in.bottom, in.top, height());
  return in;
}

ScreenInsets Screen::givenInsets() { return State().insets; }

void Screen::SetSafeInsets(ScreenInsets insets) {
  ScreenState& s = State();
  if (insets == s.insets) return;
  s.insets = insets;
  ++s.changes;
}

unsigned Screen::changes() { return State().changes; }

Vec2 ScreenSize() { return {float(Screen::width()), float(Screen::height())}; }

}  // namespace engine
