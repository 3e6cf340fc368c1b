/*
 * Runs a caller's httplib server on the loopback address from a background thread for as long as
 * one object lives. The port is bound before the thread starts, so it is known as soon as the
 * constructor ends; the destructor stops the server first, because the join waits for listening to
 * end.
 */
#include "support/loopback_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_support {

LoopbackServer::LoopbackServer(httplib::Server& server, int port) : server_(server) {
  if (port) {
    port_ = server_.bind_to_port("127.0.0.1", port) ? port : 0;
  } else {
    port_ = server_.bind_to_any_port("127.0.0.1");
  }
  EXPECT_GT(port_, 0) << "cannot bind a loopback port";
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  while (port_ > 0 && !server_.is_running()) std::this_thread::yield();  // so stop() is not missed
}

LoopbackServer::~LoopbackServer() {
  server_.stop();
  thread_.join();
}

std::string LoopbackServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int ClosedPort() {
  // Port 0 lets the system choose; getsockname then reads the choice back.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), size), 0);
  EXPECT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size), 0);
  ::close(fd);
  return ntohs(address.sin_port);
}

}  // namespace testing_support
