/*
 * Starts the server on a port the system picks and learns that port from the first line it prints.
 */
#include "server/support/server_process.h"

#include <stdexcept>

namespace server_test {

ServerProcess::ServerProcess(const std::string& program, const std::vector<std::string>& flags, const std::string& log) {
  std::vector<std::string> argv{program, "--port", "0"};
  argv.insert(argv.end(), flags.begin(), flags.end());
  child_ = std::make_unique<ChildProcess>(argv, log);
  const std::string line = child_->ReadLine(60);
  const std::string marker = "listening on http://127.0.0.1:";
  const auto at = line.find(marker);
  // A time out gives an empty line and ends here too; the throw destroys child_, which kills the
  // process.
  if (at == std::string::npos) throw std::runtime_error("siren-dash-server did not start (see " + log + "): '" + line + "'");
  port_ = std::stoi(line.substr(at + marker.size()));
}

}  // namespace server_test
