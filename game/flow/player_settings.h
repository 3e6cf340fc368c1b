#pragma once
// The settings page's choices as the game uses them: read from "Settings.json" (defaults while the
// file is missing, unreadable or damaged; such a file is left as it is), written back on a change,
// and pushed into the parts they steer. The parts of play that depend on them (enemy speed, where
// enemies appear, camera shake) read them when they need them.
#include "game/core/save_settings.h"

namespace engine {
class Scene;
}

namespace game {

class PlayerSettings {
 public:
  PlayerSettings() = delete;

  static constexpr float kStickRadius = 0.15f;  // of the screen's width, the standard stick
  static constexpr float kStickScales[SaveSettings::kStickSteps] = {0.75f, 1, 1.3f};
  static constexpr float kRelaxedEnemySpeed = 0.9f;
  static constexpr float kRelaxedSideSpawn = 2;  // world units further from the view's side
  static constexpr float kReducedTweens = 0.5f;   // of each tween's length
  static constexpr float kLargeText = 1.2f;

  static SaveSettings Load();
  static void Save(const SaveSettings& settings);
  // The stick, the volumes, the tweens and the texts of SCENE follow SETTINGS.
  static void Apply(const SaveSettings& settings, engine::Scene& scene);
};

}  // namespace game
