#pragma once
// The demo's two scenes: 0 the main menu, 1 the town. With a bot, each scene also gets the driver,
// which fills `report` (kept alive by the caller) as it plays and, when `verbose`, logs its progress;
// after its crash it calls `endSession` (empty: it ends the headless run).
#include <functional>

namespace demo {

struct DriveReport;

inline constexpr int kMainMenuSceneIndex = 0;
inline constexpr int kTownSceneIndex = 1;

void RegisterDriveScenes(DriveReport* botReport = nullptr, bool verbose = false, std::function<void()> endSession = {});

}  // namespace demo
