#pragma once
// The debug log: plain lines, warnings and errors. Every line goes to the capture sink while a test
// holds one; to stderr (unless muted) and to the log file when one is open, except that a plain
// line or a warning said again and again (a spawn's diagnostics, a file never written) is written
// in full only its first three times, then at its 10th, 100th… time with the count. The log file
// is capped: past its size it becomes "FILE.1" and a new one starts, so at most twice the cap is
// kept. An error that cannot reach the file (a full disk) goes to stderr even when muted.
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

  static constexpr long kDefaultLogFileBytes = 1 << 20;

  // Appends to FILE; returns false (and logs to stderr) when it cannot be opened.
  static bool OpenLogFile(const std::string& path, long maxBytes = kDefaultLogFileBytes);
  static void CloseLogFile();
  static void SetStderrEnabled(bool enabled);
  // Lines below `lowest` skip stderr (the log file still gets them): the game's console shows
  // errors only unless --verbose.
  static void SetStderrLevel(LogLevel lowest);
  // Every line is new again (for tests).
  static void ForgetRepeats();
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
