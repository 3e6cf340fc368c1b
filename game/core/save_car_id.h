#pragma once
// The chosen car skin; saved in "CarIdFile.json".
#include <cstdint>

namespace game {

struct SaveCarID {
  int32_t CarID = 0;  // a car's SkinID value, 0 to 15

  friend bool operator==(const SaveCarID&, const SaveCarID&) = default;
};

}  // namespace game
