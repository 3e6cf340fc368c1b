// The benchmark program's main: Google Benchmark's, plus a closing summary of the stress
// benchmarks, where each game figure is only worth its ratio to the raw Box2D loop measured in the
// same session. Interleaved repetitions (--benchmark_enable_random_interleaving=true, which
// ./scripts/bench passes) spread the machine's noise over both sides alike. The console shows the
// runs as usual; --benchmark_out still writes every run to its file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Per benchmark family and car count: each repetition's figures, by repetition index.
struct Repetitions {
  std::map<int64_t, double> frameUs, stepUs;
  double medianFrameUs = 0, medianStepUs = 0;  // the median aggregates, when only those are shown
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::vector<double> Values(const std::map<int64_t, double>& byRepetition) {
  std::vector<double> v;
  for (const auto& [index, value] : byRepetition) v.push_back(value);
  return v;
}

double MedianOf(const std::map<int64_t, double>& byRepetition, double aggregate) {
  return byRepetition.empty() ? aggregate : Median(Values(byRepetition));
}

class StressSummary : public benchmark::ConsoleReporter {
 public:
  using ConsoleReporter::ConsoleReporter;

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string& family = run.run_name.function_name;
      if (run.error_occurred || !family.starts_with("stress_") || !run.counters.count("frame_us")) continue;
      Repetitions& r = runs_[{family, std::stoi(run.run_name.args)}];
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name != "median") continue;
        r.medianFrameUs = run.counters.at("frame_us");
        r.medianStepUs = run.counters.at("step_us");
        continue;
      }
      const int64_t index = std::max<int64_t>(run.repetition_index, 0);
      r.frameUs[index] = run.counters.at("frame_us");
      r.stepUs[index] = run.counters.at("step_us");
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // One line per car count that has both sides: the median frame of each, their ratio, the
  // spread of the ratio between repetitions paired by index, and the same for Box2D's own step.
  void PrintSummary(bool interleaved) const {
    for (const auto& [key, game] : runs_) {
      const auto& [family, cars] = key;
      if (family == "stress_raw_box2d") continue;
      auto raw = runs_.find({"stress_raw_box2d", cars});
      if (raw == runs_.end()) continue;
      std::vector<double> paired;
      for (const auto& [index, us] : game.frameUs)
        if (auto r = raw->second.frameUs.find(index); r != raw->second.frameUs.end()) paired.push_back(us / r->second);
      const double gameUs = MedianOf(game.frameUs, game.medianFrameUs);
      const double rawUs = MedianOf(raw->second.frameUs, raw->second.medianFrameUs);
      const double ratio = gameUs / rawUs;
      const double stepRatio =
          MedianOf(game.stepUs, game.medianStepUs) / MedianOf(raw->second.stepUs, raw->second.medianStepUs);
      std::printf("%s/%d: frame %.0f us against raw Box2D %.0f us: %.2fx", family.c_str(), cars, gameUs, rawUs, ratio);
      if (!paired.empty()) {
        const auto [lo, hi] = std::minmax_element(paired.begin(), paired.end());
        std::printf(" (repetitions %.2f-%.2fx", *lo, *hi);
      } else {
        std::printf(" (medians of the aggregates");
      }
      std::printf(", %s)", interleaved ? "interleaved" : "NOT interleaved");
      std::printf("; Box2D step %.2fx the raw one's", stepRatio);
      if (family == "stress_enemies" && cars == 1000)
        std::printf("; budget 1.3x: %s", ratio <= 1.3 ? "within" : "OVER");
      std::printf("\n");
    }
    std::fflush(stdout);
  }

 private:
  std::map<std::pair<std::string, int>, Repetitions> runs_;
};

bool AsksForInterleaving(int argc, char** argv) {
  bool on = false;
  for (int i = 1; i < argc; ++i) {
    const char* flag = "--benchmark_enable_random_interleaving";
    if (std::strncmp(argv[i], flag, std::strlen(flag)) != 0) continue;
    const char* value = argv[i] + std::strlen(flag);
    on = *value == 0 || std::strcmp(value, "=true") == 0 || std::strcmp(value, "=1") == 0;
  }
  return on;
}

}  // namespace

int main(int argc, char** argv) {
  const bool interleaved = AsksForInterleaving(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Counters as name=value, as Google Benchmark's own console shows them; colour on a terminal.
  StressSummary display(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Color
                                              : benchmark::ConsoleReporter::OO_None);
  benchmark::RunSpecifiedBenchmarks(&display);
  display.PrintSummary(interleaved);
  benchmark::Shutdown();
  return 0;
}
