/*
 * Directs the game scene: places the car, starts and ends runs, and turns bus events into coins,
 * abilities, sounds and panels. Awake fills the pools and reads the balance, Start takes the car
 * from its pool and registers the listeners last. StartGame prepares a run and UIMain_Click sets
 * it going; a game over or a passed level stops play until Revive, LeaveRun or another StartGame.
 * Work started on run_ belongs to the run, while coroutines started on the controller itself do
 * not.
 */
#include "game/flow/game_manager.h"

#include <array>
#include <cassert>
#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/i18n/language_selector.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/camera.h"
#include "game/core/coin.h"
#include "game/core/event_manger.h"
#include "game/core/expression.h"
#include "game/core/game_const.h"
#include "game/core/helper.h"
#include "game/core/lead.h"
#include "game/core/local_save.h"
#include "game/core/pool_mgr.h"
#include "game/flow/level_manager.h"
#include "game/flow/run_scope.h"
#include "game/flow/sound_manager.h"
#include "game/player/ability.h"
#include "game/player/camera_control.h"
#include "game/player/car_behavior.h"
#include "game/player/car_health.h"
#include "game/player/car_skill.h"
#include "game/player/car_weapon.h"
#include "game/player/shield_ability.h"
#include "game/player/speedup_ability.h"
#include "game/player/turn_invert_ability.h"
#include "game/services/analytics_mgr.h"
#include "game/services/mopub_loader.h"
#include "game/ui/ui_lead.h"
#include "game/ui/ui_main.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_revive.h"
#include "game/world/bg_manager.h"
#include "game/world/enemy_health.h"
#include "game/world/enemy_refresh.h"
#include "game/world/refresh_manager.h"

namespace game {
namespace {

constexpr float kReviveDelay = 1.5f;  // seconds from the crash to the revive panel
// Compared with GameCount, so the ad is due at a death in run 3, 6, 9 and so on.
constexpr int32_t kInterstitialEveryRuns = 3;
constexpr int32_t kBannerLevel = 10;
constexpr int32_t kTutorialStartCoins = 8;  // one short of a gun: the tutorial's first coin arms the car
constexpr float kPickupSeconds = 5;         // liquor and gasoline
constexpr float kNoTimeLimit = -1;          // the shield lasts until it absorbs a hit
// The first entry is the fallback for a system language not listed.
constexpr std::array<std::string_view, 4> kLanguages = {"English", "ChineseSimplified", "Chinese", "Japanese"};

// The car has left the view once it is this far from the camera: |(-1.7, 3, 0)|.
float LeaveDistance() {
  // The square root of 2.89 + 9, about 3.45 units, worked out on the first call and reused.
  static const float distance = engine::Magnitude(engine::Vec3(-1.7f, 3.f, 0.f));
  return distance;
}

// The level number as decimal text, in BUFFER.
std::string_view LevelText(std::array<char, 12>& buffer, int32_t level) {
  // Twelve characters hold even "-2147483648", so the conversion cannot run out of room. The view
  // has no terminating zero and is valid only while BUFFER lives.
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), level);
  return std::string_view(buffer.data(), size_t(end - buffer.data()));
}

// Null when there is no UI manager, so a caller may not count on getting a panel.
UIBase* ShowPanel(std::string_view key, bool isLast) {
  UIManager* ui = UIManager::Instance();
  return ui ? ui->Show(key, isLast) : nullptr;
}

// The handlers of AddListener, in registration order.
struct Listener {
  GameEventType type;
  // A function rather than a ready handler, because the table is constant and the controller is
  // known only at run time. Registering and unregistering both walk this table, so an entry added
  // here gets both.
  EventHandler (*bind)(GameManager*);
};
template <auto Method>
EventHandler BindTo(GameManager* self) {
  return EventHandler::Bind<Method>(self);
}
constexpr std::array<Listener, 9> kListeners = {{
    {GameEventType::Game_GetCoin, &BindTo<&GameManager::GetCoinMsg>},
    {GameEventType::Game_GetLiquor, &BindTo<&GameManager::GetLiquor>},
    {GameEventType::Game_GetShield, &BindTo<&GameManager::GetShield>},
    {GameEventType::Game_GetGasoline, &BindTo<&GameManager::GetGasoline>},
    {GameEventType::Game_GetBoom, &BindTo<&GameManager::GetBoom>},
    {GameEventType::Skill_All, &BindTo<&GameManager::HandeleSkillAll>},
    {GameEventType::Skill_LifeChange, &BindTo<&GameManager::HandeleSkillLifeChange>},
    {GameEventType::Game_GameOver, &BindTo<&GameManager::HandleGameover>},
    {GameEventType::Level_Pass, &BindTo<&GameManager::HandleLevelPass>},
}};

void Send(GameEventType type, EventParams params = {}) {
  BaseEventMsg msg;
  msg.MsgType = type;
  msg.Params = params;
  EventManger::Instance().SendEvent(type, msg);
}

}  // namespace

GameManager::~GameManager() {
  // The bus outlives scenes; handlers bound to a dead controller must go with it.
  if (listening_)
    for (const Listener& l : kListeners) EventManger::Instance().UnRegisterEvent(l.type, l.bind(this));
}

// ---- Lifecycle ----------------------------------------------------------------------------

void GameManager::Awake() {
  Claim();
  engine::SceneObject* runObject = scene()->CreateObject("Run", gameObject());
  run_ = runObject->AddComponent<RunScope>();
  runObject->SetActive(false);
  // Comes before the balance is read, so a wipe also starts the coins at 0.
  if (isDeleteAll) LocalSave::DeleteAll();
  std::optional<Coin> saved = LocalSave::Get<Coin>(GameConst::FileName_Coin);
  coinCount = saved ? saved->CoinCount : 0;
  // Writes the balance straight back, so a first launch gets a coin file holding 0.
  StartCoroutine(SaveCoin(coinCount), "SaveCoin");
  PoolMgr::Instance()->Init();
  SoundManager::Instance()->Init();
}

void GameManager::Start() {
  engine::Application::SetTargetFrameRate(60);
  // Puts the car into player, which the later steps and the handlers use without a null check.
  Initialize();
  RefreshManager::Instance()->Initialize();
  if (UIManager* ui = UIManager::Instance()) ui->Initialize();
  SoundManager::Instance()->Initialize();
  // Last, so no event reaches a handler before the car, the spawners and the panels are set up.
  AddListener();
}

void GameManager::Initialize() {
  // Needs the pools that Awake has filled; the tag search on the next line then finds the car just
  // taken out.
  PoolMgr::Instance()->GetObjectFromPool(GameConst::Car_PoolName, engine::Vec3(0), engine::Identity());
  player = scene()->FindWithTag(GameConst::player_Tag);
  assert(player && player->GetComponent<CarBehavior>() && "the \"Car\" pool must hold a car tagged Player");
  // The car stays switched off until PlaceCar brings it out for a run.
  car()->SetActived(false);
  setLanguage();
}

void GameManager::setLanguage() {
  std::string system = engine::Application::systemLanguage();
  std::string_view chosen = kLanguages[0];
  // Names must match exactly: "Japanese" is chosen as it is, while "German" leaves English.
  for (std::string_view name : kLanguages)
    if (name == system) chosen = name;
  if (!SetLanguage) SetLanguage = gameObject()->AddComponent<engine::LanguageSelector>();
  SetLanguage->SetLanguage(std::string(chosen));
}

void GameManager::AddListener() {
  for (const Listener& l : kListeners) EventManger::Instance().RegisterEvent(l.type, l.bind(this));
  listening_ = true;
}

void GameManager::StartGame() {
  // Clears what an earlier run left behind before the new one begins.
  EndRun();
  run_->Begin();
  isPause = false;
  std::optional<Lead> lead = LocalSave::Get<Lead>(GameConst::FileName_Lead);
  // No save counts as a first play, so the tutorial runs.
  islead = !lead || lead->islead;
  PlaceCar();
  LevelManager::Instance()->Initialize();
  BGManager::Instance()->Initialize(true);
  SoundManager::Instance()->PlayMusic();
  if (UIManager* ui = UIManager::Instance()) ui->InitMain();
  CurCoin = islead ? kTutorialStartCoins : 0;
  // This event also starts the clock of a DailyChase in the scene.
  SendLevel();
  // Saved as soon as the tutorial run starts, so leaving halfway does not bring it back. The
  // member islead stays true for the rest of this run.
  if (islead) LocalSave::Write(GameConst::FileName_Lead, Lead{.islead = false});
  if (UIRevive* revive = UIRevive::Instance()) revive->isRevived = false;  // a revive is allowed again
  GameCount += 1;
}

// Sets a prepared run moving. The car's skill is initialised before the speed rate is sent, and in
// the tutorial the spawners wait for the overlay.
void GameManager::UIMain_Click() {
  isStart = true;
  if (CarSkill* skill = player->GetComponent<CarSkill>()) skill->Initialize();
  SendSpeedSkill();
  if (!islead)
    RefreshManager::Instance()->StartRefreshAll();
  else
    ShowPanel("UILead", false);  // the overlay starts the spawners once the stick is touched
}

// Goes on with the same run: neither EndRun nor Begin is called, so CurCoin and GameCount keep
// their values, and the background is told by false that this is no fresh start.
void GameManager::Revive() {
  isPause = false;
  isStart = true;
  PlaceCar();
  SoundManager::Instance()->PlayMusic();
  BGManager::Instance()->Initialize(false);
  UIMain_Click();
}

void GameManager::Pause() {
  ShowPanel("UIPause", true);
  isPause = true;
  // Stops game time for the whole engine, not just this scene's run; LeaveRun sets it back to 1.
  engine::Time::SetTimeScale(0);
}

void GameManager::LeaveRun() {
  engine::Time::SetTimeScale(1);
  isPause = false;
  isStart = false;
  // Asked before EndRun, because CarOut needs the run to be live still.
  if (CarOut())
    if (CarHealth* health = player->GetComponent<CarHealth>()) health->DestoryCar(false);
  EndRun();
}

bool GameManager::CarOut() const { return run_->live() && player && player->activeSelf(); }

// StartGame and LeaveRun both come through here, so a panel left from the run is dealt with
// whichever way it ends.
void GameManager::EndRun() {
  run_->End();
  if (UIManager* ui = UIManager::Instance()) {
    if (ui->UIMain) ui->UIMain->OnRunEnded();
    ui->Close(UILead::kPanelKey);
  }
}

// During a run the delay is started on the run's scope, so it belongs to that run; outside one the
// controller carries it.
void GameManager::DelayHandle(float time, Action action) {
  if (run_->live())
    run_->Run(HandleDelay(time, std::move(action)), "HandleDelay");
  else
    StartCoroutine(HandleDelay(time, std::move(action)), "HandleDelay");
}

void GameManager::HandleGameover(const BaseEventMsg& Msg) {
  isStart = false;
  // The sender must put a bool first: true for a crash, which adds the shake, sounds, ads and
  // revive panel to the plain clean-up.
  bool isdeath = Msg.Params[0].Get<bool>();
  RefreshManager* spawners = RefreshManager::Instance();
  // The spawners stop before their objects are taken back, so none is added behind the clean-up.
  spawners->StopCoroutineAll();
  spawners->ReceiveAll();
  BGManager::Instance()->StopDetectorCoroutine();
  SoundManager::Instance()->StopPlay();

  std::array<char, 12> buffer;
  std::string_view level = LevelText(buffer, LevelManager::Instance()->Level);
  if (isdeath) {
    if (Helper* helper = Helper::Instance()) helper->Vibrate();
    if (AnalyticsMgr* analytics = AnalyticsMgr::Instance()) analytics->DeathCount(level);
    if (CameraControl* shake = camera() ? camera()->GetComponent<CameraControl>() : nullptr) shake->Shake();
    SoundManager::Instance()->PlaySoundWithPath(SoundManager::kNoPassLevel);
    MopubLoader* ads = MopubLoader::Instance();
    // Zero is ruled out separately because 0 % 3 is 0 as well. An ad that has not loaded is
    // skipped, not waited for.
    if (GameCount != 0 && GameCount % kInterstitialEveryRuns == 0 && ads && ads->IsInterstitialADLoaded())
      ads->ShowInterstitialAD([](MopubLoader::ADState state) { ReportInterstitialClick(state.IsClicked); });
    DelayHandle(kReviveDelay, [] { ShowPanel("UIRevive", true); });
  }
  // Outside the crash branch, so the banner is requested at this level however the run ended.
  if (LevelManager::Instance()->Level == kBannerLevel)
    if (MopubLoader* ads = MopubLoader::Instance()) ads->RequestBanner();
}

void GameManager::HandleLevelPass(const BaseEventMsg&) {
  CarBehavior* driving = car();
  driving->Init();
  // Doubled after Init, so the factor applies to the speed Init leaves; the car then drives out of
  // view by itself.
  driving->MoveSpeed *= 2;
  SoundManager::Instance()->PlaySoundWithPath(SoundManager::kPassLevel);
  // Watches for the car's exit; the pass panel comes from there, not from this handler.
  run_->Run(CheckCarLeave(), "CheckCarLeave");
  std::array<char, 12> buffer;
  if (AnalyticsMgr* analytics = AnalyticsMgr::Instance())
    analytics->AchievedLevel(LevelText(buffer, LevelManager::Instance()->Level));
}

// Writes COUNT to the coin file without touching coinCount, so the two agree only if the caller
// sees to it.
void GameManager::CoinSave(int32_t count) { StartCoroutine(SaveCoin(count), "SaveCoin"); }

engine::Routine GameManager::CheckCarLeave() {
  co_await engine::WaitUntil([this] {
    engine::Vec3 carAt = player->transform()->position();
    engine::Vec3 cameraAt = camera()->transform()->position();
    // Depth is left out, as the camera keeps its own z. A car 2 across and 2 up is 2.83 away and
    // still in view; 3 across and 2 up is 3.61 and gone.
    return engine::Magnitude(engine::Vec3(carAt.x - cameraAt.x, carAt.y - cameraAt.y, 0)) >= LeaveDistance();
  });
  isStart = false;
  car()->SetActived(false);
  // One level, TipLevel, leads to the skin panel in place of the usual pass panel.
  ShowPanel(LevelManager::Instance()->Level == TipLevel ? "UISkin" : "UIPass", true);
}

engine::Routine GameManager::SaveCoin(int32_t coin) {
  LocalSave::Write(GameConst::FileName_Coin, Coin{.CoinCount = coin});
  co_await engine::WaitForEndOfFrame{};
}

// The action is held by value in the coroutine, so it outlives the call that asked for the delay;
// an empty one is allowed.
engine::Routine GameManager::HandleDelay(float time, Action act) {
  co_await engine::WaitForSeconds(time);
  if (act) act();
}

// Used for new runs and revives alike: the car returns to the origin, at rest and unrotated, with
// the camera over it.
void GameManager::PlaceCar() {
  player->transform()->SetPositionAndRotation(engine::Vec3(0), engine::Identity());
  // A body keeps its velocity while switched off: the car that drove off a passed level would
  // start the next run still rolling.
  if (auto* body = player->GetComponent<engine::Rigidbody2D>()) {
    body->SetVelocity(engine::Vec2(0));
    body->SetAngularVelocity(0);
  }
  engine::Transform* view = camera()->transform();
  // Only x and y are reset; the camera must keep its depth.
  view->SetPosition(engine::Vec3(0, 0, view->position().z));
  car()->SetActived(true);
  car()->Init();
}

CarBehavior* GameManager::car() const { return player->GetComponent<CarBehavior>(); }

// A camera set by hand wins over the engine's main one.
engine::Camera* GameManager::camera() const { return mainCamera ? mainCamera : engine::Camera::main(); }

void GameManager::ReportInterstitialClick(bool clicked) {
  if (!clicked) return;
  if (AnalyticsMgr* analytics = AnalyticsMgr::Instance()) analytics->InterstitialAd();
}

// ---- Balance, skills and messages ---------------------------------------------------------

void GameManager::SetCoinCount(int32_t value) {
  // Every change is saved at once, so there is no separate save step to remember.
  coinCount = value;
  StartCoroutine(SaveCoin(coinCount), "SaveCoin");
}

void GameManager::SetSpeedRate(int32_t value) {
  // An unchanged rate sends nothing; UIMain_Click calls SendSpeedSkill itself for that reason.
  if (value == speedRate) return;
  speedRate = value;
  SendSpeedSkill();
}

void GameManager::SetLifeCount(int32_t value) {
  lifeCount = value;
  SendLifeCount();
}

// The rate is a percentage and listeners get a factor: 120 goes out as 1.2.
void GameManager::SendSpeedSkill() { Send(GameEventType::Skill_Speed, {EventParam(float(speedRate) / 100.f)}); }

void GameManager::SendLifeCount() { Send(GameEventType::Skill_LifeCount, {EventParam(lifeCount)}); }

void GameManager::SendGetCoin() { Send(GameEventType::UIMain_Coin, {EventParam(CurCoin), EventParam(largenDuration)}); }

void GameManager::SendCoinNum() { Send(GameEventType::UIMain_CoinNum); }

void GameManager::SendLevel() { Send(GameEventType::UIMain_Level); }

void GameManager::SendLevelParmter(LevelType type) {
  // Progress goes out only when the current level is of this type, so coins do not count towards
  // other goals.
  if (type == LevelManager::Instance()->LevelType) Send(GameEventType::Level_Params, {EventParam(type)});
}

ResourceDir GameManager::GetExpression() const {
  std::optional<Expression> saved = LocalSave::Get<Expression>(GameConst::FileName_Expression);
  // Without a saved expression, number 0 is used.
  return ResourceDir(saved ? saved->expression : 0);
}

// ---- Pickups ------------------------------------------------------------------------------

void GameManager::GetCoinMsg(const BaseEventMsg&) {
  // A balance at the top of the range stays there rather than wrapping to a negative one.
  SetCoinCount(coinCount == std::numeric_limits<int32_t>::max() ? coinCount : coinCount + 1);
  SendCoinNum();
  SendLevelParmter(LevelType::CollectCoin);
  // An armed car's coins still reach the balance but not CurCoin, so progress to the next gun
  // waits until this one is gone.
  if (!player->GetComponent<CarWeapon>()) {
    CurCoin += 1;
    IsFire();
    SendGetCoin();
  }
  SoundManager::Instance()->PlaySoundWithPath(SoundManager::kGet);
}

// Arms the car at each multiple of largenCondition. With a condition of 9, the tutorial's 8
// starting coins reach 9 on the first pickup, and the next gun comes at 18.
void GameManager::IsFire() {
  // A skin granting guns for no coins at all (0) would divide by zero.
  if (largenCondition > 0 && CurCoin % largenCondition == 0) Ability::AddAbility<CarWeapon>(player, largenDuration);
}

void GameManager::GetLiquor(const BaseEventMsg&) {
  Ability::AddAbility<TurnInvertAbility>(player, kPickupSeconds);
  SoundManager::Instance()->PlaySoundWithPath(SoundManager::kGetLiquor);
}

void GameManager::GetShield(const BaseEventMsg&) {
  // The negative time stands for no limit, unlike the five seconds of the timed pickups.
  Ability::AddAbility<ShieldAbility>(player, kNoTimeLimit);
  SoundManager::Instance()->PlaySoundWithPath(SoundManager::kGet);
}

void GameManager::GetGasoline(const BaseEventMsg&) {
  Ability::AddAbility<SpeedupAbility>(player, kPickupSeconds);
  SoundManager::Instance()->PlaySoundWithPath(SoundManager::kSpeed);
}

void GameManager::GetBoom(const BaseEventMsg&) {
  RefreshManager* spawners = RefreshManager::Instance();
  // The spawner's own list, not a copy: it shrinks as enemies are removed, so the loop takes the
  // front entry each time instead of keeping an index.
  std::vector<engine::SceneObject*>* enemies = spawners->GetRefreshObj<EnemyRefresh>();
  SoundManager::Instance()->PlaySoundWithPath(SoundManager::kBoom);
  if (Helper* helper = Helper::Instance()) helper->Vibrate();
  while (enemies && !enemies->empty()) {
    engine::SceneObject* first = enemies->front();
    if (EnemyHealth* health = first->GetComponent<EnemyHealth>())
      health->DestoryCar(false);  // its Enemy_Death takes it off the list
    else
      spawners->ReceiveObj<EnemyRefresh>(first);  // nothing would ever take it off
    // Whatever the entry did, the loop must move on, or one stuck entry would hang the game.
    if (!enemies->empty() && enemies->front() == first) enemies->erase(enemies->begin());
  }
}

void GameManager::HandeleSkillAll(const BaseEventMsg& Msg) {
  if (Msg.MsgType != GameEventType::Skill_All) return;
  // Parameters go by position: gun duration (float), coins per gun, speed percentage and life
  // count (all int32_t). Senders must keep this order and these types.
  largenDuration = Msg.Params[0].Get<float>();
  largenCondition = Msg.Params[1].Get<int32_t>();
  SetSpeedRate(Msg.Params[2].Get<int32_t>());
  lifeCount = Msg.Params[3].Get<int32_t>();
  // Sent even when the count is unchanged, unlike the speed rate.
  SendLifeCount();
}

// Changes the life count alone; duration, coin condition and speed stay as the last Skill_All set
// them.
void GameManager::HandeleSkillLifeChange(const BaseEventMsg& Msg) {
  if (Msg.MsgType != GameEventType::Skill_LifeChange) return;
  lifeCount = Msg.Params[0].Get<int32_t>();
  SendLifeCount();
}

}  // namespace game
