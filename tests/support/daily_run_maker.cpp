/*
 * Plays one daily attempt headless and returns it as an encoded replay, and can alter such a
 * replay afterwards. The engine calls the thumb back through onInput; the thumb looks at the live
 * scene and answers with pointer events, which the input seam tapes into the replay. Two seeds are
 * at work: the one from the date drives the game, the one from the script drives hand and clock,
 * so one day can be played in many ways. The setup order matters: data path, folder lock, planted
 * saves, then recording, then the scene.
 */
#include "support/daily_run_maker.h"

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <random>
#include <string_view>
#include <utility>

#include "app/asset_loading.h"
#include "app/replay_session.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/file_store.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/input/input_seam.h"
#include "engine/input/virtual_joystick.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/rect_transform.h"
#include "game/core/helper.h"
#include "game/core/local_save.h"
#include "game/core/simulation_version.h"
#include "game/flow/daily_chase.h"
#include "game/flow/daily_day.h"
#include "game/flow/game_manager.h"
#include "game/scene/scenes.h"
#include "game/ui/ui_base.h"
#include "game/ui/ui_main.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_start.h"
#include "game/world/enemy_refresh.h"
#include "game/world/refresh_manager.h"

namespace testing_support {
namespace {

constexpr float kDangerRadius = 4.5f;   // world units: a chaser nearer than this is swerved from
constexpr float kThumbReach = 0.85f;    // of the stick's radius
constexpr double kLookSeconds = 0.5;    // a person looks before the next tap
constexpr double kStartWithin = 30;     // seconds on the start screen before the maker gives up
// What the thumb taps when the car is not on the road, the first one there.
constexpr std::pair<std::string_view, std::string_view> kMenuTaps[] = {
    {"UIPass", "BackButton"}, {"UIRevive", "NoRevive"}, {"UIStart", "StartButton"}};

engine::Vec2 Flat(engine::Vec3 v) { return {v.x, v.y}; }

// The thumb: what a person's hand does between frames, sent through the pointer door at the poll.
class Thumb {
 public:
  explicit Thumb(uint32_t seed) : rng_(seed) { NewArc(); }

  // One frame of the hand: tap menus while the car is off the road, put the thumb down, or move
  // it. The press and the first move fall in different frames, since the press branch returns.
  void Act(double frameSeconds) {
    game::GameManager* gm = game::GameManager::Instance();
    if (!gm || !gm->player) return;
    look_ -= frameSeconds;
    // A tap on the level card refills look_, so the menu loop below cannot tap a second widget in
    // the same frame.
    if (!gm->player->activeSelf() || TapIfShown(game::UIMain::kPanelKey, "LevelButton")) {
      Lift();
      // On after a passed level, from the start screen after a death (when the run goes on).
      for (auto [panel, name] : kMenuTaps)
        if (TapIfShown(panel, name)) break;
      return;
    }
    engine::VirtualJoystick* stick = gm->Joystick;
    if (!stick) return;
    if (!down_) {
      press_ = {engine::ScreenSize().x * 0.5f, engine::ScreenSize().y * 0.14f};
      if (engine::EventSystem::current() && engine::EventSystem::current()->Raycast(press_)) return;  // a widget there
      engine::SendPointer(engine::PointerPhase::Down, press_);
      // The stick decides whether the press was taken; if not, the Up closes it at once and a
      // later frame tries again.
      down_ = stick->pointerHeld();
      if (!down_) engine::SendPointer(engine::PointerPhase::Up, press_);
      return;
    }
    if ((arcLeft_ -= frameSeconds) <= 0) NewArc();
    heading_ += turn_ * float(frameSeconds);
    engine::Vec2 want = Swerve(*gm).value_or(engine::Vec2{std::cos(heading_), std::sin(heading_)});
    std::uniform_real_distribution<float> tremble(-1.5f, 1.5f);
    const engine::Vec2 at = press_ + want * stick->radius * kThumbReach + engine::Vec2{tremble(rng_), tremble(rng_)};
    engine::SendPointer(engine::PointerPhase::Move, at);
    ++moves_;
  }

  void Lift() {
    // Released at the press point, wherever the last move went; does nothing when the thumb is up.
    if (down_) engine::SendPointer(engine::PointerPhase::Up, press_);
    down_ = false;
  }

  long moves() const { return moves_; }

 private:
  // A tap on the panel's widget when a person would see it there (shown, enabled, in front) and
  // has looked long enough; true when it is there, tapped now or not.
  bool TapIfShown(std::string_view panel, std::string_view name) {
    game::UIManager* ui = game::UIManager::Instance();
    game::UIBase* shown = ui ? ui->Find(panel) : nullptr;
    engine::Transform* found = shown ? game::Helper::FindChild(shown->transform(), name) : nullptr;
    engine::SceneObject* widget = found ? found->gameObject() : nullptr;
    if (!widget || !widget->activeInHierarchy()) return false;
    auto* button = widget->GetComponent<engine::Button>();
    const engine::Vec2 at = engine::WidgetScreenRect(*widget, engine::ScreenSize()).center();
    engine::EventSystem* events = engine::EventSystem::current();
    engine::SceneObject* seen = events ? events->Raycast(at) : nullptr;
    // The ray may hit a child such as the button's label, so climb until the widget or past the
    // root; a hit on something else means the widget is covered.
    while (seen && seen != widget)
      seen = seen->transform()->parent() ? seen->transform()->parent()->gameObject() : nullptr;
    if (!seen || (button && !button->IsInteractable())) return false;
    // Still true before the time is up, so the caller waits for this widget instead of trying the
    // next one.
    if (look_ > 0) return true;
    engine::SendPointer(engine::PointerPhase::Down, at);
    engine::SendPointer(engine::PointerPhase::Up, at);
    look_ = kLookSeconds;
    return true;
  }

  // Across the line of the nearest chaser that closes in, on the side the car already faces.
  std::optional<engine::Vec2> Swerve(game::GameManager& gm) {
    game::RefreshManager* spawners = game::RefreshManager::Instance();
    auto* enemies = spawners ? spawners->GetRefreshObj<game::EnemyRefresh>() : nullptr;
    if (!enemies) return std::nullopt;
    const engine::Vec2 at = Flat(gm.player->transform()->position());
    const engine::Vec2 facing = Flat(gm.player->transform()->up());
    float nearest = kDangerRadius;
    std::optional<engine::Vec2> away;
    for (engine::SceneObject* e : *enemies) {
      if (!e->activeInHierarchy()) continue;
      const engine::Vec2 off = at - Flat(e->transform()->position());
      const float d = std::sqrt(off.x * off.x + off.y * off.y);
      // Keeps the nearest one inside the radius; at almost zero distance there is no direction to
      // turn from.
      if (d >= nearest || d < 1e-4f) continue;
      nearest = d;
      engine::Vec2 side{-off.y, off.x};
      if (side.x * facing.x + side.y * facing.y < 0) side = -side;
      // Mostly sideways with some retreat: a car 3 units right of the chaser and facing up gives
      // off (3, 0), side (0, 3), sum (1.5, 3), so about (0.45, 0.89).
      away = engine::Normalized(side + off * 0.5f);
    }
    if (away) heading_ = std::atan2(away->y, away->x);  // the arc goes on from where the swerve led
    return away;
  }

  // Draws a turn rate in radians per second and a length in seconds. The tremble shares this
  // generator, so one more or one fewer draw anywhere changes the rest of the route for a seed.
  void NewArc() {
    std::uniform_real_distribution<float> turn(-2.4f, 2.4f), length(0.8f, 3.0f);
    turn_ = turn(rng_);
    arcLeft_ = length(rng_);
  }

  std::mt19937 rng_;
  engine::Vec2 press_{0};
  bool down_ = false;
  double look_ = kLookSeconds;
  float heading_ = 1.5707963f, turn_ = 0;
  double arcLeft_ = 0;
  long moves_ = 0;
};

// What the engine leaves in a folder, removed with it.
void RemoveFolder(const std::string& folder) {
  // Flush first, while the folder is still there to write to; a failed removal is ignored rather
  // than thrown.
  engine::FileStore::Instance().Flush();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace

bool MakeDailyRun(const DailyRunScript& script, MadeRun& out, std::string& error) {
  out = MadeRun{};
  const std::optional<game::DailyDay> day = game::DailyDay::Of(script.date);
  if (!day) {
    error = "'" + script.date + "' is not a date (YYYY-MM-DD)";
    return false;
  }
  std::string folder = (std::filesystem::temp_directory_path() / "siren-dash-daily-run-XXXXXX").string();
  // mkdtemp replaces the six X's inside the string, so folder holds the real path from here on.
  if (!::mkdtemp(folder.data())) {
    error = "cannot make a folder to play in";
    return false;
  }
  engine::Replay start;
  start.saves = game::DailyChase::StartSaves();
  engine::Application::SetPersistentDataPath(folder);
  if (!engine::FileStore::LockDataFolder(error) || !app::PlantSaves(start, folder, error)) {
    RemoveFolder(folder);
    return false;
  }
  game::LocalSave::Recover();
  engine::Random::InitState(day->seed);
  engine::Application::SetSystemLanguage(script.language);
  engine::Screen::SetSize(script.width, script.height);
  if (!script.assets.empty()) app::LoadAssets(script.assets);

  engine::Replay replay = app::BeginRecording(day->seed, false, folder);
  replay.daily = true;
  // The tape is filled through this pointer while the engine runs, so replay must stay put until
  // Stop.
  engine::InputSeam::Record(&replay.tape);
  game::RegisterScenes(false, uint32_t(day->seed), true);
  engine::Engine& engine = engine::Engine::Instance();
  engine.LoadScene(0);

  Thumb thumb(script.seed);
  // A generator apart from the thumb's, so the clock's draws do not shift the steering.
  std::mt19937 clock(script.seed ^ 0x9e3779b9u);
  std::uniform_real_distribution<double> jitter(-0.0012, 0.0012);
  double frameSeconds = 0;
  engine.onInput = [&] { thumb.Act(frameSeconds); };
  bool started = false;
  for (double played = 0; !engine.quitRequested(); ++out.frames) {
    const game::DailyChase* daily = game::DailyChase::Active();
    // Latches on the first score above zero; from then on the run's own seconds set the end
    // instead of the start screen limit.
    started = started || (daily && daily->score().seconds > 0);
    if ((started && daily->score().seconds >= script.runSeconds) || (!started && played > kStartWithin)) break;
    // Between about 15.5 and 17.9 ms, set before Frame so that the thumb sees this frame's length.
    frameSeconds = 1.0 / 60 + jitter(clock);
    engine.Frame(frameSeconds);
    played += frameSeconds;
  }
  // The callback refers to locals of this function, and the engine outlives them.
  engine.onInput = nullptr;
  engine::InputSeam::Stop();
  if (const game::DailyChase* daily = game::DailyChase::Active()) {
    out.seconds = daily->score().seconds;
    out.coins = daily->score().coins;
    out.over = daily->over();
  }
  engine.Shutdown();
  RemoveFolder(folder);
  if (!started) {
    error = "the thumb never started a run";
    return false;
  }
  out.replay = engine::EncodeReplay(replay);
  return true;
}

bool TamperRun(std::string_view bytes, long first, long count, std::string& out, std::string& error) {
  engine::Replay replay;
  if (!engine::DecodeReplay(bytes, game::kSimulationVersion, replay, error)) return false;
  std::vector<engine::TapedInput*> moves;
  // Pointers into the tape, so edits below land in replay; FIRST and COUNT index thumb moves
  // alone, not all inputs.
  for (engine::TapedInput& in : replay.tape.inputs)
    if (in.kind == engine::InputKind::Pointer && in.code == uint8_t(engine::PointerPhase::Move)) moves.push_back(&in);
  // With 600 moves, a negative FIRST and COUNT 10, moves 300 to 309 are changed.
  if (first < 0) first = long(moves.size()) / 2;
  if (count < 1 || first + count > long(moves.size())) {
    error = "it has " + std::to_string(moves.size()) + " thumb moves, not " + std::to_string(first + count);
    return false;
  }
  // The thumb (pressed at the screen's middle) mirrored left for right: the car turns the other way.
  for (long i = first; i < first + count; ++i) {
    engine::TapedInput& in = *moves[size_t(i)];
    // On a screen 540 wide, x 300 becomes 240; y stays.
    in.value.x = float(replay.screenWidth) - in.value.x;
  }
  out = engine::EncodeReplay(replay);
  return true;
}

}  // namespace testing_support
