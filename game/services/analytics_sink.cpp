#include "game/services/analytics_sink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "engine/core/log.h"

namespace game {
namespace {

// Event names are ours ("pass_12"), but a name is escaped all the same so a line is always JSON.
size_t AppendEscaped(char* out, size_t room, std::string_view text) {
  size_t n = 0;
  for (char c : text) {
    if (n + 7 >= room) break;
    auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out[n++] = '\\';
      out[n++] = c;
    } else if (u < 0x20) {
      n += size_t(std::snprintf(out + n, room - n, "\\u%04x", u));
    } else {
      out[n++] = c;
    }
  }
  return n;
}

}  // namespace

JsonlAnalyticsSink::JsonlAnalyticsSink(std::string path, std::string session, long maxBytes)
    : path_(std::move(path)), rotated_(path_ + ".1"), session_(std::move(session)), maxBytes_(maxBytes) {
  Open();  // now rather than at the first report in play; a failure is reported by Write
}

JsonlAnalyticsSink::~JsonlAnalyticsSink() { Close(); }

bool JsonlAnalyticsSink::Open() {
  if (fd_ >= 0) return true;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
  fd_ = ::open(path_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd_ < 0) return false;
  struct stat st {};
  size_ = ::fstat(fd_, &st) == 0 ? long(st.st_size) : 0;
  // Half a line left by an earlier session (a crash, a full disk) must not swallow the next one.
  char last = '\n';
  freshLine_ = size_ > 0 && ::pread(fd_, &last, 1, size_ - 1) == 1 && last != '\n';
  return true;
}

void JsonlAnalyticsSink::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void JsonlAnalyticsSink::RotateIfFull(size_t n) {
  if (size_ == 0 || size_ + long(n) <= maxBytes_) return;
  Close();
  std::rename(path_.c_str(), rotated_.c_str());  // rare: once per cap's worth of reports
  Open();
}

bool JsonlAnalyticsSink::Append(const char* line, size_t n) {
  const off_t start = off_t(size_);
  size_t done = 0;
  int error = 0;
  while (done < n) {
    ssize_t w = ::write(fd_, line + done, n - done);
    if (w > 0) {
      done += size_t(w);
    } else if (w < 0 && errno == EINTR) {
      continue;
    } else {
      error = w < 0 ? errno : EIO;  // a write that takes nothing and says nothing
      break;
    }
  }
  if (done == n) {
    size_ += long(n);
    return true;
  }
  // Cut the part line off; where that fails too, the next line starts on a line of its own.
  if (done > 0 && ::ftruncate(fd_, start) != 0) {
    size_ += long(done);
    freshLine_ = true;
  }
  errno = error;
  return false;
}

void JsonlAnalyticsSink::Write(std::string_view kind, std::string_view name) {
  // The line goes after a spare first byte, which becomes a line break when the file ends in half
  // a line.
  char buffer[512];
  char* line = buffer + 1;
  const size_t room = sizeof buffer - 1;
  double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  size_t n = size_t(std::snprintf(line, room, "{\"%.*s\":\"", int(kind.size()), kind.data()));
  n += AppendEscaped(line + n, room - n - 96, name);
  n += size_t(std::snprintf(line + n, room - n, "\",\"time\":%.3f,\"session\":\"%s\"}\n", now, session_.c_str()));
  bool ok = false;
  if (Open()) {
    RotateIfFull(n + 1);
    if (fd_ >= 0 && freshLine_) {
      *--line = '\n';
      ++n;
    }
    ok = fd_ >= 0 && Append(line, n);
  }
  if (ok) {
    failing_ = false;
    freshLine_ = false;
    return;
  }
  int error = errno;
  ++dropped_;
  Close();
  if (failing_) return;
  failing_ = true;
  char message[600];
  std::snprintf(message, sizeof message, "analytics: cannot write %s (%s); reports are dropped until it works",
                path_.c_str(), std::strerror(error));
  engine::Debug::LogError(message);
}

std::string NewAnalyticsSession() {
  std::random_device device;
  char id[17];
  std::snprintf(id, sizeof id, "%08x%08x", device(), device());
  return id;
}

}  // namespace game
