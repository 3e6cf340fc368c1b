/*
 * Drives the HUD from two sides: bus events push coin, life and level changes into the widgets,
 * while a coroutine rewrites the goal line every frame from LevelManager. At each run start Init
 * fills the level card and starts its timeout; a tap or the timeout then reaches onClickLevel,
 * which starts play through GameManager. The card timer and the gauge drain belong to the run and
 * end with it, whereas the goal line's coroutine belongs to the HUD and is started once.
 */
#include "game/ui/ui_main.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/i18n/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/base_event_msg.h"
#include "game/core/event_manger.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"
#include "game/flow/run_scope.h"
#include "game/flow/sound_manager.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_start.h"
#include "game/ui/ui_text.h"

namespace game {
namespace {

constexpr float kCardSeconds = 2;
constexpr float kTutorialCoins = 8;  // the tutorial run's coin counter starts one short of a gun

// Pairs an event with a function that builds its handler for a given HUD. Initialize and the
// destructor walk the same table, so a row added here is both registered and removed.
struct Listener {
  GameEventType type;
  EventHandler (*bind)(UIMain*);
};
// Makes one plain function per method, which lets the constexpr table hold methods as ordinary
// function pointers.
template <auto Method>
EventHandler BindTo(UIMain* self) {
  return EventHandler::Bind<Method>(self);
}
constexpr Listener kListeners[] = {
    {GameEventType::UIMain_Coin, &BindTo<&UIMain::ListerGetCoin>},
    {GameEventType::UIMain_Life, &BindTo<&UIMain::ListerLifeChange>},
    {GameEventType::UIMain_Level, &BindTo<&UIMain::ListerLevelChange>},
    {GameEventType::UIMain_CoinNum, &BindTo<&UIMain::ListerCoinNumChange>},
};

// Falls back to 9 without a GameManager. The result can be 0, so callers test it before dividing.
int32_t CoinsPerGun() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->largenCondition : 9;
}

}  // namespace

UIMain::~UIMain() {
  // The bus outlives the scene: handlers bound to a dead HUD go with it.
  if (listening_)
    for (const Listener& l : kListeners) EventManger::Instance().UnRegisterEvent(l.type, l.bind(this));
}

void UIMain::Initialize() {
  UIBase::Initialize();
  LevelTxt->text.reserve(128);  // the level card, rebuilt at every run start
  // Home ends the run as the pause panel's exit does: nothing of it plays on out of sight.
  BackButton->onClick.AddListener([] {
    GameManager::Instance()->LeaveRun();
    UIManager::Instance()->Show<UIStart>(false);
  });
  PauseButton->onClick.AddListener([] {
    GameManager::Instance()->Pause();
    SoundManager::Instance()->StopPlay();
  });
  // The timer is stopped by the name Init gave it, so the two strings must stay the same.
  LevelButton->onClick.AddListener([this] {
    GameManager::Instance()->run().StopCoroutine("CancelTarget");
    LevelButton->gameObject()->SetActive(false);
    onClickLevel();
  });
  for (const Listener& l : kListeners) EventManger::Instance().RegisterEvent(l.type, l.bind(this));
  listening_ = true;
  Slider->SetValue(0);
}

void UIMain::Show(const EventParams&) { gameObject()->SetActive(true); }

void UIMain::Close() { gameObject()->SetActive(false); }

// With 9 coins per gun the tutorial gauge starts at 8/9, about 0.89; in other runs, or when perGun
// is 0, it starts empty. Raising cardUp_ is what lets onClickLevel begin play once for this run.
void UIMain::Init() {
  LevelManager* tracker = LevelManager::Instance();
  GameManager* gm = GameManager::Instance();
  LevelButton->gameObject()->SetActive(true);
  leveltypeCount = tracker->LevelTypeCount;
  level = tracker->Level;
  int32_t perGun = CoinsPerGun();
  Slider->SetValue(gm->islead && perGun != 0 ? kTutorialCoins / float(perGun) : 0);
  Level->text.clear();
  AppendNumber(Level->text, tracker->Level);
  CoinNum->text.clear();
  AppendNumber(CoinNum->text, gm->CoinCount());

  LevelType type = tracker->LevelType;
  std::string& card = LevelTxt->text;
  card.clear();
  card.append(engine::Localization::Text("Level"));
  AppendNumber(card, tracker->Level);
  card.append(engine::Localization::Text("Level_CHN"));
  card.append("\n");
  card.append(getLevelTarget(type));
  card.append(" ");
  AppendNumber(card, int(tracker->Target(type)));
  card.append(getlast(type));
  cardUp_ = true;
  // The run's own timer: leaving the run cancels it, so it never begins play behind the start screen.
  gm->run().Run(CancelTarget(), "CancelTarget");
}

// With cardUp_ down, a late call of onClickLevel returns without starting play.
void UIMain::OnRunEnded() {
  cardUp_ = false;
  LevelButton->gameObject()->SetActive(false);
}

void UIMain::onClickLevel() {
  // Once per run start, and not into play already running: the card and its timeout both end
  // here, and a second start of play would start every spawner a second time.
  if (!cardUp_) return;
  cardUp_ = false;
  GameManager* gm = GameManager::Instance();
  if (!gm->isStart) gm->UIMain_Click();
}

std::string_view UIMain::getLevelTarget(LevelType type) const {
  switch (type) {
    case LevelType::CollectCoin:
      return engine::Localization::Text("Level_CollectCoin");
    case LevelType::SurviveTime:
      return engine::Localization::Text("Level_SurviveTime");
    case LevelType::DestoryCar:
      return engine::Localization::Text("Level_DestoryCar");
    case LevelType::DestoryCarTenMin:
      return engine::Localization::Text("Level_DestoryCarTenMin");
    case LevelType::SpeedupTime:
      return engine::Localization::Text("Level_SpeedupTime");
    default:
      return {};
  }
}

std::string_view UIMain::getlast(LevelType type) const {
  return type == LevelType::SurviveTime || type == LevelType::SpeedupTime ? "s" : "";
}

// The gauge shows the place within the current streak: with 9 per gun, 4 coins give 4/9 and 13
// give 4/9 again. At 9 or 18 the remainder is 0, which is shown as full and starts the drain over
// the duration in Params[1].
void UIMain::ListerGetCoin(const BaseEventMsg& Msg) {
  int32_t count = Msg.Params[0].Get<int32_t>();
  float duration = Msg.Params[1].Get<float>();
  int32_t perGun = CoinsPerGun();
  if (perGun == 0) return;  // no gun streak to show
  int32_t r = count % perGun;
  Slider->SetValue(r == 0 ? 1.f : float(r) / float(perGun));
  // The drain is the run's: a new run starts its gauge afresh.
  if (std::abs(Slider->value() - 1.f) < 1e-6f) GameManager::Instance()->run().Run(SetSlider(duration), "SetSlider");
}

// Each frame takes dt/time off, so a full gauge empties in about time seconds at any frame rate:
// over 4 s, a 0.02 s frame takes 0.005. It subtracts from the current value, so a coin that moves
// the gauge midway is drained from its new position.
engine::Routine UIMain::SetSlider(float time) {
  float elapsed = 0;
  while (elapsed <= time) {
    float dt = engine::Time::deltaTime();
    elapsed += dt;
    Slider->SetValue(Slider->value() - dt / time);
    co_await wait;
  }
}

void UIMain::ListerLifeChange(const BaseEventMsg& Msg) {
  int32_t n = Msg.Params[0].Get<int32_t>();
  LifeImage->gameObject()->SetActive(n > 0);
  LifeTxt->gameObject()->SetActive(n > 0);
  LifeTxt->text.clear();
  AppendNumber(LifeTxt->text, n);
}

void UIMain::ListerCoinNumChange(const BaseEventMsg&) {
  CoinNum->text.clear();
  AppendNumber(CoinNum->text, GameManager::Instance()->CoinCount());
}

// Shows the new goal at 0 at once. The coroutine never ends and reads leveltype afresh each frame,
// so later level changes only update the fields; starting it again would add a second writer of
// the same line.
void UIMain::ListerLevelChange(const BaseEventMsg&) {
  LevelManager* tracker = LevelManager::Instance();
  level = tracker->Level;
  leveltype = tracker->LevelType;
  leveltypeCount = tracker->LevelTypeCount;
  std::string& line = PassLevel->text;
  line.clear();
  line.append(getLevelTarget(leveltype));
  line.append(" 0/");
  AppendNumber(line, int(tracker->Target(leveltype)));
  if (!progressStarted_) {
    progressStarted_ = true;
    progress_ = StartCoroutine(SetPassLevelNum(), "SetPassLevelNum");
  }
}

void UIMain::WriteProgress() {
  LevelManager* tracker = LevelManager::Instance();
  int num = int(tracker->Target(leveltype));
  std::string& line = PassLevel->text;
  line.clear();
  line.append(getLevelTarget(leveltype));
  line.append(" ");
  // Generic because the survival goal passes a float and the others an int.
  auto fraction = [&](auto progress) {
    AppendNumber(line, progress);
    line.append("/");
    AppendNumber(line, num);
  };
  switch (leveltype) {
    case LevelType::CollectCoin:
      fraction(int(tracker->CoinCount()));
      break;
    // Counts down: with a target of 30 and SurviveTime() at 12 the line shows 18 of 30. The min
    // keeps a negative SurviveTime() from showing more than the target.
    case LevelType::SurviveTime:
      fraction(std::min(float(num) - tracker->SurviveTime(), float(num)));
      break;
    case LevelType::DestoryCar:
      fraction(int(tracker->DestoryCarCount()));
      break;
    case LevelType::DestoryCarTenMin:
      fraction(int(tracker->DestoryTenmin()));
      break;
    case LevelType::SpeedupTime:
      fraction(int(tracker->SpeedupTime()));
      break;
    default:
      break;
  }
}

engine::Routine UIMain::SetPassLevelNum() {
  for (;;) {
    WriteProgress();
    co_await wait;
  }
}

// Takes the same way out as a tap, so cardUp_ decides which of the two begins play.
engine::Routine UIMain::CancelTarget() {
  co_await engine::WaitForSeconds(kCardSeconds);
  LevelButton->gameObject()->SetActive(false);
  onClickLevel();
}

}  // namespace game
