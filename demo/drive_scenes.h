#pragma once
// The demo's two scenes: 0 the main menu, 1 the town. With a bot, each scene also gets the driver,
// which fills `report` (kept alive by the caller) as it plays and, when `verbose`, logs its progress.
namespace demo {

struct DriveReport;

inline constexpr int kMainMenuSceneIndex = 0;
inline constexpr int kTownSceneIndex = 1;

void RegisterDriveScenes(DriveReport* botReport = nullptr, bool verbose = false);

}  // namespace demo
