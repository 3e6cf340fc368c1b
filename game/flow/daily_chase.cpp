#include "game/flow/daily_chase.h"

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/core/base_event_msg.h"
#include "game/core/event_manger.h"
#include "game/core/game_const.h"
#include "game/flow/daily_session.h"

namespace game {
namespace {

template <auto Method>
EventHandler Bind(DailyChase* self) {
  return EventHandler::Bind<Method>(self);
}

}  // namespace

DailyChase::~DailyChase() {
  if (!listening_) return;
  EventManger& bus = EventManger::Instance();
  bus.UnRegisterEvent(GameEventType::UIMain_Level, Bind<&DailyChase::OnRunStart>(this));
  bus.UnRegisterEvent(GameEventType::Game_GameOver, Bind<&DailyChase::OnGameOver>(this));
  bus.UnRegisterEvent(GameEventType::Game_GetCoin, Bind<&DailyChase::OnCoin>(this));
}

void DailyChase::Awake() {
  EventManger& bus = EventManger::Instance();
  bus.RegisterEvent(GameEventType::UIMain_Level, Bind<&DailyChase::OnRunStart>(this));
  bus.RegisterEvent(GameEventType::Game_GameOver, Bind<&DailyChase::OnGameOver>(this));
  bus.RegisterEvent(GameEventType::Game_GetCoin, Bind<&DailyChase::OnCoin>(this));
  listening_ = true;
}

void DailyChase::Update() {
  if (over_ || startedAt_ < 0) return;
  score_.seconds = engine::Time::time() - startedAt_;
  if (score_.seconds >= kCapSeconds) End();
}

void DailyChase::OnRunStart(const BaseEventMsg&) {
  if (startedAt_ < 0) startedAt_ = engine::Time::time();
}

void DailyChase::OnGameOver(const BaseEventMsg&) {
  if (startedAt_ >= 0) score_.seconds = engine::Time::time() - startedAt_;
  End();
}

void DailyChase::OnCoin(const BaseEventMsg&) {
  if (!over_ && startedAt_ >= 0) ++score_.coins;
}

void DailyChase::End() {
  if (over_) return;
  over_ = true;
  DailySession::Instance().Over(score_);
}

std::string DailyChase::ScoreField() const {
  char text[96];
  std::snprintf(text, sizeof text, "\"daily_score\":{\"seconds\":%.1f,\"coins\":%d}", score_.seconds, score_.coins);
  return text;
}

std::vector<engine::SavedFile> DailyChase::StartSaves() {
  return {
      {std::string(GameConst::FileName_Lead), "{\"islead\":false}\n"},
      {std::string(GameConst::FileName_LocalLevel),
       "{\"level\":" + std::to_string(kStartLevel) + ",\"levelType\":0,\"nextType\":1}\n"},
      {std::string(GameConst::FileName_CarId), "{\"CarID\":0}\n"},
  };
}

DailyChase* DailyChase::Active() {
  engine::Scene* scene = engine::Engine::Instance().activeScene();
  return scene ? scene->FindObjectOfType<DailyChase>() : nullptr;
}

}  // namespace game
