#pragma once
// Where daily chase attempts are kept: "daily/DATE-N.replay" in the career's data folder, the
// attempts of the last 30 days; each plays again with --replay.
#include <string>

#include "engine/input/replay_file.h"
#include "game/flow/daily_day.h"

namespace game {

class DailyArchive {
 public:
  static constexpr int kKeptDays = 30;
  static constexpr const char* kFolder = "daily";

  // Keeps REPLAY as the next attempt of DAY under FOLDER; its path, or empty with ERROR.
  static std::string Keep(const std::string& folder, const DailyDay& day, const engine::Replay& replay,
                          std::string& error);
  // Removes the attempts of days more than kKeptDays before TODAY; nothing else in the folder.
  static void Prune(const std::string& folder, const DailyDay& today);
};

}  // namespace game
