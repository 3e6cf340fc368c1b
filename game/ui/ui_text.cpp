#include "game/ui/ui_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace game {

void AppendNumber(std::string& out, int value) {
  char buffer[16];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, end);
}

void AppendNumber(std::string& out, float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, end);
}

void AppendOneDecimal(std::string& out, float value) {
  // Halves round away from zero, as a "0.0" format does, not to even.
  double rounded = std::round(double(value) * 10) / 10;
  char buffer[48];
  int n = std::snprintf(buffer, sizeof buffer, "%.1f", rounded == 0 ? 0.0 : rounded);
  out.append(buffer, size_t(n));
}

}  // namespace game
