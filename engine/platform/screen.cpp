/*
 * Keeps the drawing size in two function-local statics, 540 by 960 until SetSize changes it.
 */
#include "engine/platform/screen.h"

namespace engine {
namespace {
int& Width() {
  static int w = 540;
  return w;
}
int& Height() {
  static int h = 960;
  return h;
}
}  // namespace

int Screen::width() { return Width(); }
int Screen::height() { return Height(); }
void Screen::SetSize(int width, int height) {
  // Each side is checked alone: SetSize(0, 700) keeps the width and sets the height.
  if (width > 0) Width() = width;
  if (height > 0) Height() = height;
}

}  // namespace engine
