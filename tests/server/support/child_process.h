#pragma once
// Programs the tests start: run to the end, or keep running until killed.
#include <sys/types.h>

#include <string>
#include <vector>

namespace server_test {

struct RunAs {
  bool change = false;  // run as UID/GID instead of this process's user
  uid_t uid = 0;
  gid_t gid = 0;
};

// Runs ARGV to its end, its output into LOG (appended); answers its exit code (-1 if it did not exit).
int RunToEnd(const std::vector<std::string>& argv, const std::string& log, RunAs user = {});

class ChildProcess {
 public:
  // Starts ARGV with stdout into a pipe this reads and stderr into LOG.
  ChildProcess(const std::vector<std::string>& argv, const std::string& log);
  ~ChildProcess();  // kills it if still running
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The next line of its stdout, waiting at most SECONDS; empty at its end or on time out.
  std::string ReadLine(double seconds);
  void Kill(int signal);
  // Waits for it to end; answers its exit code, or 128 + the signal that ended it.
  int Wait();
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string pending_;
};

}  // namespace server_test
