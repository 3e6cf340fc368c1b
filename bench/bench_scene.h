#pragma once
// The headless game scene prepared for benchmarks: a scratch data folder holding a level-10 save,
// the scene loaded and a run started with the tutorial done.
#include <string>

namespace bench {

// Loads the game scene on level LEVEL with a survive goal that will not pass during the run.
void LoadGameSceneOnLevel(int level, unsigned seed);
// Starts a run (StartGame and the tap on the level card).
void StartRun();
void UnloadGameScene();

}  // namespace bench
