#include "engine/core/log.h"

#include <cstdio>

namespace engine {
namespace {

struct LogState {
  std::FILE* file = nullptr;
  bool toStderr = true;
  LogLevel stderrLevel = LogLevel::Log;
  LogCapture* capture = nullptr;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
    default:
      return "";
  }
}

}  // namespace

void Debug::Log(std::string_view text) { Write(LogLevel::Log, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

void Debug::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  if (s.toStderr && level >= s.stderrLevel)
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(text.size()), text.data());
  if (s.file) {
    std::fprintf(s.file, "%s%.*s\n", Prefix(level), int(text.size()), text.data());
    std::fflush(s.file);
  }
  if (s.capture) s.capture->lines.push_back({level, std::string(text)});
}

bool Debug::OpenLogFile(const std::string& path) {
  CloseLogFile();
  State().file = std::fopen(path.c_str(), "a");
  if (!State().file) std::fprintf(stderr, "warning: cannot open log file %s\n", path.c_str());
  return State().file != nullptr;
}

void Debug::CloseLogFile() {
  if (State().file) std::fclose(State().file);
  State().file = nullptr;
}

void Debug::SetStderrEnabled(bool enabled) { State().toStderr = enabled; }
void Debug::SetStderrLevel(LogLevel lowest) { State().stderrLevel = lowest; }

LogCapture::LogCapture() : previous_(State().capture) { State().capture = this; }
LogCapture::~LogCapture() { State().capture = previous_; }

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (const LogLine& l : lines) n += l.level == level;
  return n;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const LogLine& l : lines)
    if (l.level == level && l.text == text) return true;
  return false;
}

}  // namespace engine
