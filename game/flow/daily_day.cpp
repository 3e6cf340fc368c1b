/*
 * Turns a date text into a checked day with its seed, and a day into a count of days. Of is the
 * gate: Today goes through it, and daysSinceEpoch relies on a date it has accepted.
 */
#include "game/flow/daily_day.h"

#include <charconv>
#include <chrono>

#include "engine/core/fnv1a.h"

namespace game {
namespace {

// The number must fill the whole text: "1a" parses as 1 but stops early, so it is refused.
bool Number(std::string_view text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// FNV-1a of the date's text: the same seed on every machine, a different one each day.
uint64_t SeedOf(std::string_view date) {
  return engine::Fnv1a(date);
}

}  // namespace

std::optional<DailyDay> DailyDay::Of(std::string_view date) {
  int y = 0, m = 0, d = 0;
  if (date.size() != 10 || date[4] != '-' || date[7] != '-' || !Number(date.substr(0, 4), y) ||
      !Number(date.substr(5, 2), m) || !Number(date.substr(8, 2), d))
    return std::nullopt;
  const std::chrono::year_month_day day{std::chrono::year(y), std::chrono::month(unsigned(m)),
                                        std::chrono::day(unsigned(d))};
  // ok() knows month lengths and leap years, so 2023-02-29 is refused.
  if (!day.ok() || y < 1970) return std::nullopt;
  return DailyDay{std::string(date), SeedOf(date)};
}

DailyDay DailyDay::Today() {
  const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  const std::chrono::year_month_day day{today};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(day.year()), unsigned(day.month()), unsigned(day.day()));
  // Zero padding gives the ten characters Of demands, so the result can be dereferenced.
  return *Of(text);
}

int DailyDay::daysSinceEpoch() const {
  int y = 0, m = 0, d = 0;
  Number(std::string_view(date).substr(0, 4), y);
  Number(std::string_view(date).substr(5, 2), m);
  Number(std::string_view(date).substr(8, 2), d);
  // 1970-01-01 gives 0 and 1970-01-02 gives 1.
  const std::chrono::sys_days days{std::chrono::year(y) / std::chrono::month(unsigned(m)) / std::chrono::day(unsigned(d))};
  return int(days.time_since_epoch().count());
}

}  // namespace game
