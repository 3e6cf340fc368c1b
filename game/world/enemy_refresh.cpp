#include "game/world/enemy_refresh.h"

#include <cfloat>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "game/core/game_const.h"
#include "game/core/helper.h"
#include "game/core/pool_mgr.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"
#include "game/flow/player_settings.h"
#include "game/world/enemy_health.h"

namespace game {
namespace {

constexpr std::string_view kTipName = "EnemyTip";

}  // namespace

void EnemyRefresh::Initialize() {
  RefreshBase::Initialize();
  tips_.reserve(openGobj.capacity());  // a marker for every enemy the list can hold
  waitframe = engine::WaitForEndOfFrame{};
}

void EnemyRefresh::init() {
  RefreshBase::init();
  LimitsForLevel(LevelManager::Instance()->Level, MinLimitNum, MaxLimitNum);
}

void EnemyRefresh::LimitsForLevel(int level, int& minLimit, int& maxLimit) {
  maxLimit = level % 2 != 0 ? level / 2 + 1 : level / 2;
  if (maxLimit >= 5) maxLimit = 5;
  minLimit = 3 < maxLimit ? 3 : maxLimit - 1;
}

std::string_view EnemyRefresh::PoolForLevel(int level, int count) {
  bool even = count % 2 == 0;
  if (level >= 10 && level % 10 == 0) return even ? GameConst::fbienemy_PoolName : GameConst::enemy_PoolName;
  if (level >= 15 && (level - 15) % 10 == 0) return even ? GameConst::flyenemy_PoolName : GameConst::enemy_PoolName;
  return GameConst::enemy_PoolName;
}

void EnemyRefresh::StopCoroutine() {
  RefreshBase::StopCoroutine();
  if (TipCortinue) StopCoroutine(TipCortinue);
  CortinueActived = false;
}

void EnemyRefresh::StartRefresh() {
  StartEvery(5);
  StartCoroutine(RefreshTip(), "RefreshTip");
}

void EnemyRefresh::HideTip(engine::SceneObject* enemy, bool resetPosition) {
  if (!IsLive(enemy)) return;
  engine::Transform* tip = enemy->transform()->Find(kTipName);
  if (!tip) return;
  tip->gameObject()->SetActive(false);
  if (resetPosition) tip->SetLocalPosition(engine::Vec3(0));
}

void EnemyRefresh::ReceiveObj(engine::SceneObject* gobj) {
  HideTip(gobj, false);
  RefreshBase::ReceiveObj(gobj);
}

void EnemyRefresh::DeleteFromList(engine::SceneObject* gobj) {
  HideTip(gobj, true);
  RefreshBase::DeleteFromList(gobj);
}

engine::Vec3 EnemyRefresh::GetRefreshPosition() {
  engine::Vec3 bl, tr;
  ViewCorners(*gamecamera, bl, tr);
  int side = engine::Random::Range(0, 2);
  int sub = engine::Random::Range(0, 2);
  float x, y;
  if (side == 0) {  // beside the view
    // The relaxed chase gives more warning of a car coming in from the side.
    const float out = PlayerSettings::Load().RelaxedChase ? PlayerSettings::kRelaxedSideSpawn : 0;
    x = sub == 0 ? engine::Random::Range(tr.x + 2 + out, tr.x + 4 + out)
                 : engine::Random::Range(bl.x - 4 - out, bl.x - 2 - out);
    y = engine::Random::Range(bl.y, tr.y);
  } else {  // above or below it
    y = sub == 0 ? engine::Random::Range(tr.y + 3, tr.y + 6) : engine::Random::Range(bl.y - 6, bl.y - 3);
    x = engine::Random::Range(bl.x, tr.x);
  }
  return engine::Vec3(x, y, 0);
}

void EnemyRefresh::RefreEnemy(std::string_view path, engine::Vec3 position) {
  PoolMgr* pools = PoolMgr::Instance();
  engine::SceneObject* enemy = pools->GetObjectFromPool(path, position, engine::Identity());
  if (!enemy) return;  // the pool has said why
  HideTip(enemy, false);
  if (!enemy->GetComponent<EnemyHealth>()) {
    // Nothing could ever take it off the list (the bomb empties the list by killing its entries).
    engine::Debug::LogError("An enemy without EnemyHealth cannot be placed; it goes back to its pool: " + enemy->name);
    pools->ReturnObjectToPool(enemy);
    return;
  }
  openGobj.push_back(enemy);
}

engine::Routine EnemyRefresh::Refresh() {
  for (;;) {
    if (!CortinueActived) co_return;
    int count = int(openGobj.size());
    if (GameManager::Instance()->CheckGameStart() && count < MaxLimitNum) {
      engine::Vec3 centre = Player->transform()->position();
      engine::Vec3 p = GetRefreshPosition();
      RefreEnemy(PoolForLevel(LevelManager::Instance()->Level, count), p);
      if (int(openGobj.size()) < MinLimitNum)
        RefreEnemy(GameConst::enemy_PoolName, Helper::SymmetryPoint(p, centre, Symmetry::POINT));
    }
    co_await wait;
  }
}

engine::Routine EnemyRefresh::RefreshTip() {
  for (;;) {
    if (!CortinueActived) co_return;
    if (GameManager::Instance()->CheckGameStart()) {
      engine::Vec3 a = Player->transform()->position();
      engine::Vec3 bl, tr;
      ViewCorners(*gamecamera, bl, tr);
      for (size_t i = 0; i < openGobj.size(); ++i) {
        engine::Transform* enemy = openGobj[i]->transform();
        engine::Transform* tip = TipAt(i);
        if (!tip) continue;
        engine::Vec3 b = enemy->position();
        engine::Vec3 n = GetNodicalPoint(b, bl, tr, a);
        engine::Vec3 an = n - a, ab = b - a;
        bool outside = glm::dot(an, an) < glm::dot(ab, ab);
        tip->gameObject()->SetActive(outside);
        if (outside) tip->SetPosition(n);
      }
    }
    co_await waitframe;
  }
}

// A marker stays its enemy's child: checking the enemy's child list keeps a cached one honest
// without the name lookup, which compares strings for every enemy every frame.
engine::Transform* EnemyRefresh::TipAt(size_t i) {
  if (tips_.size() < openGobj.size()) tips_.resize(openGobj.size());
  ListedTip& listed = tips_[i];
  engine::Transform* enemy = openGobj[i]->transform();
  if (listed.enemy == openGobj[i] && listed.tip) {
    for (engine::Transform* child : enemy->children())
      if (child == listed.tip) return listed.tip;
  }
  listed = {openGobj[i], enemy->Find(kTipName)};
  return listed.tip;
}

engine::Vec3 EnemyRefresh::GetNodicalPoint(engine::Vec3 B, engine::Vec3 LeftBottom, engine::Vec3 RightTop,
                                           engine::Vec3 A) {
  const engine::Vec3 d(B.x - A.x, B.y - A.y, 0);
  float bestX = 0, bestY = 0, smallest = FLT_MAX;
  // Doubles stand in for the decimal arithmetic: the same exit point to float precision.
  auto consider = [&](double edge, double from, double to) {
    // An edge behind A (t <= 0) fails the direction test below whatever the rounding, so it is
    // left out before its division: for A inside the view, that is one edge of each pair.
    double ahead = edge - from, span = to - from;
    if (ahead > 0 ? span <= 0 : (ahead == 0 || span >= 0)) return;
    float t = float(ahead / span);
    engine::Vec3 c = A + t * d;
    // Squared distances order the candidates as the distances do, without the roots.
    engine::Vec3 ac = c - A;
    float distance = glm::dot(ac, ac);
    if (distance <= smallest && glm::dot(d, ac) > 0) {
      bestX = c.x;
      bestY = c.y;
      smallest = distance;
    }
  };
  if (B.x != A.x) {
    consider(double(LeftBottom.x + 0.1f), A.x, B.x);
    consider(double(RightTop.x - 0.1f), A.x, B.x);
  }
  if (B.y != A.y) {
    consider(double(LeftBottom.y + 0.1f), A.y, B.y);
    consider(double(RightTop.y - 0.1f), A.y, B.y);
  }
  return engine::Vec3(bestX, bestY, 0);
}

}  // namespace game
