#pragma once
// Where an analytics back-end's reports go. The game ships a sink that appends one JSON line per
// report to a file of the data folder; tests read the in-memory list AnalyticsMgr keeps.
#include <string>
#include <string_view>

namespace game {

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  // KIND is "event" for a named event or "step" for a start-up step (activation, key, app id).
  virtual void Write(std::string_view kind, std::string_view name) = 0;
};

// Appends {"event":NAME,"time":SECONDS,"session":ID} (or "step") lines to PATH, creating its folder.
// A line that cannot be written is dropped with one error in the log, naming the cause, until
// writing works again. A line is whole or not there: what a short write (a full disk) leaves is
// cut off again, and where that fails, or a file ends in half a line from an earlier session, the
// next line starts on a line of its own. Past MAXBYTES the file becomes "PATH.1" (replacing an
// older one) and a new one starts, as the log does. Writing allocates nothing: the line is
// formatted on the stack.
class JsonlAnalyticsSink : public AnalyticsSink {
 public:
  static constexpr long kDefaultMaxBytes = 1 << 20;

  JsonlAnalyticsSink(std::string path, std::string session, long maxBytes = kDefaultMaxBytes);
  ~JsonlAnalyticsSink() override;
  JsonlAnalyticsSink(const JsonlAnalyticsSink&) = delete;
  JsonlAnalyticsSink& operator=(const JsonlAnalyticsSink&) = delete;

  void Write(std::string_view kind, std::string_view name) override;
  const std::string& path() const { return path_; }
  int dropped() const { return dropped_; }

 private:
  bool Open();
  void Close();
  // The whole of LINE at the file's end, or nothing of it (errno tells why).
  bool Append(const char* line, size_t n);
  void RotateIfFull(size_t n);

  std::string path_;
  std::string rotated_;  // PATH.1
  std::string session_;
  long maxBytes_;
  long size_ = 0;
  bool freshLine_ = false;  // the file ends inside a line: the next one begins with a line break
  int fd_ = -1;
  int dropped_ = 0;
  bool failing_ = false;
};

// A session id for the sinks: 16 hexadecimal digits from the system's random device.
std::string NewAnalyticsSession();

}  // namespace game
