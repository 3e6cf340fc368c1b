#pragma once
// A daily chase attempt as the process plays it, started by --daily at launch or by the ranking
// panel's play button. The career's saves are flushed and left alone: the attempt plays in a fresh
// folder of its own from the start saves (DailyChase::StartSaves) on the day's seed, with every
// input recorded, in the game scene in daily mode, from the boot scene as a replay of it plays. At
// its end its replay and score are kept under the career folder (DailyArchive) and its own folder
// is removed. From the panel the career's game then comes back, the ranking panel over its start
// screen; from --daily the process quits and main reports the attempt.
//
// Process-wide, as the engine it drives is: one attempt at a time, on the main thread.
#include <string>

#include "engine/input/replay_file.h"
#include "game/flow/daily_day.h"
#include "game/flow/daily_score.h"

namespace game {

class DailySession {
 public:
  enum class After {
    Quit,         // the platform stops after the attempt's last frame (--daily)
    ShowRanking,  // the career's game scene again, with the ranking panel shown
  };

  static DailySession& Instance();

  // Starts an attempt of DAY from the data folder in use, the career's (held by this process).
  // Its folder is made at once; the switch happens at once with After::Quit (at launch, before any
  // frame), else when the frame under way (or the next) ends. False with ERROR, and nothing
  // changed, when it cannot start.
  bool Begin(const DailyDay& day, bool bot, After after, std::string& error);
  // The attempt is over (its DailyChase says so): the platform stops, or the career comes back.
  // Without an attempt under way (a --replay of one) the platform stops.
  void Over(const DailyScore& score);
  // Ends the recording and keeps the attempt (replay and score) in the career folder: its replay's
  // path, or empty with ERROR. Also notes the attempt's session line. The attempt's scene is
  // still the active one.
  std::string Keep(std::string& error);
  // Back to the career's folder; the attempt's own folder is removed.
  void Leave();

  // Begun and not yet left.
  bool active() const { return active_; }
  // Begun, and playing (or played) in its own folder: there is an attempt to keep.
  bool started() const { return active_ && started_; }
  const DailyDay& day() const { return day_; }
  const engine::Replay& replay() const { return replay_; }
  const std::string& careerFolder() const { return career_; }
  // The replay the last attempt was kept as ("" when it could not be), and its session line
  // `{"frames":N,"state_hash":"H"}`, which --replay of that file prints.
  const std::string& lastKept() const { return lastKept_; }
  const std::string& lastLine() const { return lastLine_; }

  // The build recorded in each attempt's replay; main sets it.
  std::string buildId = "unknown";
  // The world board's server ("" when none): the career's game comes back with its client, and a
  // finished attempt from the panel is queued for it.
  std::string leaderboard;

 private:
  void Start();
  void Return();

  DailyDay day_;
  bool bot_ = false;
  After after_ = After::Quit;
  bool active_ = false;
  bool started_ = false;
  bool kept_ = false;
  bool finished_ = false;  // the kept attempt ran to its end (not cut short by the window's closing)
  DailyScore score_;
  std::string career_, folder_;
  engine::Replay replay_;
  std::string lastKept_, lastLine_;
};

}  // namespace game
