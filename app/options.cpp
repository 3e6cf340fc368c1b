#include "app/options.h"

#include <charconv>
#include <cstring>

namespace app {
namespace {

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
                      " [--screenshot FILE.png] [--verbose] [--stats] [--assets DIR] [--help]";
  if (HasProgress(program))
    usage += "\n       " + std::string(program) + " [--data-dir DIR] --export-progress FILE | --import-progress FILE";
  return usage + "\n";
}

bool ParseOptions(int argc, char** argv, const char* program, Options& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string flag = argv[i];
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
    } else if ((flag == "--export-progress" || flag == "--import-progress") && HasProgress(program)) {
      if (!value(v)) return false;
      if (!*v) {
        error = flag + " needs a file";
        return false;
      }
      (flag == "--export-progress" ? out.exportProgress : out.importProgress) = v;
    } else {
      error = "unknown flag '" + flag + "'";
      return false;
    }
  }
  if (!out.exportProgress.empty() && !out.importProgress.empty()) {
    error = "--export-progress and --import-progress cannot be given together";
    return false;
  }
  return true;
}

}  // namespace app
