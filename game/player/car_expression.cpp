/*
 * Shows short-lived faces in reaction to bus events. Liquor and enemy deaths load a random picture
 * from the saved skin's folder, light the bubble over the car and start a countdown that hides it,
 * while a game over hands its picture and the car's position to LoseExpression instead. The
 * handlers stay registered from Start until destruction, even while the car is switched off;
 * countdowns are dropped on each switch-off.
 */
#include "game/player/car_expression.h"

#include <charconv>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "game/core/event_manger.h"
#include "game/core/game_timer.h"
#include "game/core/resource_mgr.h"
#include "game/flow/game_manager.h"
#include "game/player/lose_expression.h"

namespace game {
namespace {

EventHandler LiquorHandler(CarExpression* e) { return EventHandler::Bind<&CarExpression::Liquor>(e); }
EventHandler LoseHandler(CarExpression* e) { return EventHandler::Bind<&CarExpression::Lose>(e); }
EventHandler EnemyDeathHandler(CarExpression* e) { return EventHandler::Bind<&CarExpression::EnemyDeath>(e); }

}  // namespace

CarExpression::~CarExpression() {
  // A car destroyed before Start ran has registered nothing.
  if (!registered_) return;
  auto& bus = EventManger::Instance();
  bus.UnRegisterEvent(GameEventType::Game_GetLiquor, LiquorHandler(this));
  bus.UnRegisterEvent(GameEventType::Game_GameOver, LoseHandler(this));
  bus.UnRegisterEvent(GameEventType::Enemy_Death, EnemyDeathHandler(this));
}

void CarExpression::Start() {
  auto& bus = EventManger::Instance();
  bus.RegisterEvent(GameEventType::Game_GetLiquor, LiquorHandler(this));
  bus.RegisterEvent(GameEventType::Game_GameOver, LoseHandler(this));
  bus.RegisterEvent(GameEventType::Enemy_Death, EnemyDeathHandler(this));
  registered_ = true;
  rootTF = transform()->root();
}

// The bubble starts hidden at each switch-on, so a face cut short by the last switch-off does not
// reappear.
void CarExpression::OnEnable() { ExpressionActive(false); }

// The negated root angles cancel the car's turn: at z = 30 the face gets a local z of -30 and
// stays level.
void CarExpression::Update() { expression_Image->transform()->SetLocalRotation(engine::Euler(-rootTF->eulerAngles())); }

void CarExpression::OnDisable() {
  // A countdown left running could hide a face shown after the car is switched on again. Fired
  // ones give null from get() and are just cleared.
  for (GameTimer::Handle& hide : hides_) {
    if (GameTimer* countdown = hide.get()) countdown->RemoveTimer();
    hide = {};
  }
  timer = {};
}

ResourceDir CarExpression::SavedFolder() const {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->GetExpression() : ResourceDir::Image_Expression_Exp0;
}

void CarExpression::Liquor(const BaseEventMsg&) { ShowExpression(SavedFolder(), ResourcePrefix::Exp_Drunk); }

void CarExpression::EnemyDeath(const BaseEventMsg&) {
  // The handler can be called while the car is off, hence the first test; the second keeps a drunk
  // face from being replaced.
  if (gameObject()->activeInHierarchy() && !expressionCanvas->activeSelf())
    ShowExpression(SavedFolder(), ResourcePrefix::Exp_Victory);
}

void CarExpression::Lose(const BaseEventMsg&) {
  LoseExpression::ShowExpression(LoadExpression(SavedFolder(), ResourcePrefix::Exp_Lose), transform()->position());
}

void CarExpression::ShowExpression(ResourceDir dir, ResourcePrefix prefix) {
  expression_Image->SetSprite(LoadExpression(dir, prefix));
  ExpressionActive(true);
  timer = GameTimer::AddTimer(gameObject(), duration, [this] { ExpressionActive(false); })->handle();
  for (GameTimer::Handle& hide : hides_)
    if (!hide) {
      hide = timer;
      break;
    }
}

engine::Sprite* CarExpression::LoadExpression(ResourceDir expDir, ResourcePrefix prefix) {
  // The prefix value carries the upper bound for the random index in its digits above the last: 32
  // / 10 gives 3.
  int n = int(prefix) / 10;
  int index = engine::Random::Range(0, n);
  // Twelve characters hold any 32-bit int with its sign. to_chars adds no terminator, so the
  // length comes from the end pointer.
  char text[12];
  auto end = std::to_chars(text, text + sizeof text, index).ptr;
  return ResourceMgr::Instance().LoadResource<engine::Sprite>(expDir, prefix,
                                                              std::string_view(text, size_t(end - text)));
}

void CarExpression::ExpressionActive(bool active) {
  if (expressionCanvas) expressionCanvas->SetActive(active);
}

}  // namespace game
