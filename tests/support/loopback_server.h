#pragma once
// A cpp-httplib server of a test's own on the loopback address, serving from its own thread until
// it goes out of scope: the peer for the HTTP client's and the leaderboard's tests.
#include <httplib.h>

#include <string>
#include <thread>

namespace testing_support {

class LoopbackServer {
 public:
  // On a free port, or on PORT when given (one ClosedPort handed out).
  explicit LoopbackServer(httplib::Server& server, int port = 0);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // "http://127.0.0.1:PORT" and PATH.
  std::string Url(const std::string& path = {}) const;
  int port() const { return port_; }

 private:
  httplib::Server& server_;
  int port_ = 0;
  std::thread thread_;
};

// A loopback port the system handed out and that nothing listens on any more.
int ClosedPort();

}  // namespace testing_support
