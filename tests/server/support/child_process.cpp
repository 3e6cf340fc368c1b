/*
 * Starts programs with fork and execv, either to run to their end or to be kept with their stdout
 * on a pipe. The argument array and the file descriptors are made ready before the fork, so the
 * child only redirects, changes user if asked and execs. Both ways turn the wait status into one
 * exit code.
 */
#include "server/support/child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace server_test {
namespace {

// The pointers refer into ARGV's strings, so ARGV must outlive them unchanged; execv needs the
// closing null.
std::vector<char*> Pointers(const std::vector<std::string>& argv) {
  std::vector<char*> out;
  for (const auto& arg : argv) out.push_back(const_cast<char*>(arg.c_str()));
  out.push_back(nullptr);
  return out;
}

// In the child, before exec: only async-signal-safe calls.
[[noreturn]] void Become(const std::vector<char*>& args, int stdoutFd, int logFd, RunAs user) {
  if (stdoutFd >= 0) dup2(stdoutFd, STDOUT_FILENO);
  if (logFd >= 0) {
    if (stdoutFd < 0) dup2(logFd, STDOUT_FILENO);
    dup2(logFd, STDERR_FILENO);
  }
  // Groups and gid go first: after setuid the process would no longer have the right to change
  // them.
  if (user.change && (setgroups(0, nullptr) != 0 || setgid(user.gid) != 0 || setuid(user.uid) != 0)) _exit(126);
  execv(args[0], args.data());
  _exit(127);
}

int ExitCode(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A child ended by SIGKILL (9) gives 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

int RunToEnd(const std::vector<std::string>& argv, const std::string& log, RunAs user) {
  const auto args = Pointers(argv);
  const int logFd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) Become(args, -1, logFd, user);
  if (logFd >= 0) close(logFd);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  return ExitCode(status);
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& log) {
  const auto args = Pointers(argv);
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const int logFd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) Become(args, pipeFds[1], logFd, {});
  // While the parent held this write end open, read would not report the end of the child's
  // output.
  close(pipeFds[1]);
  if (logFd >= 0) close(logFd);
  out_ = pipeFds[0];
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    Wait();
  }
  if (out_ >= 0) close(out_);
}

std::string ChildProcess::ReadLine(double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (true) {
    if (const auto end = pending_.find('\n'); end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Less than a millisecond left rounds down to 0 and counts as timed out.
    if (left.count() <= 0) return {};
    pollfd wait{out_, POLLIN, 0};
    if (poll(&wait, 1, int(left.count())) <= 0) continue;
    char buffer[512];
    const ssize_t got = read(out_, buffer, sizeof buffer);
    // At the end of output an unfinished last line stays in pending_ and is not returned.
    if (got <= 0) return {};
    pending_.append(buffer, size_t(got));
  }
}

void ChildProcess::Kill(int signal) {
  if (pid_ > 0) kill(pid_, signal);
}

int ChildProcess::Wait() {
  if (pid_ <= 0) return -1;
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0) {
  }
  // Forgets the reaped pid, which the system may reuse, so a later Kill or the destructor signals
  // nothing.
  pid_ = -1;
  return ExitCode(status);
}

}  // namespace server_test
