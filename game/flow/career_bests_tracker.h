#pragma once
// Keeps the career's bests ("CareerBests.json") as runs end: the level a run was played at, its
// seconds from the level card to the crash, the pass or the player leaving it, and the coins it
// took. A revive goes on in the same run, so its next end counts the whole run again. A field is
// written only when a run beats it; a damaged file reads as no bests yet (LocalSave logs it and
// keeps its bytes aside) and is replaced at the next run that ends.
//
// The career's game scene carries one; a daily attempt's does not, so no attempt touches them.
#include "engine/core/component.h"
#include "game/core/career_bests.h"

namespace game {

class BaseEventMsg;

class CareerBestsTracker : public engine::Component {
 public:
  ~CareerBestsTracker() override;
  void Awake() override;

  // The saved bests, or none yet.
  static CareerBests Load();

 private:
  void OnRunStart(const BaseEventMsg& msg);
  void OnCoin(const BaseEventMsg& msg);
  void OnRunEnd(const BaseEventMsg& msg);

  double startedAt_ = -1;  // game time the run began, or -1 between runs
  int32_t level_ = 0;
  int32_t coins_ = 0;
  bool listening_ = false;
};

}  // namespace game
