#pragma once
// The headless game scene prepared for benchmarks: a scratch data folder holding a level-10 save,
// the scene loaded and a run started with the tutorial done.
#include <cstdint>
#include <string>

namespace bench {

// What the level save asks for: a survive goal that will not pass during the run, or the goals a
// player who passed the levels before LEVEL meets (passes come, and the level goes up).
enum class Goals { Endless, Real };

// Loads the game scene on level LEVEL.
void LoadGameSceneOnLevel(int level, unsigned seed, Goals goals = Goals::Endless);
// Starts a run (StartGame and the tap on the level card).
void StartRun();
void UnloadGameScene();
// A first launch as --bot plays it: an empty data folder, the boot scene loaded, and the built-in
// bot (its whims on, choices from BOTSEED) put in the game scene once that loads.
void LaunchWithBot(unsigned seed, uint32_t botSeed);

}  // namespace bench
