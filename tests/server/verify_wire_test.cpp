// The frames between the verifier pool and its workers: what is written reads back the same, and a
// stream that breaks, lies about its length or goes quiet is seen as such instead of hanging.
#include "server/verify_wire.h"

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

namespace wire = server::wire;
using server::Verdict;

struct Pair {
  int ours = -1, theirs = -1;
  Pair() {
    int fds[2];
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    ours = fds[0];
    theirs = fds[1];
  }
  ~Pair() {
    ::close(ours);
    if (theirs >= 0) ::close(theirs);
  }
  void Hang() {
    ::close(theirs);
    theirs = -1;
  }
};

TEST(VerifyWireTest, RequestsAndAnswersReadBackAsWritten) {
  const std::string replay("SDREPLAY\0\x01\xff", 11);
  std::string_view date, bytes;
  const std::string request = wire::Request("2026-12-26", replay);
  ASSERT_TRUE(wire::ParseRequest(request, date, bytes));
  EXPECT_EQ(date, "2026-12-26");
  EXPECT_EQ(bytes, replay);

  Verdict accepted;
  accepted.kind = Verdict::Kind::Accepted;
  accepted.seconds = 61.123456789012345;
  accepted.coins = 17;
  accepted.frames = 3721;
  Verdict back;
  ASSERT_TRUE(wire::ParseAnswer(wire::Answer(accepted), back));
  EXPECT_EQ(back.kind, Verdict::Kind::Accepted);
  EXPECT_EQ(back.seconds, accepted.seconds);  // exactly: the claim is held against it
  EXPECT_EQ(back.coins, 17);
  EXPECT_EQ(back.frames, 3721);

  Verdict refused;
  refused.kind = Verdict::Kind::Refused;
  refused.reason = "it was played by\nthe built-in bot";
  ASSERT_TRUE(wire::ParseAnswer(wire::Answer(refused), back));
  EXPECT_EQ(back.kind, Verdict::Kind::Refused);
  EXPECT_EQ(back.reason, "it was played by the built-in bot");  // one line, for the JSON

  for (const char* bad : {"", "A", "A1 2", "A1 2 3 4", "Ax 2 3", "A-1 2 3", "Anan 2 3", "A1 -2 3", "R", "Q1 2 3"})
    EXPECT_FALSE(wire::ParseAnswer(bad, back)) << bad;
  EXPECT_FALSE(wire::ParseRequest("", date, bytes));
  EXPECT_FALSE(wire::ParseRequest("\x0a" "2026", date, bytes));
}

TEST(VerifyWireTest, FramesCrossASocketWholeAndABrokenOrSilentStreamIsSeen) {
  {
    Pair p;
    const std::string big(300000, 'r');  // more than a socket buffer: written and read in pieces
    std::string got;
    pid_t writer = ::fork();
    if (writer == 0) _exit(wire::WriteFrame(p.theirs, big) && wire::WriteFrame(p.theirs, "") ? 0 : 1);
    EXPECT_EQ(wire::ReadFrame(p.ours, got, 10), wire::Read::Frame);
    EXPECT_EQ(got, big);
    EXPECT_EQ(wire::ReadFrame(p.ours, got, 10), wire::Read::Frame);
    EXPECT_EQ(got, "");
    int status = 0;
    ::waitpid(writer, &status, 0);
    EXPECT_EQ(status, 0);
    p.Hang();
    EXPECT_EQ(wire::ReadFrame(p.ours, got, 10), wire::Read::End);
  }
  {
    Pair p;  // nothing comes
    std::string got;
    EXPECT_EQ(wire::ReadFrame(p.ours, got, 0.05), wire::Read::TimedOut);
    ASSERT_EQ(::write(p.theirs, "\x05\0\0\0ab", 6), 6);  // half a frame, then silence
    EXPECT_EQ(wire::ReadFrame(p.ours, got, 0.05), wire::Read::TimedOut);
  }
  {
    Pair p;  // half a frame, then the end
    std::string got;
    ASSERT_EQ(::write(p.theirs, "\x05\0\0\0ab", 6), 6);
    p.Hang();
    EXPECT_EQ(wire::ReadFrame(p.ours, got, 1), wire::Read::Broken);
  }
  {
    Pair p;  // a length past the limit is not waited for
    const uint32_t n = uint32_t(wire::kMaxFrameBytes + 1);
    const char head[4] = {char(n), char(n >> 8), char(n >> 16), char(n >> 24)};
    ASSERT_EQ(::write(p.theirs, head, 4), 4);
    std::string got;
    EXPECT_EQ(wire::ReadFrame(p.ours, got, 1), wire::Read::Broken);
    EXPECT_FALSE(wire::WriteFrame(p.theirs, std::string(wire::kMaxFrameBytes + 1, 'x')));
  }
  {
    Pair p;  // the other side gone: a write fails, and does not kill the writer with SIGPIPE
    p.Hang();
    EXPECT_FALSE(wire::WriteFrame(p.ours, "hello"));
  }
}

}  // namespace
