#include "game/ui/ui_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace game {

void AppendNumber(std::string& out, int value) {
  char buffer[16];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, end);
}

void AppendNumber(std::string& out, float value) {
  char buffer[32];
#if __cpp_lib_to_chars >= 201611L
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, end);
#else
  // A library without floating-point to_chars (the WebAssembly one): the shortest %g that reads
  // back as the same float, which is what to_chars writes in all but the exponent's spelling.
  int n = 0;
  for (int digits = 1; digits <= 9; ++digits) {
    n = std::snprintf(buffer, sizeof buffer, "%.*g", digits, double(value));
    if (std::strtof(buffer, nullptr) == value) break;
  }
  out.append(buffer, size_t(n));
#endif
}

void AppendOneDecimal(std::string& out, float value) {
  // Halves round away from zero, as a "0.0" format does, not to even.
  double rounded = std::round(double(value) * 10) / 10;
  char buffer[48];
  int n = std::snprintf(buffer, sizeof buffer, "%.1f", rounded == 0 ? 0.0 : rounded);
  out.append(buffer, size_t(n));
}

}  // namespace game
