#pragma once
// One shop item's ownership; "shop.json" holds a list of them in SkinID order.
#include <cstdint>

namespace game {

struct SaveItem {
  int32_t Id = 0;   // the item's SkinID value
  int32_t Has = 0;  // 1 when owned, else 0

  friend bool operator==(const SaveItem&, const SaveItem&) = default;
};

}  // namespace game
