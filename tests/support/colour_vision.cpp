/*
 * Shows a pixel as a dichromat sees it: each sRGB byte is decoded to linear light, the three are
 * mixed by the matrix for the chosen kind, and the sums are encoded back to bytes.
 */
#include "support/colour_vision.h"

#include <algorithm>
#include <cmath>

namespace testing_support {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Applied to linear RGB; each row sums to one, so greys stay as they are.
constexpr Matrix kProtanopia = {{{0.152286, 1.052583, -0.204868},
                                 {0.114503, 0.786281, 0.099216},
                                 {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia = {{{0.367322, 0.860646, -0.227968},
                                   {0.280085, 0.672501, 0.047413},
                                   {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia = {{{1.255528, -0.076749, -0.178779},
                                 {-0.078411, 0.930809, 0.147602},
                                 {0.004733, 0.691367, 0.303900}}};

double ToLinear(uint8_t v) {
  const double c = v / 255.0;
  // The curve is straight near black and a power above: byte 10 (0.039) is divided by 12.92, byte
  // 11 (0.043) takes the power.
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

uint8_t ToSrgb(double c) {
  // Negative weights can push a sum out of range: pure red under Protanopia gives blue -0.003882,
  // which unclamped would round to -13 and wrap to 243.
  c = std::clamp(c, 0.0, 1.0);
  const double v = c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
  return uint8_t(std::lround(v * 255));
}

}  // namespace

// Matches exactly, case included; other text, even empty, gives nullopt.
std::optional<ColourVision> ColourVisionNamed(std::string_view name) {
  if (name == "protanopia") return ColourVision::Protanopia;
  if (name == "deuteranopia") return ColourVision::Deuteranopia;
  if (name == "tritanopia") return ColourVision::Tritanopia;
  return std::nullopt;
}

std::array<uint8_t, 3> Simulate(ColourVision kind, std::array<uint8_t, 3> rgb) {
  const Matrix& m = kind == ColourVision::Protanopia     ? kProtanopia
                    : kind == ColourVision::Deuteranopia ? kDeuteranopia
                                                         : kTritanopia;
  const double in[3] = {ToLinear(rgb[0]), ToLinear(rgb[1]), ToLinear(rgb[2])};
  std::array<uint8_t, 3> out{};
  for (int i = 0; i < 3; ++i) out[size_t(i)] = ToSrgb(m[size_t(i)][0] * in[0] + m[size_t(i)][1] * in[1] + m[size_t(i)][2] * in[2]);
  return out;
}

}  // namespace testing_support
