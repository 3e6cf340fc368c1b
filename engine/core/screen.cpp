#include "engine/core/screen.h"

#include <algorithm>

namespace engine {
namespace {

struct ScreenState {
  int width = 540, height = 960;
  ScreenInsets insets;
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
  if (low + high > room) {
    const float cut = room / (low + high);
    low *= cut;
    high *= cut;
  }
}

}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }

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
  FitPair(insets.left, insets.right, State().width);
  FitPair(insets.bottom, insets.top, State().height);
  return insets;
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
