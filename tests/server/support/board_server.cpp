/*
 * Runs the board's HTTP interface inside the test program on a free loopback port and gives tests
 * a client for it. The server listens on its own thread from construction to destruction. Client
 * calls pass through one conversion that turns a failed request or a body that is not JSON into a
 * plain Reply, so tests can check failures like any other answer.
 */
#include "server/support/board_server.h"

#include <csignal>
#include <stdexcept>

namespace server_test {
namespace {

// A server that closes a connection mid-request (a body over the cap, a kill -9) must show up as
// a failed request, not end the test program.
const bool kIgnoreBrokenPipes = [] {
  // Writing to a closed connection then fails with an error instead of raising the signal. The
  // setting holds for the whole process.
  signal(SIGPIPE, SIG_IGN);
  return true;
}();

}  // namespace

BoardServer::BoardServer(server::Store& store, server::Verifier& verifier, server::ApiConfig config)
    : api_(store, verifier, std::move(config)) {
  api_.Mount(http_);
  // Binding comes before the thread starts, so the port is known at once and a failure throws
  // while there is no thread to join.
  port_ = http_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
  thread_ = std::thread([this] { http_.listen_after_bind(); });
  // stop() does nothing to a server not yet running, so a quick stop would leave it listening.
  while (!http_.is_running()) std::this_thread::yield();
}

BoardServer::~BoardServer() {
  // stop() makes the listening call return; without it the join would wait forever.
  http_.stop();
  thread_.join();
}

std::string Reply::Header(const std::string& name) const {
  const auto found = headers.find(name);
  return found == headers.end() ? std::string() : found->second;
}

std::string Reply::Error() const {
  return body.is_object() && body.contains("error") && body["error"].is_string() ? body["error"].get<std::string>()
                                                                                  : std::string();
}

Reply ToReply(const httplib::Result& result) {
  Reply reply;
  // Without a response the Reply keeps its default values, and callers read status 0 as a lost
  // server.
  if (!result) return reply;
  reply.status = result->status;
  reply.headers = result->headers;
  // The last argument turns parse exceptions off, so a body that is not JSON gives a discarded
  // value, for which Error() returns an empty string.
  reply.body = nlohmann::json::parse(result->body, nullptr, false);
  return reply;
}

BoardClient::BoardClient(int port) : client_("127.0.0.1", port) {
  client_.set_connection_timeout(5);
  client_.set_read_timeout(30);
}

Player BoardClient::Register() {
  const Reply reply = Post("/v1/players", "", {});
  if (reply.status != 201) throw std::runtime_error("register answered " + std::to_string(reply.status));
  return {reply.body.at("id").get<std::string>(), reply.body.at("token").get<std::string>()};
}

Reply BoardClient::SubmitWith(const std::string& date, const std::string& authorization, const std::string& body,
                              const std::string& query, const httplib::Headers& extra) {
  httplib::Headers headers = extra;
  // An empty authorization sends no header at all, not an empty one.
  if (!authorization.empty()) headers.emplace("Authorization", authorization);
  return Post("/v1/daily/" + date + "/runs" + query, body, headers);
}

Reply BoardClient::Submit(const Player& player, const std::string& date, const std::string& body,
                          const std::string& query) {
  return SubmitWith(date, "Bearer " + player.token, body, query);
}

Reply BoardClient::Get(const std::string& path) { return ToReply(client_.Get(path.c_str())); }

Reply BoardClient::Post(const std::string& path, const std::string& body, const httplib::Headers& headers) {
  return ToReply(client_.Post(path.c_str(), headers, body, "application/octet-stream"));
}

}  // namespace server_test
