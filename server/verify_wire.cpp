/*
 * Turns verification requests and verdicts into byte strings and carries them over a descriptor as
 * length-prefixed frames. One side builds a body and writes it as a frame; the other reads the
 * frame and parses the body, so framing and content are checked separately. Nothing is kept
 * between calls: the position in the stream is the only shared state, and a frame cut short leaves
 * it unusable for the next one.
 */
#include "server/verify_wire.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace server::wire {
namespace {

using Clock = std::chrono::steady_clock;

bool WriteAll(int fd, const char* p, size_t n) {
  while (n > 0) {
#ifdef __EMSCRIPTEN__
    // Under Node every descriptor is a file to it, the pool's socket too.
    ssize_t w = ::write(fd, p, n);
#else
    // A socket takes MSG_NOSIGNAL, so a worker that died answers EPIPE instead of killing us.
    ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL);
    // A pipe or plain file makes send fail before any byte moves, so the same bytes can go through
    // write.
    if (w < 0 && errno == ENOTSOCK) w = ::write(fd, p, n);
#endif
    if (w < 0 && errno == EINTR) continue;
    // Zero counts as failure too; otherwise the loop could spin without progress.
    if (w <= 0) return false;
    p += w;
    n -= size_t(w);
  }
  return true;
}

// Fills BUF[0..N) by DEADLINE (none when unset). 1: done; 0: the stream ended before the first
// byte; -1: ended after it, or failed; -2: timed out.
int ReadAll(int fd, char* buf, size_t n, bool hasDeadline, Clock::time_point deadline) {
  size_t got = 0;
  while (got < n) {
    if (hasDeadline) {
      // Recomputed on each pass, so interrupted polls and partial reads use up the same time. Less
      // than a whole millisecond left rounds to 0 and times out.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return -2;
      pollfd p{fd, POLLIN, 0};
      // The cap keeps the wait within an int; a longer deadline just takes several polls.
      const int ready = ::poll(&p, 1, int(std::min<long long>(left, 60'000)));
      if (ready < 0 && errno == EINTR) continue;
      if (ready < 0) return -1;
      if (ready == 0) continue;
    }
    ssize_t r = ::read(fd, buf + got, n - got);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return -1;
    if (r == 0) return got == 0 ? 0 : -1;
    got += size_t(r);
  }
  return 1;
}

// The whole text must be one decimal number: "12x", an empty text or an overflowing value gives
// false.
bool Number(std::string_view text, long long& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string Request(std::string_view date, std::string_view replay) {
  std::string body;
  body.reserve(1 + date.size() + replay.size());
  // The length must fit in its single byte, so a longer date is cut to 255 bytes.
  date = date.substr(0, 255);
  body.push_back(char(uint8_t(date.size())));
  body.append(date);
  body.append(replay);
  return body;
}

bool ParseRequest(std::string_view body, std::string_view& date, std::string_view& replay) {
  if (body.empty()) return false;
  // The cast keeps lengths above 127 from turning negative where char is signed.
  const size_t n = uint8_t(body[0]);
  // A 10-byte date needs at least 11 bytes; exactly 11 gives an empty replay, which passes here.
  if (body.size() < 1 + n) return false;
  date = body.substr(1, n);
  replay = body.substr(1 + n);
  return true;
}

std::string Answer(const Verdict& verdict) {
  switch (verdict.kind) {
    case Verdict::Kind::Accepted: {
      char text[96];
      // 17 significant digits bring the same double back after parsing.
      std::snprintf(text, sizeof text, "A%.17g %d %ld", verdict.seconds, verdict.coins, verdict.frames);
      return text;
    }
    case Verdict::Kind::Refused:
      return "R" + OneLine(verdict.reason);
    default:
      return "F" + OneLine(verdict.reason);
  }
}

bool ParseAnswer(std::string_view body, Verdict& out) {
  out = Verdict{};
  if (body.empty()) return false;
  const char kind = body[0];
  body.remove_prefix(1);
  if (kind == 'R' || kind == 'F') {
    out.kind = kind == 'R' ? Verdict::Kind::Refused : Verdict::Kind::Failed;
    out.reason = OneLine(body);
    return !out.reason.empty();
  }
  if (kind != 'A') return false;
  // For "12.5 7 900", a is 4 and b is 6, giving "12.5", "7" and "900". A further space would land
  // in the frames text and fail there.
  const size_t a = body.find(' '), b = a == std::string_view::npos ? a : body.find(' ', a + 1);
  if (b == std::string_view::npos) return false;
  const std::string seconds(body.substr(0, a));
  char* end = nullptr;
  out.seconds = std::strtod(seconds.c_str(), &end);
  long long coins = 0, frames = 0;
  // strtod also accepts "inf" and "nan", hence the finite check.
  if (seconds.empty() || end != seconds.c_str() + seconds.size() || !std::isfinite(out.seconds) || out.seconds < 0 ||
      !Number(body.substr(a + 1, b - a - 1), coins) || !Number(body.substr(b + 1), frames) || coins < 0 ||
      coins > INT32_MAX || frames < 0) {
    out = Verdict{};
    return false;
  }
  out.kind = Verdict::Kind::Accepted;
  out.coins = int(coins);
  out.frames = long(frames);
  return true;
}

bool WriteFrame(int fd, std::string_view body) {
  if (body.size() > kMaxFrameBytes) return false;
  const uint32_t n = uint32_t(body.size());
  // Low byte first: 300 goes out as 44, 1, 0, 0.
  const char head[4] = {char(n), char(n >> 8), char(n >> 16), char(n >> 24)};
  return WriteAll(fd, head, 4) && WriteAll(fd, body.data(), body.size());
}

Read ReadFrame(int fd, std::string& body, double timeoutSeconds) {
  // One deadline covers both length and body, so a slow body gets no fresh allowance.
  const bool timed = timeoutSeconds >= 0;
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(timed ? timeoutSeconds : 0));
  unsigned char head[4];
  const int got = ReadAll(fd, reinterpret_cast<char*>(head), 4, timed, deadline);
  if (got == 0) return Read::End;
  if (got == -2) return Read::TimedOut;
  if (got < 0) return Read::Broken;
  const uint32_t n = uint32_t(head[0]) | uint32_t(head[1]) << 8 | uint32_t(head[2]) << 16 | uint32_t(head[3]) << 24;
  // Checked before the resize, so a bad length cannot cause a huge allocation.
  if (n > kMaxFrameBytes) return Read::Broken;
  body.resize(n);
  const int rest = ReadAll(fd, body.data(), n, timed, deadline);
  if (rest == -2) return Read::TimedOut;
  // A stream ending right after a nonzero length gives 0 here, which is Broken, not End. An empty
  // body is a valid frame.
  return rest == 1 || n == 0 ? Read::Frame : Read::Broken;
}

std::string OneLine(std::string_view text, size_t max) {
  std::string line;
  // Bytes from 0x80 up pass unchanged, so UTF-8 survives unless the cut at max splits a character.
  for (char c : text.substr(0, max)) line.push_back(uint8_t(c) < 0x20 || c == 0x7f ? ' ' : c);
  return line;
}

}  // namespace server::wire
