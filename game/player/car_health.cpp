/*
 * Ends the car's run and blinks its picture. DestoryCar reports the game over, adds an explosion
 * only for a death, and switches the car off last, while the blink is a routine that toggles the
 * picture child frame by frame.
 */
#include "game/player/car_health.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/core/event_manger.h"
#include "game/core/game_const.h"
#include "game/core/pool_mgr.h"
#include "game/player/car_behavior.h"

namespace game {

void CarHealth::DestoryCar(bool isdeath) {
  SendGameOverMsg(isdeath);
  if (isdeath)
    PoolMgr::Instance()->GetObjectFromPool(GameConst::expolsion_PoolName, transform()->position(),
                                           transform()->rotation());
  GetComponent<CarBehavior>()->SetActived(false);
}

void CarHealth::SendGameOverMsg(bool isdeath) {
  BaseEventMsg msg;
  msg.MsgType = GameEventType::Game_GameOver;
  msg.Params = {isdeath};
  EventManger::Instance().SendEvent(GameEventType::Game_GameOver, msg);
}

void CarHealth::StartInvincibleEffect() { StartCoroutine(InvincibleEffect(), "InvincibleEffect"); }

void CarHealth::OnDisable() {
  // Switching the car off ends the blink wherever it was, perhaps in a hidden phase.
  if (skinTransform) skinTransform->gameObject()->SetActive(true);
}

engine::Routine CarHealth::InvincibleEffect() {
  float t = 0, total = 0;
  bool visible = true;
  while (total < invincibleDuration) {
    float dt = engine::Time::deltaTime();
    t += dt;
    total += dt;
    // Each phase has its own limit, and t restarts at every flip. With frames of 0.0625 s and the
    // default durations, the picture hides on the third frame (0.1875 > 0.15) and returns on the
    // fourth after that (0.25 > 0.2).
    if ((t > visibleDuration && visible) || (t > invisibleDuration && !visible)) {
      visible = !visible;
      skinTransform->gameObject()->SetActive(visible);
      t = 0;
    }
    co_await engine::WaitForEndOfFrame{};
  }
  // The total time can run out during a hidden phase.
  skinTransform->gameObject()->SetActive(true);
}

}  // namespace game
