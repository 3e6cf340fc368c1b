#pragma once
// The size of the drawing surface in pixels; the window backend updates it on resize.
namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);
};

}  // namespace engine
