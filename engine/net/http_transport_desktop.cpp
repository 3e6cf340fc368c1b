// Requests over cpp-httplib on one worker thread of their own, one at a time: the game sends a few
// small requests a session, and one connection at a time keeps the answers in the order sent.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "engine/net/http_transport.h"

namespace engine {
namespace {

struct Job {
  unsigned long id;
  HttpRequest request;
  HttpUrl target;
};

std::string Describe(httplib::Error error) {
  switch (error) {
    case httplib::Error::Connection:
      return "cannot connect";
    case httplib::Error::Read:
      return "the answer could not be read (timed out or cut off)";
    case httplib::Error::Write:
      return "the request could not be sent (timed out or cut off)";
    case httplib::Error::ConnectionTimeout:
      return "timed out connecting";
    case httplib::Error::SSLConnection:
    case httplib::Error::SSLLoadingCerts:
    case httplib::Error::SSLServerVerification:
      return "the secure connection failed";
    case httplib::Error::Canceled:
      return "too large an answer";
    default:
      return "no answer (" + httplib::to_string(error) + ")";
  }
}

// Retry-After as a number of seconds; the date form is not used by our servers.
double RetryAfter(const httplib::Headers& headers) {
  auto it = headers.find("Retry-After");
  if (it == headers.end() || it->second.empty() || it->second.size() > 9) return -1;
  double seconds = 0;
  for (char c : it->second) {
    if (c < '0' || c > '9') return -1;
    seconds = seconds * 10 + (c - '0');
  }
  return seconds;
}

class DesktopTransport : public HttpTransport {
 public:
  DesktopTransport() : worker_([this] { Run(); }) {}
  ~DesktopTransport() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      if (current_) current_->stop();  // ends a request waiting on the network at once
    }
    wake_.notify_all();
    worker_.join();
  }

  void Start(unsigned long id, const HttpRequest& request, const HttpUrl& target) override {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back({id, request, target});
    }
    wake_.notify_all();
  }

  void Collect(std::vector<Finished>& out) override {
    std::lock_guard lock(mutex_);
    for (Finished& f : finished_) out.push_back(std::move(f));
    finished_.clear();
  }

 private:
  void Run() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      HttpResponse response;
      try {
        response = Perform(job);
      } catch (const std::exception& e) {  // the library's own (a resolver, a regex): an answer, never a crash
        response = {};
        response.error = std::string("the request failed: ") + e.what();
      }
      std::lock_guard lock(mutex_);
      finished_.emplace_back(job.id, std::move(response));
    }
  }

  HttpResponse Perform(const Job& job) {
    httplib::Client client(job.target.Origin());
    const auto timeout = std::chrono::duration<double>(job.request.timeoutSeconds);
    const auto usec = std::chrono::duration_cast<std::chrono::microseconds>(timeout);
    client.set_connection_timeout(usec);
    client.set_read_timeout(usec);
    client.set_write_timeout(usec);
    client.set_follow_location(false);
    client.set_keep_alive(false);
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return {};
      current_ = &client;
    }
    // Whichever way this ends, stopping must no longer reach a client that is gone.
    struct Forget {
      DesktopTransport* transport;
      ~Forget() {
        std::lock_guard lock(transport->mutex_);
        transport->current_ = nullptr;
      }
    } forget{this};

    httplib::Request req;
    req.method = job.request.method;
    req.path = job.target.target;
    for (const auto& [name, value] : job.request.headers) req.headers.emplace(name, value);
    if (job.request.method == "POST") {
      req.body = job.request.body;
      req.headers.emplace("Content-Type",
                          job.request.contentType.empty() ? "application/octet-stream" : job.request.contentType);
    }
    HttpResponse response;
    req.content_receiver = [&response](const char* data, size_t size, uint64_t, uint64_t) {
      if (response.body.size() + size > HttpClient::kMaxAnswerBytes) return false;
      response.body.append(data, size);
      return true;
    };
    httplib::Response res;
    httplib::Error error = httplib::Error::Success;
    const bool answered = client.send(req, res, error);
    if (!answered) {
      response = {};
      response.error = Describe(error);
      return response;
    }
    response.status = res.status;
    response.retryAfterSeconds = RetryAfter(res.headers);
    return response;
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::vector<Finished> finished_;
  httplib::Client* current_ = nullptr;  // the request being made, so stopping can cut it short
  bool stopping_ = false;
  std::thread worker_;  // last: it starts once everything above is made
};

}  // namespace

std::unique_ptr<HttpTransport> MakePlatformHttpTransport() { return std::make_unique<DesktopTransport>(); }

}  // namespace engine
