#pragma once
// The debug log: plain lines, warnings and errors. Every line goes to stderr (unless muted), to the
// log file when one is open, and to the capture sink while a test holds one.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Log, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Debug {
 public:
  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Appends to FILE; returns false (and logs to stderr) when it cannot be opened.
  static bool OpenLogFile(const std::string& path);
  static void CloseLogFile();
  static void SetStderrEnabled(bool enabled);
  // Lines below `lowest` skip stderr (the log file still gets them): the game's console shows
  // errors only unless --verbose.
  static void SetStderrLevel(LogLevel lowest);
};

// Collects every line written while it lives; tests read `lines`. Nests: the newest capture gets them.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> lines;
  int Count(LogLevel level) const;
  bool Contains(LogLevel level, std::string_view text) const;
  void Clear() { lines.clear(); }

 private:
  LogCapture* previous_;
};

}  // namespace engine
