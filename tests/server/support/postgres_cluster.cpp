/*
 * Sets up a throwaway PostgreSQL server and stops it again. The constructor makes a data folder
 * with initdb, using a random password, then starts the server through pg_ctl on a free loopback
 * port; url_ is set only once that succeeds. The tools run as the user ClusterUser picks, so the
 * folder and password file are handed to that user first. Their output gathers in log_, which goes
 * into the exception when initdb or the start fails.
 */
#include "server/support/postgres_cluster.h"

#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "server/support/child_process.h"

namespace server_test {
namespace {

namespace fs = std::filesystem;

RunAs ClusterUser() {
  if (geteuid() != 0) return {};
  const passwd* user = getpwnam("postgres");
  if (!user) throw std::runtime_error("running as root and there is no 'postgres' user to run PostgreSQL as");
  return {true, user->pw_uid, user->pw_gid};
}

int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  // Port 0 makes the kernel pick a free port; getsockname then tells which.
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    close(fd);
    throw std::runtime_error("no free port");
  }
  const int port = ntohs(address.sin_port);
  close(fd);
  return port;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string RandomPassword() {
  std::ifstream random("/dev/urandom", std::ios::binary);
  std::string password;
  static constexpr char kDigits[] = "0123456789abcdef";
  // The low four bits of each random byte pick one hex digit.
  for (int i = 0; i < 24; ++i) password += kDigits[random.get() & 15];
  return password;
}

}  // namespace

std::optional<std::string> PostgresCluster::FindBinaries() {
  std::error_code ec;
  std::optional<std::string> best;
  // With the error code, a missing folder gives an empty loop instead of an exception. The
  // greatest path as text wins: of 15 and 17, 17.
  for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec)) {
    const fs::path bin = entry.path() / "bin";
    if (fs::exists(bin / "initdb", ec) && fs::exists(bin / "pg_ctl", ec) && (!best || bin.string() > *best))
      best = bin.string();
  }
  return best;
}

PostgresCluster::PostgresCluster(const std::string& binaries) : bin_(binaries), folder_(std::make_unique<TempFolder>()) {
  const RunAs user = ClusterUser();
  // mkdtemp opens the folder to its owner alone, so the postgres user could not enter one that
  // root made.
  if (user.change && chown(folder_->path().c_str(), user.uid, user.gid) != 0)
    throw std::runtime_error("cannot hand " + folder_->path() + " to the postgres user");
  data_ = folder_->path() + "/data";
  log_ = folder_->path() + "/tools.log";
  const std::string serverLog = folder_->path() + "/postgres.log";  // written by the cluster's user
  const std::string passwordFile = folder_->path() + "/password";
  const std::string password = RandomPassword();
  {
    std::ofstream out(passwordFile);
    out << password << "\n";
  }
  fs::permissions(passwordFile, fs::perms::owner_read | fs::perms::owner_write);
  if (user.change && chown(passwordFile.c_str(), user.uid, user.gid) != 0)
    throw std::runtime_error("cannot hand the password file to the postgres user");
  const int initdb = RunToEnd({bin_ + "/initdb", "-D", data_, "-U", "siren", "--auth=scram-sha-256",
                               "--pwfile=" + passwordFile, "-N", "-E", "UTF8", "--locale=C"},
                              log_, user);
  // Only initdb needs this file, so it goes before the result is checked, whether or not that
  // worked.
  fs::remove(passwordFile);
  if (initdb != 0) throw std::runtime_error("initdb failed (" + std::to_string(initdb) + "):\n" + ReadAll(log_));
  // libpq reads the password from here, so url_ does not carry it.
  setenv("PGPASSWORD", password.c_str(), 1);
  // A port found free can be taken before the server binds it: try a few.
  for (int attempt = 0; attempt < 3 && !started_; ++attempt) {
    const int port = FreePort();
    // -w makes pg_ctl wait, up to 60 seconds, until the server is up, so url_ can be used once
    // this gives 0.
    const int code = RunToEnd({bin_ + "/pg_ctl", "-D", data_, "-l", serverLog, "-w", "-t", "60", "-o",
                               "-c listen_addresses=127.0.0.1 -c port=" + std::to_string(port) +
                                   " -c unix_socket_directories=" + folder_->path(),
                               "start"},
                              log_, user);
    if (code == 0) {
      started_ = true;
      url_ = "postgresql://siren@127.0.0.1:" + std::to_string(port) + "/postgres";
    }
  }
  if (!started_) throw std::runtime_error("PostgreSQL did not start:\n" + ReadAll(log_) + ReadAll(serverLog));
}

PostgresCluster::~PostgresCluster() {
  // Immediate mode skips the clean shutdown; the data goes anyway with folder_, which is removed
  // after this body.
  if (started_) RunToEnd({bin_ + "/pg_ctl", "-D", data_, "-m", "immediate", "-w", "stop"}, log_, ClusterUser());
}

}  // namespace server_test
