#pragma once
// The base of every spawner: while started, it places objects taken from named pools around the
// player at a fixed period, keeps them in `openGobj` (oldest first) and hands them back to their
// pools when they are finished or the run ends. Each kind overrides some of the virtual operations.
//
// No field needs a value on the spawner's object: Initialize takes the camera from the game
// controller and every kind's StartRefresh sets its period.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace game {

class RefreshBase : public engine::Component {
 public:
  float RefreshTime = 0;                  // spawn period, seconds
  engine::SceneObject* Player = nullptr;  // the camera's object: it follows the player car
  bool CortinueActived = false;           // the spawn routine runs while true
  int Level = 0;                          // not used by any spawner
  engine::Camera* gamecamera = nullptr;
  int MinLimitNum = 0;  // enemy spawner only
  int MaxLimitNum = 0;  // enemy spawner only
  // What this spawner placed, oldest first; never holds an absent entry.
  std::vector<engine::SceneObject*> openGobj;
  engine::WaitForSeconds wait{0};  // the period wait, made by the kind's StartRefresh
  bool AutoReceiveToPool = false;
  float AutoReceiveTime = 0;  // seconds
  engine::RoutineHandle RefreshCoroutine;

  // The engine's routine operations stay reachable next to the spawner's own StopCoroutine().
  using engine::Component::StopCoroutine;

  virtual void Initialize();
  virtual void init();
  // Ends the spawn routine, if one was ever started.
  virtual void StopCoroutine();
  virtual void StartRefresh();
  // Drops a live GOBJ's first occurrence from the list without handing it back.
  virtual void DeleteFromList(engine::SceneObject* gobj);
  virtual void DeleteAllFromList();
  virtual void ReceiveAllObj();
  // Hands a live GOBJ back to its pool, then drops its first occurrence from the list.
  virtual void ReceiveObj(engine::SceneObject* gobj);
  virtual engine::Routine Refresh();
  // A random point inside the view, in one of the four quadrants around Player, at least 0.5
  // units off both of its axes.
  virtual engine::Vec3 GetRefreshPosition();

  // The lower-left and upper-right corners of CAMERA's view in the plane z = 0.
  static void ViewCorners(const engine::Camera& camera, engine::Vec3& leftBottom, engine::Vec3& rightTop);
  // A scene object that exists and has not been destroyed.
  static bool IsLive(const engine::SceneObject* gobj);

 protected:
  // A kind's StartRefresh: the period (RefreshTime and its wait), then the base StartRefresh.
  void StartEvery(float seconds);
  // Drops the first occurrence of GOBJ from the list (whatever its state).
  void Forget(engine::SceneObject* gobj);

 private:
  // Empties the list by calling OP on entry 0 until none is left; an entry OP leaves behind
  // (a destroyed object) is dropped, so the loop always ends.
  template <class Op>
  void EmptyList(Op op);
};

}  // namespace game
