#pragma once
// The demo's two scenes: 0 the main menu, 1 the town. With a report (kept alive by the caller), the
// town fills it as its runs go; with the bot, each scene also gets the driver, which plays through
// the screen and, when `verbose`, logs its progress; after its crash it calls `endSession` (empty:
// it ends the headless run).
#include <functional>

namespace demo {

struct DriveReport;

inline constexpr int kMainMenuSceneIndex = 0;
inline constexpr int kTownSceneIndex = 1;

struct DriveSession {
  DriveReport* report = nullptr;
  bool bot = false;
  bool verbose = false;
  std::function<void()> endSession;
};

void RegisterDriveScenes(const DriveSession& session = {});

}  // namespace demo
