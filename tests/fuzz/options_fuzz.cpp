// The command line. Oracles: a refusal always says why; what is accepted, given again as the
// flags it means, is accepted as the same options.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/options.h"
#include "tests/fuzz/fuzz_oracle.h"

namespace {

using fuzz::Fail;

// Turns the fuzzer's bytes into a command line, parses it, and spells the accepted options out as
// flags for a second parse. Parse builds the argv for both rounds, and Same decides whether the
// two results agree. A broken promise ends the run through Fail, which does not return.
bool Parse(std::vector<std::string> args, app::Options& out, std::string& error) {
  std::vector<char*> argv;
  static char program[] = "siren-dash";
  argv.push_back(program);
  // The pointers lead into this function's own copies of the arguments, which are writable and
  // live until ParseOptions has returned.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return app::ParseOptions(int(argv.size() - 1), argv.data(), "siren-dash", out, error);
}

// The seed counts only when hasSeed is set, since otherwise it is not passed to the second parse.
// A field added here also needs its flag in the rebuilt list, or the round trip can fail.
bool Same(const app::Options& a, const app::Options& b) {
  return a.headless == b.headless && a.help == b.help && a.bot == b.bot && a.hasSeed == b.hasSeed &&
         (!a.hasSeed || a.seed == b.seed) && a.frames == b.frames && a.dataDir == b.dataDir && a.lang == b.lang &&
         a.screenshot == b.screenshot && a.record == b.record && a.replay == b.replay &&
         a.window == b.window && a.daily == b.daily && a.dailyDate == b.dailyDate;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Arguments split at NUL bytes, as the system hands them over.
  std::vector<std::string> args(1);
  // Empty input still gives one empty argument, and a NUL at the end adds an empty last one.
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back().push_back(char(data[i]));
  }
  app::Options options;
  std::string error;
  if (!Parse(args, options, error)) {
    if (error.empty()) Fail("refused without a reason");
    return 0;
  }
  if (!error.empty()) Fail("accepted with an error");
  std::vector<std::string> again;
  if (options.headless) again.push_back("--headless");
  if (options.help) again.push_back("--help");
  if (options.bot) again.push_back("--bot");
  if (options.hasSeed) again.insert(again.end(), {"--seed", std::to_string(options.seed)});
  // Zero frames is passed on; a negative count is left out, so the second parse must arrive at the
  // same value without the flag.
  if (options.frames >= 0) again.insert(again.end(), {"--frames", std::to_string(options.frames)});
  if (!options.dataDir.empty()) again.insert(again.end(), {"--data-dir", options.dataDir});
  if (!options.lang.empty()) again.insert(again.end(), {"--lang", options.lang});
  if (!options.screenshot.empty()) again.insert(again.end(), {"--screenshot", options.screenshot});
  if (!options.record.empty()) again.insert(again.end(), {"--record", options.record});
  if (!options.replay.empty()) again.insert(again.end(), {"--replay", options.replay});
  if (options.window) again.push_back("--window");
  if (options.daily) again.push_back("--daily");
  // The date goes as a bare word with no flag of its own, straight after --daily when that is set.
  if (!options.dailyDate.empty()) again.push_back(options.dailyDate);
  app::Options reparsed;
  if (!Parse(again, reparsed, error)) Fail("the accepted options, given again, are refused");
  if (!Same(options, reparsed)) Fail("the accepted options, given again, mean something else");
  return 0;
}
