#pragma once
// The game's scenes by build index: 0 the boot scene, 1 the game scene.
namespace game {

inline constexpr int kBootSceneIndex = 0;
inline constexpr int kGameSceneIndex = 1;

// With `bot`, the game scene also gets the built-in driver.
void RegisterScenes(bool bot = false);

}  // namespace game
