#include "engine/core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>

namespace engine {
namespace {

// How often the same line is repeated in full before only its tenth, hundredth… time is.
constexpr uint32_t kRepeatsInFull = 3;
constexpr int kRepeatSlots = 256;

// Counts of the lines said so far, by a hash of their text, in fixed room. When the room is full
// a new line is simply always said.
class RepeatCounter {
 public:
  // How many times this line has now been said; 0 when it has no room.
  uint32_t Count(LogLevel level, std::string_view text) {
    const uint64_t hash = std::hash<std::string_view>{}(text)*3 + uint64_t(level) + 1;
    for (int probe = 0; probe < kRepeatSlots; ++probe) {
      Slot& slot = slots_[(hash + uint64_t(probe)) % kRepeatSlots];
      if (slot.hash == 0) slot.hash = hash;
      if (slot.hash == hash) return slot.count < UINT32_MAX ? ++slot.count : slot.count;
    }
    return 0;
  }
  void Clear() { *this = RepeatCounter{}; }

 private:
  struct Slot {
    uint64_t hash = 0;
    uint32_t count = 0;
  };
  Slot slots_[kRepeatSlots];
};

struct LogState {
  std::mutex mutex;  // the save writer reports its failures from its own thread
  std::FILE* file = nullptr;
  std::string path;
  long size = 0;
  long maxBytes = Debug::kDefaultLogFileBytes;
  bool toStderr = true;
  LogLevel stderrLevel = LogLevel::Log;
  LogCapture* capture = nullptr;
  RepeatCounter repeats;
};

// Never destroyed: the save writer may still report a failure while statics are going.
LogState& State() {
  static LogState* state = new LogState;
  return *state;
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

// Said in full the first few times, then once at each power of ten, with the count.
bool Shown(uint32_t count) {
  if (count == 0 || count <= kRepeatsInFull) return true;
  while (count % 10 == 0) count /= 10;
  return count == 1;
}

// PATH for appending (or anew), never through a link: a log planted as a link elsewhere, or a
// FIFO, is refused (a device such as /dev/null may serve).
std::FILE* OpenLog(const std::string& path, bool append) {
  const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | (append ? O_APPEND : O_TRUNC);
  const int fd = ::open(path.c_str(), flags, 0644);
  if (fd < 0) return nullptr;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !(S_ISREG(info.st_mode) || S_ISCHR(info.st_mode))) {
    ::close(fd);
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = ::fdopen(fd, append ? "a" : "w");
  if (!file) return ::close(fd), nullptr;
  std::fseek(file, 0, SEEK_END);  // the size so far, for the cap
  return file;
}

// The full log becomes "PATH.1" (replacing an older one) and a new one starts.
void Rotate(LogState& s) {
  std::fclose(s.file);
  const std::string old = s.path + ".1";  // rare: once per megabyte
  std::rename(s.path.c_str(), old.c_str());
  s.file = OpenLog(s.path, false);
  s.size = 0;
  if (!s.file) std::fprintf(stderr, "error: cannot reopen log file %s\n", s.path.c_str());
}

// False when the line did not reach the file (a full disk, an I/O error).
bool WriteToFile(LogState& s, LogLevel level, std::string_view text, uint32_t count) {
  const int n = count > kRepeatsInFull ? std::fprintf(s.file, "%s%.*s (said %u times)\n", Prefix(level),
                                                      int(text.size()), text.data(), unsigned(count))
                                       : std::fprintf(s.file, "%s%.*s\n", Prefix(level), int(text.size()), text.data());
  const bool ok = n >= 0 && std::fflush(s.file) == 0;
  if (!ok) std::clearerr(s.file);
  if (n > 0) s.size += n;
  if (s.size >= s.maxBytes) Rotate(s);
  return ok;
}

}  // namespace

void Debug::Log(std::string_view text) { Write(LogLevel::Log, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

void Debug::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.capture) s.capture->lines.push_back({level, std::string(text)});
  // Errors are always said; a plain line or a warning said over and over is thinned out.
  const uint32_t count = level == LogLevel::Error ? 1 : s.repeats.Count(level, text);
  if (!Shown(count)) return;
  const bool inFile = s.file && WriteToFile(s, level, text, count);
  if ((s.toStderr && level >= s.stderrLevel) || (level == LogLevel::Error && s.file && !inFile)) {
    if (count > kRepeatsInFull)
      std::fprintf(stderr, "%s%.*s (said %u times)\n", Prefix(level), int(text.size()), text.data(), unsigned(count));
    else
      std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(text.size()), text.data());
  }
}

bool Debug::OpenLogFile(const std::string& path, long maxBytes) {
  CloseLogFile();
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.file = OpenLog(path, true);
  if (!s.file) {
    std::fprintf(stderr, "warning: cannot open log file %s\n", path.c_str());
    return false;
  }
  s.path = path;
  s.maxBytes = maxBytes;
  s.size = std::ftell(s.file);
  if (s.size < 0) s.size = 0;
  if (s.size >= s.maxBytes) Rotate(s);
  return s.file != nullptr;
}

void Debug::CloseLogFile() {
  std::lock_guard lock(State().mutex);
  if (State().file) std::fclose(State().file);
  State().file = nullptr;
}

void Debug::SetStderrEnabled(bool enabled) { State().toStderr = enabled; }
void Debug::SetStderrLevel(LogLevel lowest) { State().stderrLevel = lowest; }

void Debug::ForgetRepeats() { State().repeats.Clear(); }

LogCapture::LogCapture() {
  std::lock_guard lock(State().mutex);
  previous_ = State().capture;
  State().capture = this;
}

LogCapture::~LogCapture() {
  std::lock_guard lock(State().mutex);
  State().capture = previous_;
}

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
