#pragma once
// The game's side of the world leaderboard, a component of the game scene's services, there only
// when a leaderboard's address is set (so an offline game makes no request at all). It registers
// this player once (leaderboard_account.h), sends each finished daily attempt from the queue
// (leaderboard_queue.h), and keeps the day's world board: the top ten and this player's rank.
//
// One request at a time, answered on the frame (engine/net). What cannot be sent now (no network,
// a busy or rate-limited server) waits and is tried again after a pause that doubles each time,
// from kFirstRetrySeconds up to kLongestRetrySeconds (or as long as the server's Retry-After asks,
// within an hour); the board then says Offline. A run the server refuses (a 4xx) is dropped with a
// log line: its verdict is final. Pauses count unscaled time, so a paused game goes on sending.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_singleton.h"
#include "game/flow/world_board.h"
#include "game/services/leaderboard_account.h"
#include "game/services/leaderboard_answers.h"
#include "game/services/leaderboard_queue.h"

namespace engine {
class HttpClient;
struct HttpResponse;
}  // namespace engine

namespace game {

class LeaderboardClient : public engine::Component, public engine::SceneSingleton<LeaderboardClient> {
 public:
  static constexpr double kFirstRetrySeconds = 2;
  static constexpr double kLongestRetrySeconds = 300;
  static constexpr double kLongestServerWaitSeconds = 3600;
  static constexpr double kRequestTimeoutSeconds = 10;
  static constexpr size_t kMaxReplayBytes = size_t(1) << 20;  // a daily attempt's replay is far less

  // The server's address (checked as a server's http:// or https:// URL); set before Start.
  std::string url;
  // The transport; the platform's when left empty at Start (tests give one to a server of theirs).
  std::unique_ptr<engine::HttpClient> http;

  LeaderboardClient();
  ~LeaderboardClient() override;

  void Start() override;
  void Update() override;

  const WorldBoard& board() const { return board_; }
  // LISTENER is called each time the board changes (its state, rows, rank or queue).
  void OnBoardChanged(std::function<void(const WorldBoard&)> listener);
  // A finished daily attempt to send; it is queued on the disk first.
  void Submit(const QueuedRun& run);
  // Asks for the day's board again (when the ranking is opened).
  void Refresh();

 private:
  void Work();
  void Register();
  void SendRun(const QueuedRun& run);
  void AskTop();
  void AskPlayer(LeaderboardTop top);
  void OnRegistered(const engine::HttpResponse& answer);
  void OnRunAnswered(const QueuedRun& run, const engine::HttpResponse& answer);
  // The server could not take WHAT now: the board goes Offline and the work waits.
  void Unreachable(const std::string& what, const engine::HttpResponse& answer);
  void Reached();
  void ShowBoard(const LeaderboardTop& top, const LeaderboardScore* mine);
  void Changed();
  std::string Endpoint(const std::string& path) const;

  WorldBoard board_;
  std::vector<std::function<void(const WorldBoard&)>> listeners_;
  std::optional<LeaderboardAccount> account_;
  std::vector<QueuedRun> queue_;
  bool started_ = false;
  bool busy_ = false;      // a request is in flight
  bool boardDue_ = true;   // the board is to be asked for once the queue is empty
  double retryAt_ = 0;     // unscaled seconds; nothing is sent before
  double retryPause_ = kFirstRetrySeconds;
};

}  // namespace game
