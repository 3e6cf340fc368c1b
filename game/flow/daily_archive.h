#pragma once
// Where daily chase attempts are kept: "daily/DATE-N.replay" in the career's data folder, the
// attempts of the last 30 days; each plays again with --replay. Beside each replay its score,
// "DATE-N.score" ({"seconds":S,"coins":C}), so the ranking reads scores without playing replays,
// and "DATE-N.ghost", the car's path through it, for later attempts of that day to race.
// All are written whole or not at all (a temporary file renamed over).
#include <string>
#include <vector>

#include "engine/input/replay_file.h"
#include "game/flow/daily_day.h"
#include "game/flow/daily_score.h"
#include "game/flow/ghost_track.h"

namespace game {

// One kept attempt.
struct DailyAttempt {
  std::string date;    // YYYY-MM-DD
  int number = 0;      // N of its name
  std::string replay;  // the replay's path
  DailyScore score;
  bool scored = false;  // its score file was there and readable
};

class DailyArchive {
 public:
  static constexpr int kKeptDays = 30;
  static constexpr const char* kFolder = "daily";

  // Keeps REPLAY as the next attempt of DAY under FOLDER, SCORE beside it, and GHOST (when given
  // and not empty); the replay's path, or empty with ERROR (nothing kept). A ghost that cannot be
  // written is logged and the replay kept all the same.
  static std::string Keep(const std::string& folder, const DailyDay& day, const engine::Replay& replay,
                          const DailyScore& score, std::string& error, const GhostTrack* ghost = nullptr);
  // The attempts kept under FOLDER: the newest day first, each day's best first. A score file that
  // is missing or damaged is logged, and its attempt listed unscored.
  static std::vector<DailyAttempt> List(const std::string& folder);
  // The ghost of DAY's best attempt under FOLDER (the DailyScore order; the earlier of equals)
  // into OUT; false when there is none. A ghost file that cannot be read is logged and passed over.
  static bool BestGhost(const std::string& folder, const DailyDay& day, GhostTrack& out);
  // Removes the attempts (replays, scores, ghosts) of days more than kKeptDays before TODAY; nothing else.
  static void Prune(const std::string& folder, const DailyDay& today);

  // The text of a score file, and back; false when TEXT is not one.
  static std::string ScoreText(const DailyScore& score);
  static bool ReadScore(const std::string& text, DailyScore& score);
};

}  // namespace game
