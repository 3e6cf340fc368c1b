#pragma once
// Daily attempts as a person plays them, recorded by siren-test-tool (a thumb on the screen; the
// built-in bot's runs are refused), and such a run with some of its moves changed and sealed again.
#include <string>

namespace server_test {

struct DailyReplay {
  std::string bytes;
  double seconds = 0;  // the score the game counted while recording
  int coins = 0;
};

// Throws with the tool's output when it cannot record.
DailyReplay RecordDailyRun(const std::string& folder, const std::string& date, int seed, double runSeconds);
// The same, played and recorded by the WebAssembly build under Node, as the browser plays it
// (support/web_build.h says whether it is there).
DailyReplay RecordBrowserDailyRun(const std::string& folder, const std::string& date, int seed, double runSeconds);
std::string TamperedCopy(const std::string& folder, const DailyReplay& run);
// A daily attempt of DATE played by the built-in bot for FRAMES frames.
std::string BotDailyRun(const std::string& folder, const std::string& date, int frames);

std::string ReadFile(const std::string& path);

}  // namespace server_test
