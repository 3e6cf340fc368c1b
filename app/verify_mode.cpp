#include "app/verify_mode.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/asset_loading.h"
#include "app/verify_run.h"
#include "engine/core/log.h"
#include "server/verify_wire.h"

namespace app {
namespace {

using server::Verdict;
namespace wire = server::wire;

// In the child: plays REPLAY from its saves in FOLDER and writes the answer to FD.
[[noreturn]] void PlayInChild(const engine::Replay& replay, const std::string& folder, int fd) {
  const bool sent = wire::WriteFrame(fd, wire::Answer(PlayVerifiedRun(replay, folder)));
  // No destructors, no exit handlers: the folder goes with the worker's clean-up, the rest with us.
  ::_exit(sent ? 0 : 1);
}

std::string HowItEnded(int status) {
  if (WIFSIGNALED(status)) return "the re-simulation was ended by signal " + std::to_string(WTERMSIG(status));
  return "the re-simulation ended with exit code " + std::to_string(WEXITSTATUS(status)) + " and no answer";
}

Verdict Replay(const engine::Replay& replay, double limitSeconds) {
  std::string error;
  const std::string folder = MakeVerifyFolder(error);
  if (folder.empty()) return VerifyFailed(error);
  int answer[2];
  if (::pipe2(answer, O_CLOEXEC) != 0) {
    std::filesystem::remove_all(folder);
    return VerifyFailed(std::string("cannot make a pipe: ") + std::strerror(errno));
  }
  const pid_t parent = ::getpid();
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(answer[0]);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives its worker
    if (::getppid() != parent) ::_exit(1);
    ::close(0);
    PlayInChild(replay, folder, answer[1]);
  }
  ::close(answer[1]);
  Verdict verdict;
  if (child < 0) {
    verdict = VerifyFailed(std::string("cannot start the re-simulation: ") + std::strerror(errno));
  } else {
    std::string body;
    const wire::Read read = wire::ReadFrame(answer[0], body, limitSeconds);
    if (read == wire::Read::TimedOut) ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (read == wire::Read::TimedOut) {
      char text[96];
      std::snprintf(text, sizeof text, "the re-simulation took longer than %g s and was stopped", limitSeconds);
      verdict = VerifyFailed(text);
    } else if (read != wire::Read::Frame || !wire::ParseAnswer(body, verdict)) {
      verdict = VerifyFailed(HowItEnded(status));
    }
  }
  ::close(answer[0]);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return verdict;
}

Verdict Verify(std::string_view request, double limitSeconds) {
  engine::Replay replay;
  Verdict verdict;
  if (!ReadVerifyRequest(request, replay, verdict)) return verdict;
  return Replay(replay, limitSeconds);
}

}  // namespace

int RunVerifyMode(const Options& options) {
  // Frames go out on a copy of stdout; stdout itself goes to stderr, so that nothing printed by
  // the way can break a frame.
  const int out = ::fcntl(1, F_DUPFD_CLOEXEC, 3);
  if (out < 0 || ::dup2(2, 1) < 0) {
    std::fprintf(stderr, "siren-dash: --verify: cannot hold stdout: %s\n", std::strerror(errno));
    return 1;
  }
  engine::Debug::SetStderrLevel(options.verbose ? engine::LogLevel::Log : engine::LogLevel::Error);
  // Loaded once; every run's child starts with them.
  std::unique_ptr<engine::TextureAtlas> atlas = LoadAssets(options.assets);
  for (std::string request;;) {
    const wire::Read read = wire::ReadFrame(0, request, -1);
    if (read == wire::Read::End) {
      RemoveEmptyPoolFolder();
      return 0;
    }
    if (read != wire::Read::Frame) {
      std::fprintf(stderr, "siren-dash: --verify: a request could not be read; stopping\n");
      return 2;
    }
    if (!wire::WriteFrame(out, wire::Answer(Verify(request, options.verifyLimit)))) return 2;
  }
}

}  // namespace app
