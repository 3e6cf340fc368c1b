#pragma once
// Command-line flags shared by both programs.
#include <cstdint>
#include <string>

namespace app {

struct Options {
  bool headless = false;
  bool help = false;
  bool bot = false;
  bool verbose = false;  // the console shows every log line, not only errors
  bool stats = false;    // a line of frame statistics once a second
  bool hasSeed = false;
  uint64_t seed = 0;
  long frames = -1;  // run until quit
  std::string dataDir;
  std::string lang;
  std::string screenshot;
  std::string assets;  // the built assets folder; found next to the program when empty
  // The game only: write the progress to this file, or take it from this one, and quit.
  std::string exportProgress;
  std::string importProgress;
  std::string record;  // the session's replay goes here at exit
  std::string replay;  // a recorded session to play again, headless
  bool window = false;  // the replay is shown in a window instead
  bool daily = false;     // one daily chase attempt
  std::string dailyDate;  // its day (YYYY-MM-DD); today in UTC when empty
  std::string leaderboard;  // the world board's server (http:// or https://); none: fully offline
  bool verify = false;        // the game only: answer submitted daily runs on stdin (app/verify_mode.h)
  double verifyLimit = 30;    // wall-clock seconds one run's re-simulation may take
};

// False with a message in `error` for an unknown flag, a missing value or a malformed number.
bool ParseOptions(int argc, char** argv, const char* program, Options& out, std::string& error);
std::string Usage(const char* program);

}  // namespace app
