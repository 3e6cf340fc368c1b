#include "engine/input/screen_resize.h"

#include "engine/input/input_seam.h"

namespace engine {

void ResizeScreen(int width, int height, ScreenInsets insets) {
  // Sizes of 0 or less keep the current one, as the screen itself has it.
  const int w = width > 0 ? width : Screen::width(), h = height > 0 ? height : Screen::height();
  if (w == Screen::width() && h == Screen::height() && insets == Screen::givenInsets()) return;
  if (!InputSeam::PassScreen(w, h, insets)) return;  // a replay drives
  Screen::SetSize(w, h);
  Screen::SetSafeInsets(insets);
}

void ResizeScreen(int width, int height) { ResizeScreen(width, height, Screen::givenInsets()); }

}  // namespace engine
