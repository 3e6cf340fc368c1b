#include "engine/platform/letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

ViewRect Letterbox(int w, int h) {
  ViewRect r;
  r.width = w;
  r.height = int(std::lround(double(w) * 16.0 / 9.0));
  if (r.height > h) {
    r.height = h;
    r.width = int(std::lround(double(h) * 9.0 / 16.0));
  }
  r.width = std::max(r.width, 1);
  r.height = std::max(r.height, 1);
  r.x = (w - r.width) / 2;
  r.y = (h - r.height) / 2;
  return r;
}

}  // namespace engine
