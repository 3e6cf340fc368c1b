#pragma once
// The game's scenes by build index: 0 the boot scene, 1 the game scene.
#include <cstdint>

namespace game {

inline constexpr int kBootSceneIndex = 0;
inline constexpr int kGameSceneIndex = 1;

// With `bot`, the game scene also gets the built-in player, its choices seeded with BOTSEED; with
// `daily`, the game scene plays one daily chase attempt.
void RegisterScenes(bool bot = false, uint32_t botSeed = 1, bool daily = false);

}  // namespace game
