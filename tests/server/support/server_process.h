#pragma once
// siren-dash-server as a process of its own on a free loopback port, for the checks that kill it.
#include <memory>
#include <string>
#include <vector>

#include "server/support/child_process.h"

namespace server_test {

class ServerProcess {
 public:
  // Starts PROGRAM with FLAGS and --port 0, its log into LOG; throws when it does not say where it
  // listens within a minute.
  ServerProcess(const std::string& program, const std::vector<std::string>& flags, const std::string& log);
  int port() const { return port_; }
  void Kill9() { child_->Kill(9), child_->Wait(); }

 private:
  std::unique_ptr<ChildProcess> child_;
  int port_ = 0;
};

}  // namespace server_test
