#pragma once
// A soak's eye on the object pools, beside the bot: it logs an error when a pool has grown past its
// configured size, and when, 1.5 s after a crash (as the revive panel comes up), a pool of things
// that play hands out still has copies out. Kept out of the check: the player car, the panels and
// the ground tiles, which stay out for the whole session, and the crash's own explosion and lose
// face, still showing then. Bullets fly for 3 s whatever happens, so theirs is checked 3.2 s after.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace game {

class BaseEventMsg;

class PoolWatch : public engine::Component {
 public:
  static constexpr float kCheckAfter = 1.5f;         // seconds of game time after the crash
  static constexpr float kCheckBulletsAfter = 3.2f;  // a bullet's 3 s of flight, and a little

  ~PoolWatch() override;
  void Awake() override;
  void Update() override;
  // Logs what is wrong now; returns the number of problems found.
  int CheckGrowth();
  // BULLETS: only the bullet pool, else every pool but it (and those that stay out).
  int CheckReturned(bool bullets = false);

 private:
  void OnGameOver(const BaseEventMsg& msg);
  float checkAt_ = -1;
  float checkBulletsAt_ = -1;
  std::vector<std::string> grown_;  // pools already reported
  bool listening_ = false;
};

}  // namespace game
