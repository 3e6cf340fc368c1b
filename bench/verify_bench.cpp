// The leaderboard's verifier at work: 60-second daily attempts (played by a thumb, as a person's
// runs come in) re-simulated through the pool of siren-dash --verify workers, a batch of them at
// once. Reports runs per second, and per core: the workers divided over the cores this program
// may use (run it under taskset -c 0,1 for two). The goal is at least 20 runs per second per core
// on the release build. The browser's runs likewise, recorded and re-simulated by the WebAssembly
// build under Node (build/web-check, which scripts/test-web makes), one worker process per run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "server/process_verifier.h"
#include "server/program_path.h"
#include "support/daily_run_maker.h"

namespace {

const char* const kDate = "2026-12-26";
constexpr double kRunSeconds = 60;
constexpr size_t kBatch = 16;

struct Run {
  std::string replay;
  double seconds = 0;
  int coins = 0;
};

// Thumb-played attempts that last the full minute, made in a child process (the engine is one
// per process, and this program's other benchmarks keep theirs), passed back through a file.
std::vector<Run> MakeRuns() {
  std::string folder = (std::filesystem::temp_directory_path() / "siren-verify-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) return {};
  const pid_t child = fork();
  if (child == 0) {
    engine::Debug::SetStderrLevel(engine::LogLevel::Error);
    int made = 0;
    for (uint32_t seed = 1; seed < 400 && made < int(kBatch); ++seed) {
      const pid_t one = fork();  // each attempt in a process of its own
      if (one == 0) {
        testing_support::DailyRunScript script;
        script.date = kDate;
        script.seed = seed;
        script.runSeconds = kRunSeconds;
        script.assets = SIREN_BUILT_ASSETS;
        testing_support::MadeRun run;
        std::string error;
        if (!testing_support::MakeDailyRun(script, run, error) || run.over) _exit(1);
        std::ofstream(folder + "/" + std::to_string(made) + ".replay", std::ios::binary) << run.replay;
        std::ofstream(folder + "/" + std::to_string(made) + ".score") << run.seconds << ' ' << run.coins;
        _exit(0);
      }
      int status = 0;
      waitpid(one, &status, 0);
      made += WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    _exit(made == int(kBatch) ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  std::vector<Run> runs;
  for (size_t i = 0; WIFEXITED(status) && WEXITSTATUS(status) == 0 && i < kBatch; ++i) {
    Run run;
    std::ifstream replay(folder + "/" + std::to_string(i) + ".replay", std::ios::binary);
    std::stringstream bytes;
    bytes << replay.rdbuf();
    run.replay = bytes.str();
    std::ifstream(folder + "/" + std::to_string(i) + ".score") >> run.seconds >> run.coins;
    runs.push_back(std::move(run));
  }
  std::filesystem::remove_all(folder);
  return runs;
}

const std::vector<Run>& Runs() {
  static const std::vector<Run> runs = MakeRuns();
  return runs;
}

const std::string kWebBuild = SIREN_WEB_BUILD;
const std::string kWebGame = kWebBuild + "/app/siren-dash.js";
const std::string kWebTool = kWebBuild + "/tests/web/siren-test-tool.js";
const std::string kWebAssets = kWebBuild + "/assets";

// ARGV run to its end with stdout into OUT; true when it exits 0.
bool RunInto(std::vector<std::string> argv, const std::string& out) {
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int quiet = open("/dev/null", O_WRONLY);
    if (fd < 0 || quiet < 0 || dup2(fd, 1) < 0 || dup2(quiet, 2) < 0) _exit(127);
    execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The same kind of attempts, played by the WebAssembly build's test tool under Node.
std::vector<Run> MakeBrowserRuns() {
  const std::string node = server::FindOnPath("node");
  if (access(node.c_str(), X_OK) != 0 || access(kWebTool.c_str(), R_OK) != 0) return {};
  std::string folder = (std::filesystem::temp_directory_path() / "siren-verify-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) return {};
  std::vector<Run> runs;
  for (uint32_t seed = 1; seed < 400 && runs.size() < kBatch; ++seed) {
    const std::string replay = folder + "/run.replay", line = folder + "/run.json";
    if (!RunInto({node, "--no-experimental-fetch", kWebTool, "daily-run", kDate, std::to_string(seed),
                  std::to_string(kRunSeconds), replay, kWebAssets},
                 line))
      continue;
    std::ifstream score(line);
    const std::string json((std::istreambuf_iterator<char>(score)), std::istreambuf_iterator<char>());
    if (json.find("\"over\":false") == std::string::npos) continue;  // it must last the minute
    Run run;
    std::sscanf(json.c_str(), "{\"seconds\":%lf,\"coins\":%d", &run.seconds, &run.coins);
    std::ifstream bytes(replay, std::ios::binary);
    run.replay.assign(std::istreambuf_iterator<char>(bytes), std::istreambuf_iterator<char>());
    runs.push_back(std::move(run));
  }
  std::filesystem::remove_all(folder);
  return runs;
}

const std::vector<Run>& BrowserRuns() {
  static const std::vector<Run> runs = MakeBrowserRuns();
  return runs;
}

int UsableCores() {
  cpu_set_t set;
  return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

// A batch of RUNS verified at once, over and over, by a pool made with OPTIONS.
void VerifyBatches(benchmark::State& state, const std::vector<Run>& runs, server::ProcessVerifierOptions options) {
  options.workers = int(state.range(0));
  options.queue = kBatch;
  server::ProcessVerifier pool(options);
  {
    server::VerifyJob warm{kDate, runs[0].replay, {}, {}};
    if (pool.Verify(warm).kind != server::Verdict::Kind::Accepted) {
      state.SkipWithError("a genuine attempt was not accepted");
      return;
    }
  }
  long verified = 0;
  for (auto _ : state) {
    std::vector<std::future<server::Verdict>> answers;
    for (const Run& run : runs)
      answers.push_back(std::async(std::launch::async, [&pool, &run] {
        return pool.Verify(server::VerifyJob{kDate, run.replay, run.seconds, run.coins});
      }));
    for (auto& answer : answers)
      if (answer.get().kind != server::Verdict::Kind::Accepted) state.SkipWithError("an attempt was not accepted");
    verified += long(runs.size());
  }
  const double cores = std::min<double>(double(options.workers), double(UsableCores()));
  state.counters["runs_per_s"] = benchmark::Counter(double(verified), benchmark::Counter::kIsRate);
  state.counters["runs_per_s_per_core"] = benchmark::Counter(double(verified) / cores, benchmark::Counter::kIsRate);
  state.counters["run_seconds"] = kRunSeconds;
}

void BM_VerifyDailyRuns(benchmark::State& state) {
  if (Runs().size() != kBatch) {
    state.SkipWithError("could not make the thumb-played minute-long attempts");
    return;
  }
  server::ProcessVerifierOptions options;
  options.program = SIREN_GAME_PROGRAM;
  options.arguments = {"--assets", SIREN_BUILT_ASSETS};
  VerifyBatches(state, Runs(), options);
}
BENCHMARK(BM_VerifyDailyRuns)->Name("verify_daily_runs_60s")->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_VerifyBrowserRuns(benchmark::State& state) {
  if (BrowserRuns().size() != kBatch) {
    state.SkipWithError(("no WebAssembly build at " + kWebBuild + " (scripts/test-web makes it) or node").c_str());
    return;
  }
  VerifyBatches(state, BrowserRuns(), server::WebAssemblyWorkers(server::FindOnPath("node"), kWebGame, kWebAssets));
}
BENCHMARK(BM_VerifyBrowserRuns)
    ->Name("verify_browser_runs_60s")
    ->Arg(1)
    ->Arg(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
