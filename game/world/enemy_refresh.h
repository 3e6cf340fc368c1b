#pragma once
// The enemy spawner: every 5 s of play it places an enemy 2 to 6 units outside the view, up to a
// number of live enemies that grows with the level, and while fewer than the minimum are alive a
// second one point-symmetric about the view centre. FBI cars join on levels 10, 20, ..., flying
// enemies on 15, 25, .... A second routine keeps each off-screen enemy's warning marker (its child
// "EnemyTip") on the view's border, on the line from the view centre to the enemy.
//
// Nothing to set on the spawner's object. Every enemy template needs an "EnemyTip" child and an
// EnemyHealth; a pooled enemy without EnemyHealth could never leave the list, so it goes straight
// back to its pool with an error in the log.
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "game/world/refresh_base.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class EnemyRefresh : public RefreshBase {
 public:
  std::unordered_map<engine::SceneObject*, engine::SceneObject*> dic;  // not used
  engine::SceneObject* temptest = nullptr;                             // not used
  int num = 1;                                                         // not used
  engine::RoutineHandle TipCortinue;  // never assigned: the marker routine ends on its own
  engine::WaitForEndOfFrame waitframe;

  void Initialize() override;
  // Player, then the live-enemy limits from the current level.
  void init() override;
  void StopCoroutine() override;
  void StartRefresh() override;
  void ReceiveObj(engine::SceneObject* gobj) override;
  void DeleteFromList(engine::SceneObject* gobj) override;
  engine::Vec3 GetRefreshPosition() override;
  engine::Routine Refresh() override;

  using RefreshBase::StopCoroutine;

  // Places an enemy from pool PATH at POSITION with its marker hidden and lists it. An exhausted
  // pool places nothing.
  void RefreEnemy(std::string_view path, engine::Vec3 position);
  engine::Routine RefreshTip();

  // Where the ray from A through B leaves the view LEFTBOTTOM..RIGHTTOP inset by 0.1, in the plane
  // z = 0; the origin when B is A.
  static engine::Vec3 GetNodicalPoint(engine::Vec3 B, engine::Vec3 LeftBottom, engine::Vec3 RightTop, engine::Vec3 A);
  // The limits for level L: at most min(ceil(L / 2), 5) alive, a mirror spawn while fewer than
  // 3 (or MaxLimitNum − 1 when that is not above 3) are alive.
  static void LimitsForLevel(int level, int& minLimit, int& maxLimit);
  // The pool of the regular spawn on level L with COUNT enemies alive.
  static std::string_view PoolForLevel(int level, int count);

 private:
  static void HideTip(engine::SceneObject* enemy, bool resetPosition);
  // The marker of openGobj[i], looked up by name only when a different enemy holds that place.
  engine::Transform* TipAt(size_t i);

  struct ListedTip {
    engine::SceneObject* enemy = nullptr;
    engine::Transform* tip = nullptr;
  };
  std::vector<ListedTip> tips_;  // by list position; grows to the longest list and stays
};

}  // namespace game
