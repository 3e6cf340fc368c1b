#pragma once
// The coin spawner: a coin from the "coin" pool every 2.5 s of play, somewhere inside the view
// around the player. Collected coins stay listed until the spawner is emptied.
//
// Nothing to set on the spawner's object.
#include "engine/core/routine.h"
#include "game/world/refresh_base.h"

namespace engine {
class SceneObject;
}

namespace game {

class CoinRefresh : public RefreshBase {
 public:
  void init() override;
  void StartRefresh() override;
  void StopCoroutine() override;
  engine::Routine Refresh() override;

  using RefreshBase::StopCoroutine;

  // Hands GOBJ back AutoReceiveTime seconds from now if it is still out; nothing calls it.
  void AutoReceive(engine::SceneObject* gobj);
};

}  // namespace game
