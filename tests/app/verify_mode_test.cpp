// siren-dash --verify as the pool sees it from outside: stdout carries nothing but answer frames,
// the worker goes on after a refusal, ends cleanly when its input ends, and stops with code 2 on a
// stream it cannot trust instead of waiting for bytes that never come.
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "server/verify_wire.h"
#include "support/headless_test.h"

namespace {

namespace wire = server::wire;

struct Worker {
  pid_t pid = -1;
  int fd = -1;
  explicit Worker(const std::string& tmp = "") {
    int pair[2];
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    pid = ::fork();
    if (pid == 0) {
      if (!tmp.empty()) ::setenv("TMPDIR", tmp.c_str(), 1);
      ::dup2(pair[1], 0);
      ::dup2(pair[1], 1);
      ::close(pair[0]);
      ::close(pair[1]);
      ::execl(SIREN_GAME, SIREN_GAME, "--verify", "--assets", SIREN_ASSET_DIR, static_cast<char*>(nullptr));
      _exit(127);
    }
    ::close(pair[1]);
    fd = pair[0];
  }
  // Closes our end and waits: the exit code, or -1 when it did not exit by itself in time.
  int End(bool closeFirst = true) {
    if (closeFirst) ::shutdown(fd, SHUT_WR);
    int status = 0;
    for (int i = 0; i < 2000; ++i, ::usleep(5000))
      if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
  }
  ~Worker() { ::close(fd); }
};

TEST(VerifyModeTest, AnswersEachRequestInOrderAndEndsWhenItsInputEndsTakingThePoolsFolderAlong) {
  // The folder a pool makes for its worker (a killed pool cannot remove it).
  const std::filesystem::path tmp = testing_support::MakeTempFolder("siren-dash-verifier");
  Worker w(tmp.string());
  for (const char* date : {"2026-12-26", "not-a-date"}) {
    ASSERT_TRUE(wire::WriteFrame(w.fd, wire::Request(date, "no replay at all")));
    std::string body;
    ASSERT_EQ(wire::ReadFrame(w.fd, body, 60), wire::Read::Frame);
    server::Verdict v;
    ASSERT_TRUE(wire::ParseAnswer(body, v)) << body;
    EXPECT_EQ(v.kind, server::Verdict::Kind::Refused);
    EXPECT_NE(v.reason.find(date[0] == 'n' ? "is not a date" : "not a siren-dash replay"), std::string::npos) << v.reason;
  }
  EXPECT_EQ(w.End(), 0);
  std::string rest;
  EXPECT_EQ(wire::ReadFrame(w.fd, rest, 1), wire::Read::End);  // nothing else came out
  EXPECT_FALSE(std::filesystem::exists(tmp));
  std::filesystem::remove_all(tmp);
}

TEST(VerifyModeTest, AStreamItCannotTrustStopsIt) {
  {
    Worker w;  // a length past any request
    const char head[4] = {'\xff', '\xff', '\xff', '\x7f'};
    ASSERT_EQ(::write(w.fd, head, 4), 4);
    EXPECT_EQ(w.End(false), 2);
  }
  {
    Worker w;  // half a request, then the end
    ASSERT_EQ(::write(w.fd, "\x40\0\0\0abc", 7), 7);
    EXPECT_EQ(w.End(), 2);
  }
}

}  // namespace
