/*
 * Makes replays for tests by running the test tool or the game as child processes and reading back
 * the files they write. Desktop and browser recordings share RecordWith and differ only in the
 * command, the assets and the file name prefix. Files and logs go into the caller's folder, and a
 * run that exits with an error throws with the log's text.
 */
#include "server/support/daily_replays.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "server/support/child_process.h"
#include "server/support/web_build.h"

namespace server_test {
namespace {

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

}  // namespace

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

namespace {

// The test tool's daily-run, started by COMMAND (the tool, or Node and its script), into FOLDER as
// NAME-DATE-SEED.replay.
DailyReplay RecordWith(const std::vector<std::string>& command, const std::string& assets, const std::string& folder,
                       const std::string& name, const std::string& date, int seed, double runSeconds) {
  // Seed 4 on 2026-12-26 with the name run gives FOLDER/run-2026-12-26-4.replay, and the log adds
  // .log to that.
  const std::string out = folder + "/" + name + "-" + date + "-" + std::to_string(seed) + ".replay";
  const std::string log = out + ".log";
  std::vector<std::string> argv = command;
  argv.insert(argv.end(), {"daily-run", date, std::to_string(seed), std::to_string(runSeconds), out, assets});
  ChildProcess tool(argv, log);
  const std::string line = tool.ReadLine(120);
  // Wait is called first so that the tool has ended, and its file is complete, before ReadFile
  // below. A zero exit without a score line is a failure too.
  if (tool.Wait() != 0 || line.empty()) throw std::runtime_error("daily-run failed: " + ReadFile(log));
  const auto score = nlohmann::json::parse(line);
  return {ReadFile(out), score.at("seconds").get<double>(), score.at("coins").get<int>()};
}

}  // namespace

DailyReplay RecordDailyRun(const std::string& folder, const std::string& date, int seed, double runSeconds) {
  return RecordWith({SIREN_TEST_TOOL}, SIREN_ASSET_DIR, folder, "run", date, seed, runSeconds);
}

DailyReplay RecordBrowserDailyRun(const std::string& folder, const std::string& date, int seed, double runSeconds) {
  const WebBuild web = TheWebBuild();
  // The browser-run prefix keeps this apart from a desktop recording of the same date and seed in
  // the same folder.
  return RecordWith({web.node, "--no-experimental-fetch", web.testTool}, web.assets, folder, "browser-run", date, seed,
                    runSeconds);
}

// The file names are fixed, so a second call in the same folder writes over the first one's input;
// the caller gets bytes, not a path.
std::string TamperedCopy(const std::string& folder, const DailyReplay& run) {
  const std::string in = folder + "/to-tamper.replay", out = folder + "/tampered.replay";
  WriteFile(in, run.bytes);
  if (RunToEnd({SIREN_TEST_TOOL, "tamper", in, out}, folder + "/tamper.log") != 0)
    throw std::runtime_error("tamper failed: " + ReadFile(folder + "/tamper.log"));
  return ReadFile(out);
}

std::string BotDailyRun(const std::string& folder, const std::string& date, int frames) {
  const std::string out = folder + "/bot.replay";
  if (RunToEnd({SIREN_GAME, "--headless", "--bot", "--daily", date, "--frames", std::to_string(frames), "--data-dir",
                folder + "/bot-data", "--record", out},
               folder + "/bot.log") != 0)
    throw std::runtime_error("the bot's daily run failed: " + ReadFile(folder + "/bot.log"));
  return ReadFile(out);
}

}  // namespace server_test
