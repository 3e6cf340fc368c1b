#pragma once
// A PostgreSQL of the test's own: Debian's initdb and pg_ctl on a private port and data folder
// under a temp folder, with a random password; stopped and removed when this goes. When root
// runs the tests, the cluster runs as the "postgres" user (PostgreSQL refuses root).
#include <memory>
#include <optional>
#include <string>

#include "server/support/temp_folder.h"

namespace server_test {

class PostgresCluster {
 public:
  // The folder of initdb and pg_ctl, or nothing when PostgreSQL is not installed.
  static std::optional<std::string> FindBinaries();

  // Starts the cluster; throws std::runtime_error with the server's log when it cannot.
  explicit PostgresCluster(const std::string& binaries);
  ~PostgresCluster();

  // postgresql://USER@127.0.0.1:PORT/postgres; the password is in PGPASSWORD for this process.
  const std::string& url() const { return url_; }

 private:
  std::string bin_;
  std::unique_ptr<TempFolder> folder_;
  std::string data_, log_, url_;
  bool started_ = false;
};

}  // namespace server_test
