/*
 * Clocks and scores one run from bus events and records the car's path while it lasts.
 * UIMain_Level starts the clock; coins and poses count from then until a game over or the time
 * cap, whichever comes first, calls End, which hands the score to DailySession. Awake looks for a
 * ghost once, so RaceGhostsOf has to be called before the scene is built.
 */
#include "game/flow/daily_chase.h"

#include <cstdio>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/field_shade.h"
#include "game/core/base_event_msg.h"
#include "game/core/event_manger.h"
#include "game/core/game_const.h"
#include "game/flow/daily_archive.h"
#include "game/flow/daily_ghost.h"
#include "game/flow/daily_session.h"

namespace game {
namespace {

// Registering and unregistering each build their handler here from the same method and object, so
// the two calls name the same listener.
template <auto Method>
EventHandler Bind(DailyChase* self) {
  return EventHandler::Bind<Method>(self);
}

// Set once by the program before the game scene is built; read when an attempt starts.
struct GhostSource {
  std::string careerFolder;
  DailyDay day;
};

// Empty until RaceGhostsOf is called, and kept across scenes after that, until the next call
// replaces it.
std::optional<GhostSource>& Source() {
  static std::optional<GhostSource> source;
  return source;
}

}  // namespace

DailyChase::~DailyChase() {
  // Without Awake nothing was registered, so there is nothing to take off the bus.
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
  KeepToField();
  LoadGhost();
}

void DailyChase::RaceGhostsOf(const std::string& careerFolder, const DailyDay& day) {
  Source() = GhostSource{careerFolder, day};
}

void DailyChase::FixScreen() { engine::Screen::FixSize(kFieldWidth, kFieldHeight); }

void DailyChase::OnDestroy() { engine::Screen::FixSize(0, 0); }

void DailyChase::KeepToField() {
  engine::SceneObject* view = scene()->FindWithTag(GameConst::maincamera_Tag);
  auto* camera = view ? view->GetComponent<engine::Camera>() : nullptr;
  // Without a camera the attempt still plays and is scored; the failure is only logged.
  if (!camera) {
    engine::Debug::LogError("daily chase: no main camera to keep play to the field");
    return;
  }
  camera->fieldAspect = kFieldAspect;
  view->AddComponent<engine::FieldShade>();
}

void DailyChase::LoadGhost() {
  // With no source set, or no kept ghost for the day, the attempt simply runs without one.
  if (!Source()) return;
  GhostTrack best;
  if (!DailyArchive::BestGhost(Source()->careerFolder, Source()->day, best)) return;
  auto* ghost = gameObject()->AddComponent<DailyGhost>();
  ghost->track = std::move(best);
  // Both components sit on the same object; the ghost reads the run's clock through this pointer.
  ghost->chase = this;
}

// The -1 before the start tells DailyGhost::Draw to draw nothing.
float DailyChase::runSeconds() const { return startedAt_ < 0 ? -1 : engine::Time::time() - startedAt_; }

void DailyChase::LateUpdate() {
  if (!over_ && startedAt_ >= 0) RecordPose();
}

void DailyChase::RecordPose() {
  // The search repeats each frame until the tagged car exists, then its transform is reused.
  if (!car_) {
    engine::SceneObject* car = scene()->FindWithTag(GameConst::player_Tag);
    if (!car) return;
    car_ = car->transform();
  }
  // One pose per sample time passed: a long frame repeats the pose, so each sample keeps its time.
  const float seconds = runSeconds();
  const engine::Vec3 at = car_->position();
  const float degrees = engine::AngleZ(car_->rotation());
  // Pose k falls due at k intervals. With 3 poses stored and 5.2 intervals gone, poses 3, 4 and 5
  // are all added at the present position; a full path takes no more.
  while (path_.size() < GhostTrack::kMaxPoses && float(path_.size()) * GhostTrack::kInterval <= seconds)
    path_.Add({at.x, at.y}, degrees);
}

void DailyChase::Update() {
  if (over_ || startedAt_ < 0) return;
  path_.score.seconds = score_.seconds = engine::Time::time() - startedAt_;
  // The cap is checked once a frame, so a capped score may pass 1200 s by part of a frame.
  if (score_.seconds >= kCapSeconds) End();
}

void DailyChase::OnRunStart(const BaseEventMsg&) {
  // Later UIMain_Level events must not restart the clock.
  if (startedAt_ < 0) startedAt_ = engine::Time::time();
}

void DailyChase::OnGameOver(const BaseEventMsg&) {
  if (startedAt_ >= 0) score_.seconds = engine::Time::time() - startedAt_;
  End();
}

void DailyChase::OnCoin(const BaseEventMsg&) {
  if (!over_ && startedAt_ >= 0) path_.score.coins = ++score_.coins;
}

void DailyChase::End() {
  if (over_) return;
  // Set before the score goes out, so a second end, say a crash after the cap, reports nothing
  // more.
  over_ = true;
  // OnGameOver refreshes score_ alone, so the path's copy is brought level here.
  path_.score = score_;
  DailySession::Instance().Over(score_);
}

// A bare member without outer braces, for the caller's own JSON object; 75.26 seconds reads as
// 75.3.
std::string DailyChase::ScoreField() const {
  char text[96];
  std::snprintf(text, sizeof text, "\"daily_score\":{\"seconds\":%.1f,\"coins\":%d}", score_.seconds, score_.coins);
  return text;
}

// WhyNotADailyRun compares a replay's saves with the list it is given, so changing a text here
// changes which replays match. "islead" false makes GameManager::StartGame skip the tutorial and
// its starting coins.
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
