#pragma once
// The settings page's choices; saved in "Settings.json". Every default is the game as it plays
// without the page. Values out of range (a hand-edited file) are brought into range by Clamped.
#include <algorithm>
#include <cstdint>

namespace game {

struct SaveSettings {
  static constexpr int32_t kStickSteps = 3;
  static constexpr int32_t kMaxDeadZone = 40;  // percent of the stick's travel

  int32_t MusicVolume = 100;    // percent
  int32_t EffectsVolume = 100;  // percent
  int32_t StickSize = 1;        // 0 small, 1 standard, 2 large
  int32_t DeadZone = 0;         // percent of the stick's travel that steers nothing
  bool FixedStick = false;      // false: the stick floats under the finger
  bool LeftHanded = false;      // where a fixed stick sits
  bool ReducedMotion = false;   // no camera shake, shorter tweens
  bool LargeText = false;
  bool RelaxedChase = false;    // enemies a little slower, side spawns further out

  SaveSettings Clamped() const {
    SaveSettings s = *this;
    s.MusicVolume = std::clamp(MusicVolume, 0, 100);
    s.EffectsVolume = std::clamp(EffectsVolume, 0, 100);
    s.StickSize = std::clamp(StickSize, 0, kStickSteps - 1);
    s.DeadZone = std::clamp(DeadZone, 0, kMaxDeadZone);
    return s;
  }

  friend bool operator==(const SaveSettings&, const SaveSettings&) = default;
};

}  // namespace game
