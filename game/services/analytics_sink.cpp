#include "game/services/analytics_sink.h"

#include <fcntl.h>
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

JsonlAnalyticsSink::JsonlAnalyticsSink(std::string path, std::string session)
    : path_(std::move(path)), session_(std::move(session)) {
  Open();  // now rather than at the first report in play; a failure is reported by Write
}

JsonlAnalyticsSink::~JsonlAnalyticsSink() {
  if (fd_ >= 0) ::close(fd_);
}

bool JsonlAnalyticsSink::Open() {
  if (fd_ >= 0) return true;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
  fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
  return fd_ >= 0;
}

void JsonlAnalyticsSink::Write(std::string_view kind, std::string_view name) {
  char line[512];
  double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  size_t n = size_t(std::snprintf(line, sizeof line, "{\"%.*s\":\"", int(kind.size()), kind.data()));
  n += AppendEscaped(line + n, sizeof line - n - 96, name);
  n +=
      size_t(std::snprintf(line + n, sizeof line - n, "\",\"time\":%.3f,\"session\":\"%s\"}\n", now, session_.c_str()));
  bool ok = Open() && ::write(fd_, line, n) == ssize_t(n);
  if (ok) {
    failing_ = false;
    return;
  }
  int error = errno;
  ++dropped_;
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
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
