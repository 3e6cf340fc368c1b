/*
 * Keeps a list of runs on disk as one JSON array, with the file as the only copy. Adding and
 * removing both load the list, change it in memory and write it back whole, so nothing is cached
 * between calls. Entries are checked one by one as they come off the disk, so a bad one does not
 * cost the others.
 */
#include "game/services/leaderboard_queue.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/file_store.h"
#include "engine/core/log.h"
#include "game/flow/daily_day.h"

namespace game {
namespace {

using nlohmann::ordered_json;

void Store(const std::vector<QueuedRun>& runs) {
  ordered_json list = ordered_json::array();
  for (const QueuedRun& run : runs)
    list.push_back({{"date", run.date}, {"replay", run.replay}, {"seconds", run.seconds}, {"coins", run.coins}});
  engine::FileStore::Instance().Write(LeaderboardQueue::kFileName, list.dump() + "\n");
  engine::FileStore::Instance().Flush();  // on the disk before anything is sent
}

// Fills RUN from one entry, or returns false. The range checks read RUN after it is assigned, so a
// refused entry can leave it filled; Load uses a fresh one each time.
bool Read(const ordered_json& item, QueuedRun& run) {
  if (!item.is_object()) return false;
  auto date = item.find("date"), replay = item.find("replay"), seconds = item.find("seconds"),
       coins = item.find("coins");
  if (date == item.end() || replay == item.end() || seconds == item.end() || coins == item.end()) return false;
  if (!date->is_string() || !replay->is_string() || !seconds->is_number() || !coins->is_number_integer()) return false;
  run.date = date->get<std::string>();
  run.replay = replay->get<std::string>();
  run.seconds = seconds->get<double>();
  // Read wide and checked before narrowing: 1000000001 is refused, and the cast to int cannot
  // overflow.
  const long long count = coins->get<long long>();
  if (!DailyDay::Of(run.date) || !LeaderboardQueue::IsReplayName(run.replay) || !std::isfinite(run.seconds) ||
      run.seconds < 0 || count < 0 || count > 1000000000)
    return false;
  run.coins = int(count);
  return true;
}

}  // namespace

bool LeaderboardQueue::IsReplayName(std::string_view name) {
  // The length test comes first so that substr has ten characters to take. 2024-05-01-3.replay
  // passes: 19 characters, a day in the first ten, the rest from the allowed set. A slash or
  // backslash fails the character test.
  return name.size() > 10 && name.size() <= 64 && name.ends_with(".replay") && DailyDay::Of(name.substr(0, 10)) &&
         std::all_of(name.begin(), name.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '-' || c == '.'; }) &&
         name.find("..") == std::string_view::npos;
}

std::vector<QueuedRun> LeaderboardQueue::Load() {
  std::vector<QueuedRun> runs;
  std::optional<std::string_view> text = engine::FileStore::Instance().Read(kFileName);
  if (!text) return runs;
  // With exceptions off, broken text comes back as a discarded value.
  ordered_json list = ordered_json::parse(*text, nullptr, false);
  if (list.is_discarded() || !list.is_array()) {
    engine::FileStore::Instance().SetAside(kFileName, "not a list of queued runs");
    return runs;
  }
  for (const ordered_json& item : list) {
    QueuedRun run;
    if (Read(item, run) && runs.size() < kMaxRuns)
      runs.push_back(std::move(run));
    else
      engine::Debug::LogWarning(std::string("leaderboard: a damaged entry of ") + kFileName + " is dropped");
  }
  return runs;
}

void LeaderboardQueue::Add(const QueuedRun& run) {
  std::vector<QueuedRun> runs = Load();
  // A repeated replay keeps its first entry and place, and the file is not rewritten.
  if (std::any_of(runs.begin(), runs.end(), [&](const QueuedRun& r) { return r.replay == run.replay; })) return;
  if (runs.size() >= kMaxRuns) {
    engine::Debug::LogWarning("leaderboard: too many attempts wait to be sent; the oldest, " + runs.front().replay +
                              ", is dropped");
    // Load returns at most kMaxRuns runs, so dropping one makes room for the new one.
    runs.erase(runs.begin());
  }
  runs.push_back(run);
  Store(runs);
}

void LeaderboardQueue::Remove(std::string_view replay) {
  std::vector<QueuedRun> runs = Load();
  auto gone = std::remove_if(runs.begin(), runs.end(), [&](const QueuedRun& r) { return r.replay == replay; });
  if (gone == runs.end()) return;
  runs.erase(gone, runs.end());
  Store(runs);
}

}  // namespace game
