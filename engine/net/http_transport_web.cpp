// Requests through the page's fetch. The browser runs them between frames; their answers wait in
// a list until the frame's Poll takes them. The page's JavaScript asks the C side for room for an
// answer's bytes (siren_http_room) and then says it is complete (siren_http_done).
#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/net/http_transport.h"

namespace engine {
namespace {

std::vector<HttpTransport::Finished>& Answered() {
  static auto* finished = new std::vector<HttpTransport::Finished>;
  return *finished;
}
std::string& Room() {
  static auto* room = new std::string;
  return *room;
}

// fetch's own limit of time is an AbortController's: the request ends as timed out. An answer
// over the cap is refused before its bytes are copied in.
EM_JS(void, siren_http_fetch, (double id, const char* method, const char* url, const char* headers, const char* body,
                               double bodySize, double timeoutMs, double maxBytes), {
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(), timeoutMs);
  const init = {method : UTF8ToString(method), headers : JSON.parse(UTF8ToString(headers)),
                signal : controller.signal, redirect : 'error', credentials : 'omit'};
  if (bodySize > 0) init.body = HEAPU8.slice(body, body + bodySize);
  fetch(UTF8ToString(url), init)
      .then((answer) => answer.arrayBuffer().then((buffer) => {
        clearTimeout(timer);
        const bytes = new Uint8Array(buffer);
        const retry = answer.headers.get('Retry-After');
        const seconds = retry !== null && /^[0-9]{1,9}$/.test(retry) ? Number(retry) : -1;
        if (bytes.length > maxBytes) {
          _siren_http_done(id, 0, 0, -1, 3);
          return;
        }
        const room = _siren_http_room(bytes.length);
        HEAPU8.set(bytes, room);
        _siren_http_done(id, answer.status, bytes.length, seconds, 0);
      }))
      .catch(() => {
        clearTimeout(timer);
        _siren_http_done(id, 0, 0, -1, controller.signal.aborted ? 1 : 2);
      });
});

class WebTransport : public HttpTransport {
 public:
  void Start(unsigned long id, const HttpRequest& request, const HttpUrl&) override {
    nlohmann::json headers = nlohmann::json::object();
    for (const auto& [name, value] : request.headers) headers[name] = value;
    const bool post = request.method == "POST";
    if (post) headers["Content-Type"] = request.contentType.empty() ? "application/octet-stream" : request.contentType;
    siren_http_fetch(double(id), request.method.c_str(), request.url.c_str(), headers.dump().c_str(),
                     request.body.data(), post ? double(request.body.size()) : 0, request.timeoutSeconds * 1000,
                     double(HttpClient::kMaxAnswerBytes));
  }
  void Collect(std::vector<Finished>& out) override {
    for (Finished& f : Answered()) out.push_back(std::move(f));
    Answered().clear();
  }
};

}  // namespace

std::unique_ptr<HttpTransport> MakePlatformHttpTransport() { return std::make_unique<WebTransport>(); }

}  // namespace engine

extern "C" {

EMSCRIPTEN_KEEPALIVE char* siren_http_room(double size) {
  engine::Room().assign(size_t(size), '\0');
  return engine::Room().data();
}

// FAILURE: 0 an answer (its bytes in the room), 1 timed out, 2 no answer, 3 too large an answer.
EMSCRIPTEN_KEEPALIVE void siren_http_done(double id, int status, double size, double retryAfter, int failure) {
  static const char* const kWhy[] = {"", "timed out", "cannot connect", "too large an answer"};
  engine::HttpResponse response;
  response.status = failure ? 0 : status;
  response.error = kWhy[failure >= 0 && failure <= 3 ? failure : 2];
  if (!failure) response.body.assign(engine::Room().data(), size_t(size));
  response.retryAfterSeconds = retryAfter;
  engine::Answered().emplace_back((unsigned long)(id), std::move(response));
}

}  // extern "C"
