#include "game/world/enemy_expression.h"

#include <string_view>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "game/core/resource_mgr.h"
#include "game/core/resource_prefix.h"
#include "game/flow/game_manager.h"

namespace game {

void EnemyExpression::Start() {
  ExpressionActive(false);
  rootTF = transform()->root()->gameObject();
}

void EnemyExpression::OnEnable() {
  player = GameManager::Instance()->player;
  if (engine::Random::Range(0, 2) == 0) expressionCoroutine = StartCoroutine(ShowExpression(), "ShowExpression");
}

void EnemyExpression::OnDisable() {
  if (expressionCoroutine) StopCoroutine(expressionCoroutine);
  expressionCoroutine = {};
  if (GameTimer* t = timer.get()) t->RemoveTimer();
  timer = {};
  // A bubble still up when the car goes back to its pool would greet its next placement.
  ExpressionActive(false);
}

void EnemyExpression::Update() {
  // Only a face on show needs to stay upright; a hidden one is set upright as it appears.
  if (expressionCanvas && expressionCanvas->activeSelf()) KeepUpright();
}

void EnemyExpression::KeepUpright() {
  if (!expression_Image || !rootTF) return;
  expression_Image->transform()->SetLocalRotation(engine::Euler(-rootTF->transform()->eulerAngles()));
}

void EnemyExpression::ExpressionActive(bool active) {
  if (expressionCanvas) expressionCanvas->SetActive(active);
}

bool EnemyExpression::NearPlayer() const {
  if (!player) return false;
  engine::Vec3 car = (rootTF ? rootTF->transform() : transform()->root())->position();
  return glm::length(car - player->transform()->position()) < distance;
}

engine::Routine EnemyExpression::ShowExpression() {
  // The pool switches a car on before it places it: looking now would measure from where the car
  // was last handed back, often right by the player.
  co_await engine::NextFrame{};
  // Then once a frame, as the scheduler's check: no resume of this routine until the car is near.
  if (!NearPlayer()) co_await engine::WaitUntil([this] { return NearPlayer(); });
  const int count = int(ResourcePrefix::Exp_Enemy) / 10;
  const char digit = char('0' + engine::Random::Range(0, count - 1));
  engine::Sprite* face = ResourceMgr::Instance().LoadResource<engine::Sprite>(
      GameManager::Instance()->GetExpression(), ResourcePrefix::Exp_Enemy, std::string_view(&digit, 1));
  if (expression_Image) expression_Image->SetSprite(face);
  KeepUpright();
  ExpressionActive(true);
  if (GameTimer* t = GameTimer::AddTimer(gameObject(), duration, [this] { ExpressionActive(false); }))
    timer = t->handle();
}

}  // namespace game
