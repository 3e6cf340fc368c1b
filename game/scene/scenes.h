#pragma once
// The game's scenes by build index: 0 the boot scene, 1 the game scene.
namespace game {

inline constexpr int kBootSceneIndex = 0;
inline constexpr int kGameSceneIndex = 1;

void RegisterScenes();

}  // namespace game
