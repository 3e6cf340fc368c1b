#pragma once
// The positional parameters of an event, stored inline (no heap) so that sending allocates
// nothing. Either absent (the default: the event has no parameters) or present with 0 to
// kCapacity values.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>

#include "game/core/event_param.h"

namespace game {

class EventParams {
 public:
  // The longest event the game sends, Skill_All, has four.
  static constexpr int kCapacity = 4;

  constexpr EventParams() = default;
  // Present; more than kCapacity values is a programming error (std::length_error).
  EventParams(std::initializer_list<EventParam> values) : present_(true) {
    if (values.size() > kCapacity) throw std::length_error("an event carries at most 4 parameters");
    for (const EventParam& value : values) items_[count_++] = value;
  }

  bool present() const { return present_; }
  // 0 when absent.
  int size() const { return count_; }

  // Reading an absent array or past its end is a programming error, as in a handler that
  // misreads the event table: it throws std::out_of_range.
  const EventParam& operator[](int index) const {
    if (index < 0 || index >= count_) throw std::out_of_range("no event parameter at this index");
    return items_[index];
  }

  friend bool operator==(const EventParams& a, const EventParams& b) {
    if (a.present_ != b.present_ || a.count_ != b.count_) return false;
    for (int i = 0; i < a.count_; ++i)
      if (!(a.items_[i] == b.items_[i])) return false;
    return true;
  }

 private:
  std::array<EventParam, kCapacity> items_{};
  int8_t count_ = 0;
  bool present_ = false;
};

}  // namespace game
