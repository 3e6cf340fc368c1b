#pragma once
// What carries a request for HttpClient: the platform's (http_transport_desktop.cpp over
// cpp-httplib, http_transport_web.cpp over fetch), or a test's. Start is called on the frame
// thread and returns at once; Collect, on the frame thread, hands over the answers finished since.
#include <memory>
#include <utility>
#include <vector>

#include "engine/net/http_client.h"
#include "engine/net/http_url.h"

namespace engine {

class HttpTransport {
 public:
  using Finished = std::pair<unsigned long, HttpResponse>;
  virtual ~HttpTransport() = default;
  // Begins REQUEST (its URL already checked as TARGET) under ID.
  virtual void Start(unsigned long id, const HttpRequest& request, const HttpUrl& target) = 0;
  // Appends the answers finished since the last call to OUT.
  virtual void Collect(std::vector<Finished>& out) = 0;
};

// The platform's transport.
std::unique_ptr<HttpTransport> MakePlatformHttpTransport();

}  // namespace engine
