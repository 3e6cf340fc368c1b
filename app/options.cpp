/*
 * Turns the command line into an Options in two passes. The loop reads flags left to right,
 * checking each value by itself; the tests after it then refuse flags that contradict each other,
 * so their order on the command line does not matter. Parsing stops at the first problem with a
 * message in error, and out may by then be partly filled. Flags tied to HasProgress fall through
 * to the unknown-flag branch for the other program.
 */
#include "app/options.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "engine/net/http_url.h"

namespace app {
namespace {

// Succeeds only when the whole text is one number that fits T. For "12x" from_chars stops at the
// x, so ptr differs from end and the result is false; empty text and overflow come back in ec.
// Leading spaces and a plus sign are refused, and so is a minus for an unsigned T such as the
// seed.
template <class T>
bool ParseNumber(const char* text, T& out) {
  const char* end = text + std::strlen(text);
  auto [ptr, ec] = std::from_chars(text, end, out);
  return ec == std::errc() && ptr == end && ptr != text;
}

// Only the game has progress to carry to another machine.
bool HasProgress(const char* program) { return std::strcmp(program, "siren-dash") == 0; }

}  // namespace

std::string Usage(const char* program) {
  std::string usage = std::string("usage: ") + program +
                      " [--headless] [--data-dir DIR] [--seed N] [--lang NAME] [--frames N] [--bot]"
                      " [--screenshot FILE.png] [--verbose] [--stats] [--assets DIR] [--record FILE] [--replay FILE [--window]]"
                      " [--daily [YYYY-MM-DD]] [--leaderboard URL] [--help]";
  if (HasProgress(program)) {
    usage += "\n       " + std::string(program) + " [--data-dir DIR] --export-progress FILE | --import-progress FILE";
    usage += "\n       " + std::string(program) + " --verify [--verify-limit SECONDS] [--assets DIR] [--verbose]";
  }
  return usage + "\n";
}

bool ParseOptions(int argc, char** argv, const char* program, Options& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string flag = argv[i];
    // Takes the next argument and moves i onto it, so the loop's own ++i steps past it: for
    // "--seed 7" at i = 1, i becomes 2 and the next flag is read at 3. The argument is taken even
    // when it starts with a dash, so "--lang --bot" sets the language to "--bot".
    auto value = [&](const char*& v) {
      if (i + 1 >= argc) {
        error = flag + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    const char* v = nullptr;
    if (flag == "--headless") {
      out.headless = true;
    } else if (flag == "--help" || flag == "-h") {
      out.help = true;
    } else if (flag == "--bot") {
      out.bot = true;
    } else if (flag == "--verbose") {
      out.verbose = true;
    } else if (flag == "--stats") {
      out.stats = true;
    } else if (flag == "--assets") {
      if (!value(v)) return false;
      if (!*v) {
        error = "--assets needs a folder";
        return false;
      }
      out.assets = v;
    } else if (flag == "--data-dir") {
      if (!value(v)) return false;
      if (!*v) {
        error = "--data-dir needs a folder";
        return false;
      }
      out.dataDir = v;
    } else if (flag == "--seed") {
      if (!value(v)) return false;
      if (!ParseNumber(v, out.seed)) {
        error = std::string("--seed takes a whole number, not '") + v + "'";
        return false;
      }
      out.hasSeed = true;
    } else if (flag == "--frames") {
      if (!value(v)) return false;
      // Negative counts are refused, which keeps -1 free to mean that no limit was given; the
      // --verify test below relies on that, and counts even --frames 0 as given.
      if (!ParseNumber(v, out.frames) || out.frames < 0) {
        error = std::string("--frames takes a whole number of frames, not '") + v + "'";
        return false;
      }
    } else if (flag == "--lang") {
      if (!value(v)) return false;
      out.lang = v;
    } else if (flag == "--screenshot") {
      if (!value(v)) return false;
      out.screenshot = v;
    } else if (flag == "--window") {
      out.window = true;
    } else if (flag == "--leaderboard" && HasProgress(program)) {
      if (!value(v)) return false;
      if (!engine::ParseServerUrl(v, error)) {
        error = "--leaderboard takes the server's http:// or https:// address: " + error;
        return false;
      }
      out.leaderboard = v;
    } else if (flag == "--verify" && HasProgress(program)) {
      out.verify = true;
    } else if (flag == "--verify-limit" && HasProgress(program)) {
      if (!value(v)) return false;
      char* end = nullptr;
      out.verifyLimit = std::strtod(v, &end);
      // The first test catches empty text and the second anything left after the number. The range
      // is written as a negated "inside" test so that NaN, which fails every comparison, is
      // refused too; 0 is out and 3600 is in.
      if (!*v || *end || !(out.verifyLimit > 0 && out.verifyLimit <= 3600)) {
        error = std::string("--verify-limit takes seconds between 0 and 3600, not '") + v + "'";
        return false;
      }
    } else if (flag == "--daily") {
      out.daily = true;
      // The date is optional: the next argument is taken unless it starts with a dash, so "--daily
      // --bot" leaves dailyDate empty and --bot is read as a flag. The date's form is not checked
      // here.
      if (i + 1 < argc && argv[i + 1][0] != '-') out.dailyDate = argv[++i];
    } else if (flag == "--record" || flag == "--replay" ||
               ((flag == "--export-progress" || flag == "--import-progress") && HasProgress(program))) {
      if (!value(v)) return false;
      if (!*v) {
        error = flag + " needs a file";
        return false;
      }
      // One branch serves four flags, with the reference picking the field to fill. A flag given
      // twice keeps its last value.
      std::string& file = flag == "--record"            ? out.record
                          : flag == "--replay"          ? out.replay
                          : flag == "--export-progress" ? out.exportProgress
                                                        : out.importProgress;
      file = v;
    } else {
      error = "unknown flag '" + flag + "'";
      return false;
    }
  }
  if (!out.exportProgress.empty() && !out.importProgress.empty()) {
    error = "--export-progress and --import-progress cannot be given together";
    return false;
  }
  if ((!out.exportProgress.empty() || !out.importProgress.empty()) && (out.daily || !out.record.empty() || !out.replay.empty())) {
    error = "--export-progress and --import-progress do their job and quit; they do not go with --daily, --record or --replay";
    return false;
  }
  // A replay brings its own seed, language and player; taking others would play a different game.
  if (!out.replay.empty() && (out.hasSeed || out.bot || !out.lang.empty() || !out.record.empty() || out.daily)) {
    error = "--replay takes its seed, language and player from the file; it does not go with --seed, "
            "--lang, --bot, --record or --daily";
    return false;
  }
  // A replay plays in a folder of its own and sends nothing anywhere.
  if (!out.replay.empty() && !out.leaderboard.empty()) {
    error = "--replay plays offline; it does not go with --leaderboard";
    return false;
  }
  if (out.window && (out.replay.empty() || out.headless)) {
    error = "--window shows a --replay; it goes with --replay and not with --headless";
    return false;
  }
  // A worker takes its runs from the pipe; what they play comes from them alone.
  if (out.verify && (out.daily || out.bot || out.hasSeed || !out.record.empty() || !out.replay.empty() ||
                     !out.screenshot.empty() || !out.dataDir.empty() || !out.lang.empty() || out.frames >= 0 ||
                     !out.leaderboard.empty())) {
    error = "--verify plays the runs it is sent; it goes with --verify-limit, --assets and --verbose only";
    return false;
  }
  if (out.daily && out.hasSeed) {
    error = "--daily plays the day's seed; it does not go with --seed";
    return false;
  }
  return true;
}

}  // namespace app
