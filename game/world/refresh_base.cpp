/*
 * Runs one spawn routine and keeps the list of what it placed. StartEvery sets the wait before the
 * virtual Refresh starts, so a kind's loop finds it ready. Objects leave the list through
 * ReceiveObj, which also returns them to their pool, or through DeleteFromList, which does not.
 * Initialize must come before StartRefresh, because init takes Player from the camera.
 */
#include "game/world/refresh_base.h"

#include <algorithm>
#include <cassert>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "game/core/pool_mgr.h"
#include "game/flow/game_manager.h"

namespace game {
namespace {

// Room for a long run's listed coins without growing in play.
constexpr size_t kListCapacity = 512;

}  // namespace

void RefreshBase::Initialize() {
  gamecamera = GameManager::Instance()->mainCamera;
  openGobj.reserve(kListCapacity);
}

void RefreshBase::init() { Player = gamecamera ? gamecamera->gameObject() : nullptr; }

void RefreshBase::StopCoroutine() {
  if (!RefreshCoroutine) return;
  CortinueActived = false;
  StopCoroutine(RefreshCoroutine);
}

void RefreshBase::StartRefresh() {
  init();
  // Raised before the routine starts: a loop that tests the flag first would otherwise end at
  // once.
  CortinueActived = true;
  RefreshCoroutine = StartCoroutine(Refresh(), "Refresh");
}

void RefreshBase::StartEvery(float seconds) {
  RefreshTime = seconds;
  wait = engine::WaitForSeconds(seconds);
  // The qualified name matters: a kind's StartRefresh calls StartEvery, so a virtual call here
  // would recurse without end.
  RefreshBase::StartRefresh();
}

void RefreshBase::DeleteFromList(engine::SceneObject* gobj) {
  if (IsLive(gobj)) Forget(gobj);
}

void RefreshBase::DeleteAllFromList() {
  EmptyList([this](engine::SceneObject* g) { DeleteFromList(g); });
}

void RefreshBase::ReceiveAllObj() {
  EmptyList([this](engine::SceneObject* g) { ReceiveObj(g); });
}

void RefreshBase::ReceiveObj(engine::SceneObject* gobj) {
  if (!IsLive(gobj)) return;
  PoolMgr::Instance()->ReturnObjectToPool(gobj);
  Forget(gobj);
}

template <class Op>
void RefreshBase::EmptyList(Op op) {
  while (!openGobj.empty()) {
    engine::SceneObject* first = openGobj.front();
    size_t before = openGobj.size();
    op(first);
    // Same size and same front mean OP removed nothing. With [a, b] and a destroyed, OP skips a,
    // the size stays 2, and this erase leaves [b].
    if (openGobj.size() == before && openGobj.front() == first) openGobj.erase(openGobj.begin());
  }
}

engine::Routine RefreshBase::Refresh() { co_await engine::NextFrame{}; }

engine::Vec3 RefreshBase::GetRefreshPosition() {
  assert(Player && gamecamera && "a spawner places things only after Initialize and StartRefresh");
  engine::Vec3 p = Player->transform()->position();
  engine::Vec3 bl, tr;
  ViewCorners(*gamecamera, bl, tr);
  // By index the quadrants are lower left, upper right, lower right, upper left. With Player at x
  // = 2 and a view from -3 to 7, the left ones draw x from -3 to 1.5 and the right ones from 2.5
  // to 7.
  const float lowX[4] = {bl.x, p.x + 0.5f, p.x + 0.5f, bl.x};
  const float highX[4] = {p.x - 0.5f, tr.x, tr.x, p.x - 0.5f};
  const float lowY[4] = {bl.y, p.y + 0.5f, bl.y, p.y + 0.5f};
  const float highY[4] = {p.y - 0.5f, tr.y, p.y - 0.5f, tr.y};
  engine::Vec3 candidates[4];
  for (int i = 0; i < 4; ++i) {  // x then y of each candidate, in order: the draws are part of the rule
    candidates[i].x = engine::Random::Range(lowX[i], highX[i]);
    candidates[i].y = engine::Random::Range(lowY[i], highY[i]);
    candidates[i].z = 0;
  }
  return candidates[engine::Random::Range(0, 4)];
}

void RefreshBase::ViewCorners(const engine::Camera& camera, engine::Vec3& leftBottom, engine::Vec3& rightTop) {
  // The depth handed over is the camera's distance to z = 0: a camera at z = -10 passes 10.
  camera.FieldCorners(-camera.transform()->position().z, leftBottom, rightTop);
}

bool RefreshBase::IsLive(const engine::SceneObject* gobj) { return gobj && !gobj->destroyed(); }

void RefreshBase::Forget(engine::SceneObject* gobj) {
  auto it = std::find(openGobj.begin(), openGobj.end(), gobj);
  if (it != openGobj.end()) openGobj.erase(it);
}

}  // namespace game
