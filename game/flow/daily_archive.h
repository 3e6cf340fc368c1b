#pragma once
// Where daily chase attempts are kept: "daily/DATE-N.replay" in the career's data folder, the
// attempts of the last 30 days; each plays again with --replay. Beside each, "DATE-N.ghost"
// holds the car's path through it, for later attempts of that day to race.
#include <string>

#include "engine/input/replay_file.h"
#include "game/flow/daily_day.h"
#include "game/flow/ghost_track.h"

namespace game {

class DailyArchive {
 public:
  static constexpr int kKeptDays = 30;
  static constexpr const char* kFolder = "daily";

  // Keeps REPLAY as the next attempt of DAY under FOLDER, and GHOST (when given and not empty)
  // beside it; the replay's path, or empty with ERROR. A ghost that cannot be written is logged
  // and the replay kept all the same.
  static std::string Keep(const std::string& folder, const DailyDay& day, const engine::Replay& replay,
                          std::string& error, const GhostTrack* ghost = nullptr);
  // The ghost of DAY's best attempt under FOLDER (the DailyScore order; the earlier of equals)
  // into OUT; false when there is none. A ghost file that cannot be read is logged and passed over.
  static bool BestGhost(const std::string& folder, const DailyDay& day, GhostTrack& out);
  // Removes the attempts of days more than kKeptDays before TODAY; nothing else in the folder.
  static void Prune(const std::string& folder, const DailyDay& today);
};

}  // namespace game
