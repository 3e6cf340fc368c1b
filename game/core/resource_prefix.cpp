/*
 * Spells a picture kind as its enumerator, or as an empty view for which AppendName writes the
 * number instead.
 */
#include "game/core/resource_prefix.h"

namespace game {

std::string_view ResourcePrefixName(ResourcePrefix prefix) {
  switch (prefix) {
    case ResourcePrefix::Exp_Enemy:
      return "Exp_Enemy";
    case ResourcePrefix::Exp_Lose:
      return "Exp_Lose";
    case ResourcePrefix::Exp_Drunk:
      return "Exp_Drunk";
    case ResourcePrefix::Exp_Victory:
      return "Exp_Victory";
  }
  return {};
}

}  // namespace game
