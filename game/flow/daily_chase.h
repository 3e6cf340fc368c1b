#pragma once
// A daily chase attempt in the game scene: one run on the day's seed from the same start for
// everyone (level, car and kind fixed, the tutorial done, nothing bought, so no assist), no
// revive — the first game over ends it — and at most twenty minutes. Its score is the seconds
// survived, then the coins taken. It plays in a folder of its own, so the career is never touched.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/input/replay_file.h"
#include "game/flow/daily_score.h"

namespace game {

class BaseEventMsg;

class DailyChase : public engine::Component {
 public:
  static constexpr float kCapSeconds = 20 * 60;
  static constexpr int kStartLevel = 10;

  using Score = DailyScore;

  ~DailyChase() override;
  void Awake() override;
  void Update() override;

  const Score& score() const { return score_; }
  bool over() const { return over_; }
  // `"daily_score":{"seconds":S,"coins":C}`, for the bot's line.
  std::string ScoreField() const;

  // The saves every attempt starts from.
  static std::vector<engine::SavedFile> StartSaves();
  static DailyChase* Active();

 private:
  void OnRunStart(const BaseEventMsg& msg);
  void OnGameOver(const BaseEventMsg& msg);
  void OnCoin(const BaseEventMsg& msg);
  void End();

  Score score_;
  float startedAt_ = -1;  // game time the run began, or -1
  bool over_ = false;
  bool listening_ = false;
};

}  // namespace game
