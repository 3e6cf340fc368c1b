// A page on another origin calling the API from a browser, as the browser's CORS checks see it
// over real HTTP: the preflight of the POSTs, the headers on every answer (refusals and the
// library's own answers too, so the page can read why), and nothing at all for origins not listed.
#include "server/cross_origin.h"

#include <gtest/gtest.h>

#include <string>

#include "server/support/board_server.h"
#include "server/support/board_store.h"
#include "server/support/fake_verifier.h"

namespace server_test {
namespace {

constexpr const char* kPage = "https://play.example.com";
constexpr const char* kDay = "2026-12-26";
const std::string kRuns = std::string("/v1/daily/") + kDay + "/runs";

class CrossOriginTest : public ::testing::Test {
 protected:
  void Serve(std::vector<std::string> origins, server::ApiConfig config = {}) {
    server_.reset();
    config.allowedOrigins = std::move(origins);
    config.now = [] { return int64_t(1'798'000'000); };
    server_ = std::make_unique<BoardServer>(board_.store(), verifier_, config);
    client_ = std::make_unique<BoardClient>(server_->port());
  }

  // What a browser asks before a POST with a token and a body of its own type.
  Reply Preflight(const std::string& path, const std::string& origin) {
    httplib::Headers headers{{"Access-Control-Request-Method", "POST"},
                             {"Access-Control-Request-Headers", "authorization,content-type"}};
    if (!origin.empty()) headers.emplace("Origin", origin);
    return ToReply(client_->raw().Options(path.c_str(), headers));
  }
  Reply GetFrom(const std::string& path, const std::string& origin) {
    return ToReply(client_->raw().Get(path.c_str(), {{"Origin", origin}}));
  }
  Reply PostFrom(const std::string& path, const std::string& origin, const std::string& body,
                 httplib::Headers headers = {}) {
    headers.emplace("Origin", origin);
    return client_->Post(path, body, headers);
  }

  BoardStore board_{StoreKind::Sqlite};
  FakeVerifier verifier_;
  std::unique_ptr<BoardServer> server_;
  std::unique_ptr<BoardClient> client_;
};

// Comma-separated names of a header, in lower case, for "does it list X".
bool Lists(const std::string& header, const std::string& name) {
  std::string lower;
  for (char c : header) lower += char(std::tolower(static_cast<unsigned char>(c)));
  size_t at = 0;
  while (at <= lower.size()) {
    size_t end = lower.find(',', at);
    if (end == std::string::npos) end = lower.size();
    std::string item = lower.substr(at, end - at);
    item.erase(0, item.find_first_not_of(' '));
    item.erase(item.find_last_not_of(' ') + 1);
    if (item == name) return true;
    at = end + 1;
  }
  return false;
}

TEST_F(CrossOriginTest, HelloAPageOfAnAllowedOriginRegistersSubmitsAndReadsTheBoard) {
  Serve({"https://other.example.org", kPage});
  for (const std::string& path : {std::string("/v1/players"), kRuns}) {
    const Reply preflight = Preflight(path, kPage);
    EXPECT_EQ(preflight.status, 204) << path;
    EXPECT_EQ(preflight.Header("Access-Control-Allow-Origin"), kPage) << path;
    EXPECT_TRUE(Lists(preflight.Header("Access-Control-Allow-Methods"), "post")) << path;
    EXPECT_TRUE(Lists(preflight.Header("Access-Control-Allow-Headers"), "authorization")) << path;
    EXPECT_TRUE(Lists(preflight.Header("Access-Control-Allow-Headers"), "content-type")) << path;
    EXPECT_EQ(preflight.Header("Access-Control-Max-Age"), std::to_string(server::CrossOrigin::kPreflightSeconds));
    EXPECT_EQ(preflight.Header("Access-Control-Allow-Credentials"), "") << "tokens, never cookies";
  }

  const Reply registered = PostFrom("/v1/players", kPage, "{}");
  ASSERT_EQ(registered.status, 201);
  EXPECT_EQ(registered.Header("Access-Control-Allow-Origin"), kPage);
  EXPECT_TRUE(Lists(registered.Header("Vary"), "origin")) << "the answer depends on the page that asked";
  const Player player{registered.body["id"], registered.body["token"]};

  const Reply run =
      PostFrom(kRuns + "?seconds=61.5&coins=3", kPage, "run 61.5 3", {{"Authorization", "Bearer " + player.token}});
  ASSERT_EQ(run.status, 201) << run.body;
  EXPECT_EQ(run.Header("Access-Control-Allow-Origin"), kPage);
  EXPECT_TRUE(Lists(run.Header("Access-Control-Expose-Headers"), "retry-after"));

  const Reply top = GetFrom(std::string("/v1/daily/") + kDay + "/top", kPage);
  ASSERT_EQ(top.status, 200);
  EXPECT_EQ(top.body["top"][0]["player"], player.id);
  EXPECT_EQ(top.Header("Access-Control-Allow-Origin"), kPage);
  EXPECT_EQ(
      GetFrom(std::string("/v1/daily/") + kDay + "/players/" + player.id, kPage).Header("Access-Control-Allow-Origin"),
      kPage);
}

TEST_F(CrossOriginTest, RefusalsAndTheLibrarysOwnAnswersCarryTheHeadersSoThePageCanReadWhy) {
  server::ApiConfig config;
  config.maxBodyBytes = 64;
  config.runsPerMinute = 1;
  Serve({kPage}, config);
  const Player player = client_->Register();
  const httplib::Headers token{{"Authorization", "Bearer " + player.token}};
  ASSERT_EQ(PostFrom(kRuns, kPage, "run 10 1", token).status, 201);
  const struct {
    const char* name;
    int status;
    Reply reply;
  } cases[] = {
      {"a bad token", 401, PostFrom(kRuns, kPage, "run 10 1", {{"Authorization", "Bearer nope"}})},
      {"no such endpoint", 404, GetFrom("/v1/nowhere", kPage)},
      {"a body over the cap, refused by the library", 413, PostFrom("/v1/players", kPage, std::string(100, 'x'))},
      {"a compressed body", 415, PostFrom(kRuns, kPage, "run 10 1", {{"Content-Encoding", "gzip"}})},
      {"past the player's limit", 429, PostFrom(kRuns, kPage, "run 11 1", token)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.reply.status, c.status) << c.name;
    EXPECT_FALSE(c.reply.Error().empty()) << c.name;
    EXPECT_EQ(c.reply.Header("Access-Control-Allow-Origin"), kPage) << c.name;
  }
  // The page is told how long to wait: the header is readable from its script.
  EXPECT_FALSE(cases[4].reply.Header("Retry-After").empty());
  EXPECT_TRUE(Lists(cases[4].reply.Header("Access-Control-Expose-Headers"), "retry-after"));
}

TEST_F(CrossOriginTest, OriginsNotListedGetNoHeadersAndTheirPreflightIsRefused) {
  Serve({kPage, "http://127.0.0.1:8080"});
  const char* strangers[] = {
      "https://evil.example.net",
      "https://play.example.com.evil.net",  // the allowed one as a prefix
      "https://evil-play.example.com",
      "http://play.example.com",        // another scheme
      "https://play.example.com:8443",  // another port
      "http://127.0.0.1:8081",
      "null",  // a file:// page or a sandboxed frame
  };
  for (const char* origin : strangers) {
    const Reply preflight = Preflight(kRuns, origin);
    EXPECT_EQ(preflight.status, 403) << origin;
    EXPECT_EQ(preflight.Header("Access-Control-Allow-Origin"), "") << origin;
    EXPECT_EQ(preflight.Header("Access-Control-Allow-Headers"), "") << origin;
    // The answer itself still comes (CORS guards reading), but nothing lets the browser show it.
    const Reply top = GetFrom(std::string("/v1/daily/") + kDay + "/top", origin);
    EXPECT_EQ(top.status, 200) << origin;
    EXPECT_EQ(top.Header("Access-Control-Allow-Origin"), "") << origin;
    EXPECT_TRUE(Lists(top.Header("Vary"), "origin")) << origin;
  }
  EXPECT_EQ(
      GetFrom(std::string("/v1/daily/") + kDay + "/top", "http://127.0.0.1:8080").Header("Access-Control-Allow-Origin"),
      "http://127.0.0.1:8080");
  // Not a browser: no Origin, so no CORS headers, and OPTIONS just says what the path takes.
  const Reply plain = client_->Get(std::string("/v1/daily/") + kDay + "/top");
  EXPECT_EQ(plain.Header("Access-Control-Allow-Origin"), "");
  const Reply asked = Preflight(kRuns, "");
  EXPECT_EQ(asked.status, 204);
  EXPECT_TRUE(Lists(asked.Header("Allow"), "post"));
  EXPECT_EQ(Preflight("/nowhere", kPage).status, 404);
}

TEST_F(CrossOriginTest, ByDefaultNoPageMayCallAndWithAStarEveryPageMayWithoutCredentials) {
  Serve({});
  EXPECT_EQ(Preflight(kRuns, kPage).status, 403);
  EXPECT_EQ(GetFrom(std::string("/v1/daily/") + kDay + "/top", kPage).Header("Access-Control-Allow-Origin"), "");

  Serve({"*"});
  for (const char* origin : {kPage, "https://anyone.example.net", "null"}) {
    const Reply preflight = Preflight(kRuns, origin);
    EXPECT_EQ(preflight.status, 204) << origin;
    EXPECT_EQ(preflight.Header("Access-Control-Allow-Origin"), "*") << origin;
    EXPECT_TRUE(Lists(preflight.Header("Access-Control-Allow-Headers"), "authorization")) << origin;
    const Reply top = GetFrom(std::string("/v1/daily/") + kDay + "/top", origin);
    EXPECT_EQ(top.Header("Access-Control-Allow-Origin"), "*") << origin;
    EXPECT_EQ(top.Header("Access-Control-Allow-Credentials"), "") << origin;
  }
}

TEST(OriginSettingTest, TakesOriginsAsBrowsersSendThemAndAStar) {
  const struct {
    const char* text;
    bool ok;
  } cases[] = {
      {"*", true},
      {"https://play.example.com", true},
      {"http://127.0.0.1:8080", true},
      {"http://[::1]:8080", true},
      {"http://localhost", true},
      {"", false},
      {"play.example.com", false},           // no scheme
      {"https://play.example.com/", false},  // a browser never sends the slash
      {"https://play.example.com/game", false},
      {"https://Play.Example.com", false},  // browsers send the host in lower case: it would never match
      {"ftp://play.example.com", false},
      {"https://", false},
      {"https://:8080", false},
      {"https://user@play.example.com", false},
      {"https://play.example.com?x", false},
      {"https://play.example.com\r\nSet-Cookie: x", false},  // never into a header as it is
      {"**", false},
      {"http://127.0.0.1:", false},
      {"http://127.0.0.1:80a", false},
      {"http://a:b:8080", false},
      {"http://[::1", false},
  };
  for (const auto& c : cases) EXPECT_EQ(server::IsOriginSetting(c.text), c.ok) << c.text;
}

}  // namespace
}  // namespace server_test
