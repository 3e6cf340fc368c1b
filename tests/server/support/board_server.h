#pragma once
// The leaderboard API served from this process on a free loopback port, for tests that talk to
// it over real HTTP; and a small client that speaks to it.
#include <httplib.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "server/leaderboard_api.h"

namespace server_test {

class BoardServer {
 public:
  BoardServer(server::Store& store, server::Verifier& verifier, server::ApiConfig config);
  ~BoardServer();
  int port() const { return port_; }

 private:
  server::LeaderboardApi api_;
  httplib::Server http_;
  std::thread thread_;
  int port_ = 0;
};

struct Reply {
  int status = 0;  // 0: no answer at all
  nlohmann::json body;
  httplib::Headers headers;
  std::string Header(const std::string& name) const;
  std::string Error() const;  // the "error" reason, or empty
};

struct Player {
  std::string id, token;
};

class BoardClient {
 public:
  explicit BoardClient(int port);
  Player Register();
  // POST /v1/daily/DATE/runs with QUERY (e.g. "?seconds=1") and the given Authorization header.
  Reply SubmitWith(const std::string& date, const std::string& authorization, const std::string& body,
                   const std::string& query = "", const httplib::Headers& extra = {});
  Reply Submit(const Player& player, const std::string& date, const std::string& body, const std::string& query = "");
  Reply Get(const std::string& path);
  Reply Post(const std::string& path, const std::string& body, const httplib::Headers& headers);
  httplib::Client& raw() { return client_; }

 private:
  httplib::Client client_;
};

Reply ToReply(const httplib::Result& result);

}  // namespace server_test
