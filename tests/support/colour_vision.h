#pragma once
// How a picture looks to a player with one of the three common colour blindnesses (dichromacy,
// full severity, after Machado, Oliveira and Fernandes 2009), for checking that what must be told
// apart still can be.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace testing_support {

enum class ColourVision { Protanopia, Deuteranopia, Tritanopia };

std::optional<ColourVision> ColourVisionNamed(std::string_view name);  // "protanopia", ...

// An sRGB pixel as that player sees it.
std::array<uint8_t, 3> Simulate(ColourVision kind, std::array<uint8_t, 3> rgb);

}  // namespace testing_support
