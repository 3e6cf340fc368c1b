#pragma once
// Saved in "Coin.json".
#include <cstdint>

namespace game {

struct Coin {
  int32_t CoinCount = 0;  // the coin balance

  friend bool operator==(const Coin&, const Coin&) = default;
};

}  // namespace game
