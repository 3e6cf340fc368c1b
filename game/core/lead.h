#pragma once
// Saved in "Lead.json".

namespace game {

struct Lead {
  bool islead = true;  // the tutorial run is still due

  friend bool operator==(const Lead&, const Lead&) = default;
};

}  // namespace game
