// The HTTP client against a small server of the test's own on the loopback address: answers come
// only through Poll, failures come back as answers, and a client going away never calls back.
#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/net/http_url.h"
#include "support/loopback_server.h"

namespace engine {
namespace {

using testing_support::ClosedPort;
using testing_support::LoopbackServer;

// Polls until DONE holds; the wall-clock bound only ends a hung test, it times nothing.
template <class Done>
bool PollUntil(HttpClient& client, Done done) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    client.Poll();
    std::this_thread::yield();
  }
  return true;
}

// A handler that holds its answer until released, so a request stays in flight.
struct Gate {
  std::mutex mutex;
  std::condition_variable changed;
  bool open = false;
  bool entered = false;
  void Wait() {
    std::unique_lock lock(mutex);
    entered = true;
    changed.notify_all();
    changed.wait_for(lock, std::chrono::seconds(20), [this] { return open; });
  }
  void WaitEntered() {
    std::unique_lock lock(mutex);
    changed.wait_for(lock, std::chrono::seconds(20), [this] { return entered; });
  }
  // PATH answers "ok" once the gate is open.
  void Serve(httplib::Server& server, const char* path) {
    server.Get(path, [this](const httplib::Request&, httplib::Response& res) {
      Wait();
      res.set_content("ok", "text/plain");
    });
  }
  void Open() {
    std::lock_guard lock(mutex);
    open = true;
    changed.notify_all();
  }
};

TEST(HttpClient, AnswersArriveOnlyThroughPollWithStatusBodyAndRetryAfter) {
  httplib::Server server;
  std::string seenBody, seenAuth, seenType, seenQuery;
  server.Post("/echo", [&](const httplib::Request& req, httplib::Response& res) {
    seenBody = req.body;
    seenAuth = req.get_header_value("Authorization");
    seenType = req.get_header_value("Content-Type");
    seenQuery = req.get_param_value("n");
    res.status = 503;
    res.set_header("Retry-After", "17");
    res.set_content("{\"error\":\"busy\"}", "application/json");
  });
  LoopbackServer loopback(server);

  HttpClient client;
  std::optional<HttpResponse> answer;
  HttpRequest request;
  request.method = "POST";
  request.url = loopback.Url("/echo?n=10");
  request.headers.emplace_back("Authorization", "Bearer abc");
  request.body = std::string("bytes\0with a zero", 17);
  request.contentType = "application/octet-stream";
  client.Send(request, [&](const HttpResponse& r) { answer = r; });
  EXPECT_EQ(client.inFlight(), 1u);
  // Whatever the network does meanwhile, nothing is delivered outside Poll.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(answer);

  ASSERT_TRUE(PollUntil(client, [&] { return answer.has_value(); }));
  EXPECT_EQ(answer->status, 503);
  EXPECT_EQ(answer->body, "{\"error\":\"busy\"}");
  EXPECT_EQ(answer->retryAfterSeconds, 17);
  EXPECT_TRUE(answer->error.empty());
  EXPECT_EQ(seenBody, request.body);
  EXPECT_EQ(seenAuth, "Bearer abc");
  EXPECT_EQ(seenType, "application/octet-stream");
  EXPECT_EQ(seenQuery, "10");
  EXPECT_EQ(client.inFlight(), 0u);
}

TEST(HttpClient, FailuresComeBackAsAnswersWithAReason) {
  httplib::Server server;
  Gate gate;
  gate.Serve(server, "/slow");
  server.Get("/huge", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(HttpClient::kMaxAnswerBytes + 1, 'x'), "text/plain");
  });
  LoopbackServer loopback(server);
  // A port nothing listens on: one the system handed out and that is closed again.
  const int closedPort = ClosedPort();

  struct Case {
    const char* what;
    std::string url;
    double timeout;
  };
  const Case cases[] = {
      {"refused", "http://127.0.0.1:" + std::to_string(closedPort) + "/", 5},
      {"timed out", loopback.Url("/slow"), 0.2},
      {"too large", loopback.Url("/huge"), 5},
      {"not http", "ftp://127.0.0.1/file", 5},
      {"no host", "http:///path", 5},
  };
  HttpClient client;
  for (const Case& c : cases) {
    std::optional<HttpResponse> answer;
    HttpRequest request;
    request.url = c.url;
    request.timeoutSeconds = c.timeout;
    client.Send(request, [&](const HttpResponse& r) { answer = r; });
    ASSERT_TRUE(PollUntil(client, [&] { return answer.has_value(); })) << c.what;
    EXPECT_EQ(answer->status, 0) << c.what;
    EXPECT_FALSE(answer->error.empty()) << c.what;
    EXPECT_TRUE(answer->body.empty()) << c.what;
  }
  gate.Open();
}

TEST(HttpClient, AClientGoingAwayStopsItsRequestAndNeverCallsBack) {
  httplib::Server server;
  Gate gate;
  gate.Serve(server, "/held");
  LoopbackServer loopback(server);
  bool called = false;
  auto client = std::make_unique<HttpClient>();
  HttpRequest request;
  request.url = loopback.Url("/held");
  request.timeoutSeconds = 30;
  client->Send(request, [&](const HttpResponse&) { called = true; });
  gate.WaitEntered();
  const auto before = std::chrono::steady_clock::now();
  client.reset();
  // Cut short rather than waited out: far under the request's 30 s.
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10));
  gate.Open();
  EXPECT_FALSE(called);
}

TEST(HttpClient, TooManyRequestsAtOnceAreRefusedNotQueuedForEver) {
  httplib::Server server;
  Gate gate;
  gate.Serve(server, "/held");
  LoopbackServer loopback(server);
  HttpClient client;
  int refused = 0, answered = 0;
  for (size_t i = 0; i < HttpClient::kMaxInFlight + 2; ++i) {
    HttpRequest request;
    request.url = loopback.Url("/held");
    client.Send(request, [&](const HttpResponse& r) { (r.status == 200 ? answered : refused)++; });
  }
  client.Poll();
  EXPECT_EQ(refused, 2);
  gate.Open();
  ASSERT_TRUE(PollUntil(client, [&] { return client.inFlight() == 0; }));
  EXPECT_EQ(answered, int(HttpClient::kMaxInFlight));
}

TEST(HttpUrl, TakesServerAddressesAndRefusesTheRest) {
  struct Case {
    const char* url;
    bool server;  // taken as a server's address
    const char* origin;
    const char* target;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8765", true, "http://127.0.0.1:8765", "/"},
      {"https://board.example.org/siren/", true, "https://board.example.org:443", "/siren/"},
      {"HTTP://localhost", true, "http://localhost:80", "/"},
      {"http://[::1]:9000/x", true, "http://[::1]:9000", "/x"},
      {"http://host/path?n=1", false, "http://host:80", "/path?n=1"},
      {"ftp://host/", false, nullptr, nullptr},
      {"host:8765", false, nullptr, nullptr},
      {"http://user:secret@host/", false, nullptr, nullptr},
      {"http://host:0/", false, nullptr, nullptr},
      {"http://host:65536/", false, nullptr, nullptr},
      {"http://host:/", false, nullptr, nullptr},
      {"http://ho st/", false, nullptr, nullptr},
      {"http://host/a b", false, nullptr, nullptr},
      {"http://host/#frag", false, nullptr, nullptr},
      {"http://host/\r\nX: y", false, nullptr, nullptr},
      {"http://[::1/", false, nullptr, nullptr},
      {"http://", false, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    std::string error;
    std::optional<HttpUrl> any = ParseHttpUrl(c.url, error);
    EXPECT_EQ(any.has_value(), c.origin != nullptr) << c.url << ": " << error;
    if (any && c.origin) {
      EXPECT_EQ(any->Origin(), c.origin) << c.url;
      EXPECT_EQ(any->target, c.target) << c.url;
    }
    error.clear();
    EXPECT_EQ(ParseServerUrl(c.url, error).has_value(), c.server) << c.url;
    if (!c.server) {
      EXPECT_FALSE(error.empty()) << c.url;
    }
  }
}

}  // namespace
}  // namespace engine
