#include "game/player/lose_expression.h"

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "game/core/game_const.h"
#include "game/core/game_timer.h"
#include "game/core/pool_mgr.h"

namespace game {

void LoseExpression::ShowExpression(engine::Sprite* exp, engine::Vec3 pos) {
  engine::SceneObject* face =
      PoolMgr::Instance()->GetObjectFromPool(GameConst::LoseExpression_PoolName, pos, engine::Identity());
  if (!face) return;  // the pool is fixed and empty; it has logged that
  face->GetComponent<LoseExpression>()->SetExpression(exp);
}

void LoseExpression::SetExpression(engine::Sprite* exp) { expression_Image->SetSprite(exp); }

void LoseExpression::DestoryExpression() { PoolMgr::Instance()->ReturnObjectToPool(gameObject()); }

void LoseExpression::OnEnable() {
  timer_ = GameTimer::AddTimer(gameObject(), duration, [this] { DestoryExpression(); })->handle();
}

// The pool switches a fresh copy off at once; its countdown must not linger as a dead component.
void LoseExpression::OnDisable() {
  if (GameTimer* countdown = timer_.get()) countdown->RemoveTimer();
}

}  // namespace game
