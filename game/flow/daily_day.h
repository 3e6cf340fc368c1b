#pragma once
// The day of a daily chase: its date in UTC ("YYYY-MM-DD") and the seed every player gets for it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct DailyDay {
  std::string date;  // "YYYY-MM-DD"
  uint64_t seed = 0;

  // The day of DATE, or nothing for a text that is not a real calendar date in that form.
  static std::optional<DailyDay> Of(std::string_view date);
  // Today, by the UTC clock.
  static DailyDay Today();
  // Days since 1970-01-01 of a valid date (for keeping the last so many days).
  int daysSinceEpoch() const;
};

}  // namespace game
