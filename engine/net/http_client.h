#pragma once
// Asynchronous HTTP requests whose answers come back on the frame thread. Send hands a request to
// the platform (a worker thread over cpp-httplib on the desktop, the page's fetch in the browser)
// and returns at once; Poll, called once a frame, runs the callback of every request that has
// finished since. Nothing here blocks a frame, and nothing throws: a request that gets no answer
// (no route, refused, timed out, too many at once, an answer too large) still calls back, with
// status 0 and the reason in `error`.
//
// The client never logs a request's headers or body: they may hold a token.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
  std::string method = "GET";  // "GET" or "POST"
  std::string url;             // absolute http:// or https:// URL, path and query included
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;         // sent with a POST
  std::string contentType;  // of the body
  double timeoutSeconds = 10;  // to connect, and for each read or write after
};

struct HttpResponse {
  int status = 0;     // the HTTP status; 0 when there is no answer, and ERROR says why
  std::string body;   // at most HttpClient::kMaxAnswerBytes
  std::string error;  // "cannot connect", "timed out", ... (empty with an answer)
  double retryAfterSeconds = -1;  // the answer's Retry-After in seconds; -1 when it has none
};

class HttpTransport;

class HttpClient {
 public:
  static constexpr size_t kMaxAnswerBytes = size_t(1) << 20;
  static constexpr size_t kMaxInFlight = 16;  // a Send past this is answered "too many requests at once"

  using Callback = std::function<void(const HttpResponse&)>;

  // Over the platform's transport; the headless build has the desktop's.
  HttpClient();
  // Over TRANSPORT (the platform's when null).
  explicit HttpClient(std::unique_ptr<HttpTransport> transport);
  // Stops what is in flight; callbacks not yet run are dropped, never run later.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts REQUEST; DONE runs once, from a later Poll (frame thread only). A malformed URL is answered that way too.
  void Send(HttpRequest request, Callback done);
  // Runs the callbacks of the requests finished since the last Poll, in the order they finished.
  void Poll();
  // Requests sent whose callback has not run yet.
  size_t inFlight() const { return callbacks_.size(); }

 private:
  struct Waiting {
    unsigned long id;
    Callback done;
  };
  void Answer(unsigned long id, HttpResponse response);

  std::unique_ptr<HttpTransport> transport_;
  std::vector<Waiting> callbacks_;
  std::vector<std::pair<unsigned long, HttpResponse>> answered_;  // refused before the transport saw them
};

}  // namespace engine
