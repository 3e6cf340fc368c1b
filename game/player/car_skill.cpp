/*
 * Applies the saved car skin at the start of play. The id selects a picture and a set of values,
 * which are stored in fields, broadcast in one message and then read by two per-frame routines.
 * SetSkill therefore has to run before both the broadcast and the routines. The routines report
 * back only through events, and the automatic bomb uses the same event as a bomb pickup.
 */
#include "game/player/car_skill.h"

#include <array>
#include <string_view>

#include "engine/core/assets.h"
#include "engine/core/time.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/event_manger.h"
#include "game/core/game_const.h"
#include "game/core/local_save.h"
#include "game/core/save_car_id.h"

namespace game {
namespace {

// One path per car skin, so a start of play builds no strings.
constexpr std::array<std::string_view, 16> kCarPictures = {
    "Sprite/UI/ShopUI/Car/Car0",  "Sprite/UI/ShopUI/Car/Car1",  "Sprite/UI/ShopUI/Car/Car2",
    "Sprite/UI/ShopUI/Car/Car3",  "Sprite/UI/ShopUI/Car/Car4",  "Sprite/UI/ShopUI/Car/Car5",
    "Sprite/UI/ShopUI/Car/Car6",  "Sprite/UI/ShopUI/Car/Car7",  "Sprite/UI/ShopUI/Car/Car8",
    "Sprite/UI/ShopUI/Car/Car9",  "Sprite/UI/ShopUI/Car/Car10", "Sprite/UI/ShopUI/Car/Car11",
    "Sprite/UI/ShopUI/Car/Car12", "Sprite/UI/ShopUI/Car/Car13", "Sprite/UI/ShopUI/Car/Car14",
    "Sprite/UI/ShopUI/Car/Car15",
};

void Send(GameEventType type, EventParams params) {
  BaseEventMsg msg;
  msg.MsgType = type;
  msg.Params = params;
  EventManger::Instance().SendEvent(type, msg);
}

}  // namespace

void CarSkill::Initialize() {
  // SetSkill reads the base values through this optional, so it must be filled before that call.
  if (!skillParameter) skillParameter.emplace();
  int carid = 0;
  if (auto saved = LocalSave::Get<SaveCarID>(GameConst::FileName_CarId)) carid = saved->CarID;
  // An id above 15 stops here, before the picture, the values and the message. With no save the id
  // stays 0.
  if (carid > 15) return;
  CarId = SkinID(carid);
  if (skin) skin->SetSprite(SetSkin(carid));
  SetSkill();
  SendSkillAll();
  // A second start while still switched on must not leave two bombs ticking.
  StopCoroutine("ChangeLifeCount");
  StopCoroutine("TriggerBoom");
  StartCoroutine(ChangeLifeCount(), "ChangeLifeCount");
  StartCoroutine(TriggerBoom(), "TriggerBoom");
}

engine::Sprite* CarSkill::SetSkin(int carid) {
  // A negative id (a hand-edited save) names no picture.
  if (carid < 0) return nullptr;
  return engine::Assets::Load<engine::Sprite>(kCarPictures[carid < 16 ? carid : 0]);
}

// Every value is reloaded from the base first, so repeated starts do not add up: Car6 gets base +
// 3 seconds each time, not base + 6 on the second start.
void CarSkill::SetSkill() {
  largenDuration = skillParameter->largenDuration;
  largenCondition = skillParameter->largenCondition;
  SpeendRate = skillParameter->SpeendRate;
  lifeCount = skillParameter->lifeCount;
  lifeTime = skillParameter->lifeTime;
  duration = 0;
  switch (CarId) {
    case SkinID::Car1:
      lifeCount = 2, lifeTime = 20;
      break;
    case SkinID::Car2:
      lifeCount = 2, lifeTime = 25;
      break;
    case SkinID::Car3:
      lifeCount = 2, lifeTime = 30;
      break;
    case SkinID::Car4:
      largenDuration += 1;
      break;
    case SkinID::Car5:
      largenDuration += 2;
      break;
    case SkinID::Car6:
      largenDuration += 3;
      break;
    case SkinID::Car7:
      largenCondition = 8;
      break;
    case SkinID::Car8:
      largenCondition = 7;
      break;
    case SkinID::Car9:
      largenCondition = 6;
      break;
    case SkinID::Car10:
      duration = 60;
      break;
    case SkinID::Car11:
      duration = 45;
      break;
    case SkinID::Car12:
      duration = 30;
      break;
    case SkinID::Car13:
      SpeendRate = 105;
      break;
    case SkinID::Car14:
      SpeendRate = 107;
      break;
    case SkinID::Car15:
      // 100000 fails the lifeTime < 100 test in ChangeLifeCount, so that routine ends at once and
      // the second life stays.
      lifeCount = 2, lifeTime = 100000;
      break;
    default:
      break;
  }
}

void CarSkill::SendSkillAll() {
  // Receivers read the parameters by position and type, so the order and the int32_t casts are
  // part of the message.
  Send(GameEventType::Skill_All, {largenDuration, int32_t(largenCondition), int32_t(SpeendRate), int32_t(lifeCount)});
}

void CarSkill::SendSkillLifeCount() { Send(GameEventType::Skill_LifeChange, {int32_t(lifeCount)}); }

void CarSkill::sendBoom() { Send(GameEventType::Game_GetBoom, {}); }

engine::Routine CarSkill::ChangeLifeCount() {
  float t = 0;
  // For Car1, t passes 20 after about 20 seconds, lifeCount drops from 2 to 1, the change is sent,
  // and the loop ends because 1 is below 2. A skin with fewer than two lives never enters it.
  while (lifeCount >= 2 && lifeTime < 100) {
    if (t > lifeTime) {
      lifeCount -= 1;
      SendSkillLifeCount();
    } else {
      t += engine::Time::deltaTime();
    }
    co_await wait;
  }
}

engine::Routine CarSkill::TriggerBoom() {
  // Without this exit a duration of 0 would set off bombs over and over, since t exceeds 0 after a
  // single frame.
  if (duration == 0) co_return;
  float t = 0;
  while (true) {
    // For Car12 the bomb goes off on the first pass with t above 30, then counting restarts from
    // 0. The loop has no end of its own; Initialize stops the routine by name before starting
    // another.
    if (t > float(duration)) {
      sendBoom();
      t = 0;
    } else {
      t += engine::Time::deltaTime();
    }
    co_await wait;
  }
}

}  // namespace game
