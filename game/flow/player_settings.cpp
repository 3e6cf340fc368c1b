/*
 * Reads, writes and applies the player's choices. Settings pass through Clamped() when loaded,
 * when saved and again before use. Apply then pushes them into the scene's stick, the sound
 * manager, the tween system and the canvases.
 */
#include "game/flow/player_settings.h"

#include <optional>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/virtual_joystick.h"
#include "engine/core/screen.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas.h"
#include "game/core/game_const.h"
#include "game/core/local_save.h"
#include "game/flow/sound_manager.h"

namespace game {
namespace {

void ApplyStick(const SaveSettings& s, engine::VirtualJoystick& stick) {
  const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
  // With a screen width of 1080, StickSize 1 gives 1080 * 0.15 * 1 = 162 and StickSize 0 gives
  // 121.5.
  const float radius = w * PlayerSettings::kStickRadius * PlayerSettings::kStickScales[s.StickSize];
  if (stick.radius != radius) stick.radius = radius;
  stick.deadZone = float(s.DeadZone) / 100;
  // A stick that already floats matches neither branch, so applying the settings again leaves its
  // position and visibility alone.
  if (s.FixedStick) {
    stick.dynamic = false;
    stick.visible = true;
    stick.position = {w * (s.LeftHanded ? 0.25f : 0.75f), h * 0.2f};
  } else if (!stick.dynamic) {
    // Back to floating: hidden until touched, from the lower middle.
    stick.dynamic = true;
    // A stick under the player's finger at this moment stays in sight.
    stick.visible = stick.held();
    stick.position = {w * 0.5f, h * 0.2f};
  }
}

}  // namespace

SaveSettings PlayerSettings::Load() {
  std::optional<SaveSettings> saved = LocalSave::Get<SaveSettings>(GameConst::FileName_Settings);
  return saved ? saved->Clamped() : SaveSettings{};
}

void PlayerSettings::Save(const SaveSettings& settings) {
  LocalSave::Write(GameConst::FileName_Settings, settings.Clamped());
}

void PlayerSettings::Apply(const SaveSettings& raw, engine::Scene& scene) {
  const SaveSettings s = raw.Clamped();
  if (auto* stick = scene.FindObjectOfType<engine::VirtualJoystick>()) ApplyStick(s, *stick);
  SoundManager::Instance()->SetVolumeScales(float(s.MusicVolume) / 100, float(s.EffectsVolume) / 100);
  // Set outright, not multiplied, so applying the settings twice does not halve the tweens twice.
  scene.GetSystem<engine::TweenSystem>()->durationScale = s.ReducedMotion ? kReducedTweens : 1;
  // Walked, not listed: the start screen applies the settings every time it shows.
  const float textScale = s.LargeText ? kLargeText : 1;
  for (engine::SceneObject* root : scene.roots())
    root->ForEachComponentInChildren<engine::Canvas>([textScale](engine::Canvas* c) { c->textScale = textScale; }, true);
}

}  // namespace game
