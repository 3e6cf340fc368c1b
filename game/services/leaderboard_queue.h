#pragma once
// The daily attempts waiting to be sent to the leaderboard, oldest first, kept in
// "leaderboard_queue.private" in the data folder through the file store. Every change is on the
// disk before it returns, so a run queued survives the game being killed the next moment, and a
// run sent and accepted is never sent again after a restart.
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct QueuedRun {
  std::string date;    // YYYY-MM-DD, the day the attempt was played for
  std::string replay;  // its file in the daily attempts' folder ("DATE-N.replay")
  double seconds = 0;  // the score it claims
  int coins = 0;
  bool operator==(const QueuedRun&) const = default;
};

class LeaderboardQueue {
 public:
  static constexpr const char* kFileName = "leaderboard_queue.private";
  static constexpr size_t kMaxRuns = 64;  // past this the oldest is dropped, with a log line

  // The runs waiting; none when the file is missing, and a damaged one is set aside.
  static std::vector<QueuedRun> Load();
  // RUN at the end, unless a run of that replay waits already.
  static void Add(const QueuedRun& run);
  // The run of REPLAY is done with (accepted, refused, or its replay gone).
  static void Remove(std::string_view replay);

  // A run's replay is a plain file name of an attempt, so the queue can name nothing else.
  static bool IsReplayName(std::string_view name);
};

}  // namespace game
