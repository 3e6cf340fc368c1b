#pragma once
// The game's scenes by build index: 0 the boot scene, 1 the game scene.
#include <cstdint>
#include <string>

namespace engine {
class Scene;
}

namespace game {

inline constexpr int kBootSceneIndex = 0;
inline constexpr int kGameSceneIndex = 1;

// With `bot`, the game scene also gets the built-in player, its choices seeded with BOTSEED; with
// `daily`, the game scene plays one daily chase attempt. With a LEADERBOARD address (and not in a
// daily attempt, which plays in a folder of its own) the game scene talks to that leaderboard.
void RegisterScenes(bool bot = false, uint32_t botSeed = 1, bool daily = false, const std::string& leaderboard = {});

// The career's game scene as RegisterScenes builds it by default (no bot, no leaderboard).
void BuildCareerGameScene(engine::Scene& scene);

}  // namespace game
