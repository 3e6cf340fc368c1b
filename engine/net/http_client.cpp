#include "engine/net/http_client.h"

#include <algorithm>

#include "engine/net/http_transport.h"

namespace engine {

HttpClient::HttpClient() : HttpClient(nullptr) {}

HttpClient::HttpClient(std::unique_ptr<HttpTransport> transport)
    : transport_(transport ? std::move(transport) : MakePlatformHttpTransport()) {}

// The transport goes first: it stops what is in flight, so no answer arrives for a callback gone.
HttpClient::~HttpClient() { transport_.reset(); }

void HttpClient::Send(HttpRequest request, Callback done) {
  // Unique in the process: a browser fetch of a client gone may still answer, and must not be
  // taken for a newer client's.
  static unsigned long next = 1;
  const unsigned long id = next++;
  callbacks_.push_back({id, std::move(done)});
  std::string error;
  std::optional<HttpUrl> target = ParseHttpUrl(request.url, error);
  if (request.method != "GET" && request.method != "POST") error = "the method " + request.method + " is not sent";
  if (callbacks_.size() > kMaxInFlight) error = "too many requests at once";
  if (!target || !error.empty()) {
    HttpResponse refused;
    refused.error = error;
    answered_.emplace_back(id, std::move(refused));
    return;
  }
  transport_->Start(id, request, *target);
}

void HttpClient::Answer(unsigned long id, HttpResponse response) {
  auto it = std::find_if(callbacks_.begin(), callbacks_.end(), [id](const Waiting& w) { return w.id == id; });
  if (it == callbacks_.end()) return;
  Callback done = std::move(it->done);
  callbacks_.erase(it);
  if (done) done(response);  // may Send again: the list is not held across the call
}

void HttpClient::Poll() {
  std::vector<HttpTransport::Finished> finished;
  finished.swap(answered_);
  transport_->Collect(finished);
  for (auto& [id, response] : finished) Answer(id, std::move(response));
}

}  // namespace engine
