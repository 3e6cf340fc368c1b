#pragma once
// The kind of an emoji picture: the first part of its name. The value divided by 10 is how many
// pictures of the kind each folder holds; the last digit only keeps the values apart.
#include <cstdint>
#include <string_view>

namespace game {

enum class ResourcePrefix : int32_t {
  Exp_Enemy = 41,
  Exp_Lose = 22,
  Exp_Drunk = 23,
  Exp_Victory = 44,
};

// The enumerator's name, or "" for a value outside the enumeration.
std::string_view ResourcePrefixName(ResourcePrefix prefix);

}  // namespace game
