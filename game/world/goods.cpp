#include "game/world/goods.h"

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/flow/game_manager.h"

namespace game {

void Goods::Update() {
  if (Type != GoodsType::COIN) return;
  GameManager* gm = GameManager::Instance();
  if (!gm->CheckGameStart() || !gm->player) return;
  engine::Vec3 target = gm->player->transform()->position();
  engine::Vec3 p = transform()->position();
  if (glm::distance(target, p) >= 0.4f) return;
  // A fresh velocity every frame: the coin closes the same share of the gap each frame.
  float vx = 0, vy = 0;
  p.x = engine::SmoothDamp(p.x, target.x, vx, 0.05f, engine::Time::deltaTime());
  p.y = engine::SmoothDamp(p.y, target.y, vy, 0.05f, engine::Time::deltaTime());
  transform()->SetPosition(p);
}

}  // namespace game
