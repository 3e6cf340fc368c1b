#pragma once
// A daily chase attempt in the game scene: one run on the day's seed from the same start for
// everyone (level, car and kind fixed, the tutorial done, nothing bought, so no assist), no
// revive — the first game over ends it — and at most twenty minutes. Its score is the seconds
// survived, then the coins taken. It plays in a folder of its own, so the career is never touched.
//
// Play keeps to a fixed field whatever the display's shape: the screen is fixed at the portrait
// reference size and the camera's view at its 9:16, so the same inputs (pointer pixels among
// them) give the same attempt on any display; the rest of the display shows the world around
// the field, dimmed.
// The car's path is recorded as the attempt plays, to race later attempts of the day as a ghost;
// the day's best one so far drives beside this one when the career's folder is known.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/input/replay_file.h"
#include "game/flow/daily_day.h"
#include "game/flow/daily_score.h"
#include "game/flow/ghost_track.h"

namespace engine {
class Transform;
}

namespace game {

class BaseEventMsg;

class DailyChase : public engine::Component {
 public:
  static constexpr float kCapSeconds = 20 * 60;
  static constexpr int kStartLevel = 10;
  // The portrait reference size the game is laid out for: in an attempt, the screen play and
  // the panels see, whatever the display's size.
  static constexpr int kFieldWidth = 540, kFieldHeight = 960;
  static constexpr float kFieldAspect = float(kFieldWidth) / float(kFieldHeight);

  using Score = DailyScore;

  ~DailyChase() override;
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  const Score& score() const { return score_; }
  bool over() const { return over_; }
  // Game seconds since the run began, or -1 before it.
  float runSeconds() const;
  // The car's path so far, with the score; what is kept as this attempt's ghost.
  const GhostTrack& path() const { return path_; }
  // `"daily_score":{"seconds":S,"coins":C}`, for the bot's line.
  std::string ScoreField() const;

  // The saves every attempt starts from.
  static std::vector<engine::SavedFile> StartSaves();
  static DailyChase* Active();
  // Where the attempts of this process find their ghost: the career's folder, whose daily
  // archive holds the day's earlier attempts. Without it (a replay) no ghost is shown.
  static void RaceGhostsOf(const std::string& careerFolder, const DailyDay& day);
  // Fixes the screen to the field before the game scene is built; the attempt's end frees it.
  static void FixScreen();

 private:
  void OnRunStart(const BaseEventMsg& msg);
  void OnGameOver(const BaseEventMsg& msg);
  void OnCoin(const BaseEventMsg& msg);
  void End();
  void KeepToField();
  void LoadGhost();
  void RecordPose();

  Score score_;
  GhostTrack path_;
  engine::Transform* car_ = nullptr;
  float startedAt_ = -1;  // game time the run began, or -1
  bool over_ = false;
  bool listening_ = false;
};

}  // namespace game
