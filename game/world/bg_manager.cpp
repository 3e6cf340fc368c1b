/*
 * Keeps up to nine pooled ground tiles around the player, reusing them as the player travels.
 * Initialize lays a 3 × 3 block centred on the player; Update then finds the tile under the player
 * and, once that is not the middle one, renumbers the block around it and carries the tiles left
 * behind to the far side. The moves read a snapshot of the old positions, and openBackGrounds is
 * sorted by grid index afterwards, because the table addresses tiles by their place in that list.
 * StopDetectorCoroutine freezes the block until the next Initialize.
 */
#include "game/world/bg_manager.h"

#include <cmath>
#include <utility>

#include "engine/core/assets.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "game/core/game_const.h"
#include "game/core/helper.h"
#include "game/core/pool_mgr.h"
#include "game/flow/game_manager.h"
#include "game/world/back_ground.h"

namespace game {
namespace {

// One tile's part in a re-centring: it takes grid index `to`; it stays where it is when `from` is
// -1, else it moves to 2·p[through] − p[from] (the old positions of those entries).
struct TileMove {
  // old, from and through are places in openBackGrounds, equal to the old grid indexes while all
  // nine tiles are listed in order. Take {6, 0, 3, 0} with the player gone one tile up from a
  // centre at (0, 0) and tile height h: entry 6 moves to 2·(−h, h) − (−h, 0) = (−h, 2h), the new
  // top left.
  int8_t old, to, from, through;
};
using Recentring = std::array<TileMove, 9>;

// By the old index of the new centre; row 4 (already centred) is unused.
constexpr std::array<Recentring, 9> kRecentring = {{
    {{{0, 4, -1, -1},
      {1, 5, -1, -1},
      {3, 7, -1, -1},
      {4, 8, -1, -1},
      {2, 3, 1, 0},
      {5, 6, 4, 3},
      {6, 0, 4, 0},
      {7, 1, 3, 0},
      {8, 2, 4, 1}}},
    {{{0, 3, -1, -1},
      {1, 4, -1, -1},
      {2, 5, -1, -1},
      {3, 6, -1, -1},
      {4, 7, -1, -1},
      {5, 8, -1, -1},
      {6, 0, 3, 0},
      {7, 1, 4, 1},
      {8, 2, 5, 2}}},
    {{{1, 3, -1, -1},
      {2, 4, -1, -1},
      {4, 6, -1, -1},
      {5, 7, -1, -1},
      {0, 5, 1, 2},
      {3, 8, 4, 5},
      {6, 0, 4, 1},
      {7, 1, 5, 2},
      {8, 2, 4, 2}}},
    {{{0, 1, -1, -1},
      {1, 2, -1, -1},
      {3, 4, -1, -1},
      {4, 5, -1, -1},
      {6, 7, -1, -1},
      {7, 8, -1, -1},
      {2, 0, 1, 0},
      {5, 3, 4, 3},
      {8, 6, 7, 6}}},
    {},
    {{{1, 0, -1, -1},
      {2, 1, -1, -1},
      {4, 3, -1, -1},
      {5, 4, -1, -1},
      {7, 6, -1, -1},
      {8, 7, -1, -1},
      {0, 2, 1, 2},
      {3, 5, 4, 5},
      {6, 8, 7, 8}}},
    {{{3, 1, -1, -1},
      {4, 2, -1, -1},
      {6, 4, -1, -1},
      {7, 5, -1, -1},
      {0, 7, 3, 6},
      {1, 8, 4, 7},
      {2, 6, 4, 6},
      {5, 0, 4, 3},
      {8, 3, 7, 6}}},
    {{{3, 0, -1, -1},
      {4, 1, -1, -1},
      {5, 2, -1, -1},
      {6, 3, -1, -1},
      {7, 4, -1, -1},
      {8, 5, -1, -1},
      {0, 6, 3, 6},
      {1, 7, 4, 7},
      {2, 8, 5, 8}}},
    {{{4, 0, -1, -1},
      {5, 1, -1, -1},
      {7, 3, -1, -1},
      {8, 4, -1, -1},
      {0, 6, 4, 7},
      {1, 7, 5, 8},
      {2, 8, 4, 8},
      {3, 2, 4, 5},
      {6, 5, 7, 8}}},
}};

bool SamePoint(engine::Vec3 a, engine::Vec3 b) {
  return engine::Approximately(a.x, b.x) && engine::Approximately(a.y, b.y) && engine::Approximately(a.z, b.z);
}

}  // namespace

void BGManager::OnDestroy() { Release(); }

void BGManager::Awake() {
  static constexpr const char* kPaths[] = {"Sprite/BG/BG1", "Sprite/BG/BG2", "Sprite/BG/BG3"};
  for (size_t i = 0; i < BGSprite.size(); ++i) BGSprite[i] = engine::Assets::Load<engine::Sprite>(kPaths[i]);
}

// The order matters: the old tiles go back to the pool before new ones are taken, and Init needs
// the player to work out the positions that initBg places the tiles at.
void BGManager::Initialize(bool ischange) {
  player = GameManager::Instance()->player;
  ReturnAll();
  isStop = false;
  Init();
  initBg(ischange);
}

void BGManager::StopDetectorCoroutine() { isStop = true; }

void BGManager::ReturnAll() {
  while (!openBackGrounds.empty()) {
    BackGround* tile = openBackGrounds.back();
    openBackGrounds.pop_back();
    ReturnBackGround(tile->gameObject());
  }
}

void BGManager::ReturnBackGround(engine::SceneObject* gobj) {
  if (gobj) PoolMgr::Instance()->ReturnObjectToPool(gobj);
}

void BGManager::Init() {
  openBackGrounds.reserve(9);
  const float h = BgHeight;
  // Without a player the block is centred on the origin; the player's z is dropped, so the tiles
  // are laid at z 0.
  engine::Vec3 p = player ? player->transform()->position() : engine::Vec3(0);
  engine::Vec3 c(p.x, p.y, 0);
  RightTop = c + engine::Vec3(h, h, 0);
  RightBottom = c + engine::Vec3(h, -h, 0);
  LeftTop = c + engine::Vec3(-h, h, 0);
  LeftBottom = c + engine::Vec3(-h, -h, 0);
  Positions.assign({LeftTop, engine::Vec3(c.x, c.y + h, 0), RightTop, engine::Vec3(c.x - h, c.y, 0), c,
                    engine::Vec3(c.x + h, c.y, 0), LeftBottom, engine::Vec3(c.x, c.y - h, 0), RightBottom});
}

void BGManager::initBg(bool ischange) {
  // With ischange false the ground keeps the sprite chosen before.
  if (ischange) CurrentIndex = engine::Random::Range(0, int(BGSprite.size()));
  PoolMgr* pools = PoolMgr::Instance();
  for (int k = 0; k < 9; ++k) {
    engine::SceneObject* gobj =
        pools->GetObjectFromPool(GameConst::background_PoolName, Positions[size_t(k)], engine::Identity());
    // A null object is skipped, so the list may hold fewer than nine tiles; later code tests its
    // size before indexing.
    if (!gobj) continue;
    BackGround* tile = gobj->GetComponent<BackGround>();
    if (!tile) {  // not a tile: it would lie about unlisted for good
      pools->ReturnObjectToPool(gobj);
      continue;
    }
    gobj->SetActive(true);
    tile->index = k;
    tile->SetPosition(Positions[size_t(k)]);  // keeps the stored point in step with the pool's placing
    tile->ChangeSprite(BGSprite[size_t(CurrentIndex)]);
    openBackGrounds.push_back(tile);
  }
  if (openBackGrounds.size() > 4) CurrentShowBGPosition = openBackGrounds[4]->Position();
}

void BGManager::Update() {
  if (isStop || !player) return;
  const engine::Vec3 p = player->transform()->position();
  const float half = BgHeight * 0.5f;
  int found = 0;
  engine::Vec3 under{0};
  for (BackGround* tile : openBackGrounds) {
    engine::Vec3 t = tile->Position();
    // Strict on both axes: a player exactly on a shared edge is under neither tile, so found stays
    // 0 and the last centre holds.
    if (std::fabs(t.x - p.x) < half && std::fabs(t.y - p.y) < half) {
      ++found;
      under = t;
    }
  }
  if (found == 1) CurrentShowBGPosition = under;
  onCurrentShowBGChanged();
  Sort();
}

void BGManager::onCurrentShowBGChanged() {
  BackGround* current = nullptr;
  for (BackGround* tile : openBackGrounds)
    if (SamePoint(tile->Position(), CurrentShowBGPosition)) {
      current = tile;
      break;
    }
  // Index 4 is the middle, so in frames without a crossing nothing moves.
  if (!current || current->index == 4) return;
  // Every tile is recorded before the first one moves: the mirrored positions are computed from
  // oldPosition, and live positions would mix moved and unmoved tiles.
  for (BackGround* tile : openBackGrounds) {
    tile->oldIndex = tile->index;
    tile->oldPosition = tile->Position();
  }
  ExchangeBGPosition(current->oldIndex);
}

void BGManager::ExchangeBGPosition(int index) {
  if (index < 0 || index > 8 || index == 4) return;
  const int count = int(openBackGrounds.size());
  for (const TileMove& m : kRecentring[size_t(index)]) {
    if (m.old >= count) continue;
    if (m.from < 0) {
      ChangeBGPosition(m.old, m.to, Symmetry::NULL_, openBackGrounds[size_t(m.old)]->oldPosition, engine::Vec3(0));
    } else if (m.from < count && m.through < count) {
      ChangeBGPosition(m.old, m.to, Symmetry::POINT, openBackGrounds[size_t(m.from)]->oldPosition,
                       openBackGrounds[size_t(m.through)]->oldPosition);
    }
  }
}

void BGManager::ChangeBGPosition(int oldindex, int newindex, Symmetry symmetry, engine::Vec3 initPoint,
                                 engine::Vec3 symmetryPoint) {
  if (oldindex < 0 || oldindex >= int(openBackGrounds.size())) return;
  BackGround* tile = openBackGrounds[size_t(oldindex)];
  tile->index = newindex;
  tile->SetPosition(Helper::SymmetryPoint(initPoint, symmetryPoint, symmetry));
}

// Puts list place and grid index back in step by swapping pointers; no tile moves on screen. For
// nine tiles this is 36 comparisons a call.
void BGManager::Sort() {
  for (size_t i = 0; i < openBackGrounds.size(); ++i)
    for (size_t j = i + 1; j < openBackGrounds.size(); ++j)
      if (openBackGrounds[j]->index < openBackGrounds[i]->index) std::swap(openBackGrounds[i], openBackGrounds[j]);
}

}  // namespace game
