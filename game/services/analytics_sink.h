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
// A line that cannot be written is dropped with one error in the log until writing works again.
// Writing allocates nothing: the line is formatted on the stack.
class JsonlAnalyticsSink : public AnalyticsSink {
 public:
  JsonlAnalyticsSink(std::string path, std::string session);
  ~JsonlAnalyticsSink() override;
  JsonlAnalyticsSink(const JsonlAnalyticsSink&) = delete;
  JsonlAnalyticsSink& operator=(const JsonlAnalyticsSink&) = delete;

  void Write(std::string_view kind, std::string_view name) override;
  const std::string& path() const { return path_; }
  int dropped() const { return dropped_; }

 private:
  bool Open();

  std::string path_;
  std::string session_;
  int fd_ = -1;
  int dropped_ = 0;
  bool failing_ = false;
};

// A session id for the sinks: 16 hexadecimal digits from the system's random device.
std::string NewAnalyticsSession();

}  // namespace game
