/*
 * Runs the title screen from its showing to the start of a run. Initialize wires the buttons and
 * toggles; each Show then resets what an earlier visit left behind, such as the car's position and
 * the disabled start button. The sound and vibration toggles are the working copy of the saved
 * record: a change is applied first, then both states are written together. Loading goes the other
 * way and holds back that writing with loadingSettings_. The car picture comes from the save on
 * showing and from the UIStart_CarId event in between.
 */
#include "game/ui/ui_start.h"

#include <optional>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/scene_object.h"
#include "engine/i18n/localization.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/core/base_event_msg.h"
#include "game/core/event_manger.h"
#include "game/core/game_const.h"
#include "game/core/helper.h"
#include "game/core/local_save.h"
#include "game/core/save_car_id.h"
#include "game/core/save_sound_and_music.h"
#include "game/flow/game_manager.h"
#include "game/flow/player_settings.h"
#include "game/flow/sound_manager.h"
#include "game/ui/skin_catalogue.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_rank.h"
#include "game/ui/ui_shop.h"
#include "game/ui/ui_settings.h"
#include "game/ui/ui_speed.h"
#include "game/ui/ui_text.h"

namespace game {
namespace {

// The step grows before it is used, so the first move is 5.25 units and the second 5.5125; from 0
// the car passes 4000 on the 76th frame.
constexpr float kFirstStep = 5;       // canvas units
constexpr float kStepGrowth = 1.05f;  // each frame moves 5 % farther
constexpr float kFlownOff = 4000;     // canvas units above the start

void ShowCar(engine::Image* picture, int carId) {
  PicturePathRoom room;
  picture->SetSprite(engine::Assets::Load<engine::Sprite>(ShopPicturePath(SkinID(carId), room)));
}

engine::RectTransform* RectOf(engine::Component* c) { return c->GetComponent<engine::RectTransform>(); }

}  // namespace

UIStart::~UIStart() {
  // listening_ is set only after registering, so a screen destroyed before Initialize removes
  // nothing; after it, the event manager must not keep a handler bound to a dead object.
  if (listening_)
    EventManger::Instance().UnRegisterEvent(GameEventType::UIStart_CarId,
                                            EventHandler::Bind<&UIStart::HandleCarId>(this));
}

void UIStart::Initialize() {
  UIBase::Initialize();
  EventManger::Instance().RegisterEvent(GameEventType::UIStart_CarId, EventHandler::Bind<&UIStart::HandleCarId>(this));
  listening_ = true;
  StartButton->onClick.AddListener([this] { onClickStart(); });
  SupportButton->onClick.AddListener([] {
    if (Helper* helper = Helper::Instance()) helper->Evaluate();
  });
  SettingButton->onClick.AddListener([this] { onClickSetting(); });
  ShopButton->onClick.AddListener([this] {
    // isTip_ is read at the click, so the shop gets the mode of the latest Show.
    UIManager::Instance()->Show<UIShop>(true, {EventParam(isTip_)});
    UIManager::Instance()->Close(UIStart::kPanelKey);
  });
  Test->onClick.AddListener([] { UIManager::Instance()->Show<UISpeed>(true); });
  Sound->onValueChanged.AddListener([this](bool on) { OnSound(on); });
  Shake->onValueChanged.AddListener([this](bool on) { OnShake(on); });
  RankBuuton->onClick.AddListener([] {
    UIManager::Instance()->Show<UIRank>(true);
    UIManager::Instance()->Close(UIStart::kPanelKey);
  });
  More->onClick.AddListener([] { UIManager::Instance()->Show<UISettings>(true); });
}

void UIStart::OnSound(bool on) {
  ApplySound(on);
  Save();
}

void UIStart::OnShake(bool on) {
  ApplyShake(on);
  Save();
}

void UIStart::ApplySound(bool on) {
  SoundManager::Instance()->SetSoundLv(on ? 1.f : 0.f);
  SoundManager::Instance()->SetMusicLv(on ? 0.6f : 0.f);
}

void UIStart::ApplyShake(bool on) {
  if (Helper* helper = Helper::Instance()) helper->isShake = on;
}

void UIStart::Show(const EventParams& args) {
  // No arguments mean an ordinary visit; the size test must come before args[0] is read.
  isTip_ = args.size() > 0 && args[0].Get<bool>();
  gameObject()->SetActive(true);
  Sound->gameObject()->SetActive(false);
  Shake->gameObject()->SetActive(false);
  More->gameObject()->SetActive(false);
  figure->SetActive(isTip_);
  FigurePanl->SetActive(isTip_);
  coming->SetText(engine::Localization::Text("coimg"));
  coming->color = {1, 1, 1, 0};
  // CarMove leaves the car above the screen; without this reset the next flight would end before
  // its first step.
  if (engine::RectTransform* car = RectOf(PlayerCar)) car->anchoredPosition = engine::Vec2(0);
  LoadSettings();
  StartButton->SetEnabled(true);
  SetPlayerSkin();
}

void UIStart::LoadSettings() {
  std::optional<SaveSoundAndMusic> saved = LocalSave::Get<SaveSoundAndMusic>(GameConst::FileName_SoundManager);
  // Setting a toggle tells its action when the state changes: the saved settings apply here. A
  // toggle that already shows the saved state tells nothing, yet the setting must still hold (a
  // saved "off" with the toggle off would leave the sound at the players' own loudness).
  bool shake = saved ? saved->Shake : true, sound = saved ? saved->Sound : true;
  // Nor is a half-set pair written back: setting the first toggle would save it beside the other's
  // stale state, and a crash before the second could keep that mix.
  bool shakeWas = Shake->isOn(), soundWas = Sound->isOn();
  loadingSettings_ = true;
  Shake->SetIsOn(shake);
  if (shakeWas == shake) ApplyShake(shake);
  Sound->SetIsOn(sound);
  if (soundWas == sound) ApplySound(sound);
  loadingSettings_ = false;
  // Must follow the clearing of loadingSettings_, since Save returns early while it is set.
  if (!saved) Save();  // a first launch keeps its defaults, whole
  PlayerSettings::Apply(PlayerSettings::Load(), *gameObject()->scene());
}

void UIStart::Close() { gameObject()->SetActive(false); }

// The message must carry a SkinID as its first parameter.
void UIStart::HandleCarId(const BaseEventMsg& Msg) { ShowCar(PlayerCar, int(Msg.Params[0].Get<SkinID>())); }

void UIStart::SetPlayerSkin() {
  std::optional<SaveCarID> saved = LocalSave::Get<SaveCarID>(GameConst::FileName_CarId);
  ShowCar(PlayerCar, saved ? saved->CarID : 0);
}

void UIStart::onClickSetting() {
  engine::SceneObject* sound = Sound->gameObject();
  engine::SceneObject* shake = Shake->gameObject();
  sound->SetActive(!sound->activeSelf());
  shake->SetActive(!shake->activeSelf());
  // Read after the flip above, so More is switched on exactly when the sound toggle is.
  More->gameObject()->SetActive(sound->activeSelf());
  LoadSettings();
}

void UIStart::Save() {
  if (loadingSettings_) return;
  LocalSave::Write(GameConst::FileName_SoundManager, SaveSoundAndMusic{.Sound = Sound->isOn(), .Shake = Shake->isOn()});
}

void UIStart::onClickStart() {
  // Keeps a second press from starting another CarMove; the next Show enables the button again.
  StartButton->SetEnabled(false);
  StartCoroutine(CarMove(), "CarMove");
}

// Moves the car once a frame, so the flight's length counts frames, not seconds. With no rect
// transform on the picture the loop is skipped and the run starts at once.
engine::Routine UIStart::CarMove() {
  float step = kFirstStep;
  engine::RectTransform* car = RectOf(PlayerCar);
  while (car && car->anchoredPosition.y <= kFlownOff) {
    step *= kStepGrowth;
    car->anchoredPosition.y += step;
    co_await wait;
  }
  UIManager::Instance()->Close(UIStart::kPanelKey);
  GameManager::Instance()->StartGame();
}

}  // namespace game
