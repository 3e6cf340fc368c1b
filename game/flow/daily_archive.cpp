/*
 * Stores daily attempts as sibling files sharing the stem DATE-N: a replay, its score and, when
 * one was recorded, a ghost. Keep picks a free number and writes them; List starts from the
 * replays and joins their scores; BestGhost reads the ghosts alone; Prune goes by the date in the
 * name. Nothing is held in memory between calls, so the file names are the index: ParseStem and
 * GhostNumber must go on accepting what AttemptPath builds.
 */
#include "game/flow/daily_archive.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/regular_file.h"
#include "engine/core/whole_file_write.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSuffix = ".replay";
constexpr std::string_view kScoreSuffix = ".score";
constexpr std::string_view kGhostSuffix = ".ghost";
constexpr size_t kDateLength = 10;  // YYYY-MM-DD
// ScoreText writes at most 95 characters, so its own files stay well below this.
constexpr size_t kMaxScoreBytes = 256;

// "DATE-N" of a kept attempt's file name without its suffix; false for any other name.
bool ParseStem(std::string_view stem, std::string& date, int& number) {
  // The shortest stem is a date, a dash and one digit, 12 characters.
  if (stem.size() < kDateLength + 2 || stem[kDateLength] != '-') return false;
  // Prune dereferences DailyDay::Of on the date returned here, so a date it refuses must not get
  // through.
  if (!DailyDay::Of(stem.substr(0, kDateLength))) return false;
  const std::string_view digits = stem.substr(kDateLength + 1);
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // The whole tail has to be the number: "3x" stops early and is refused, as are an empty tail and
  // 0.
  if (ec != std::errc() || end != digits.data() + digits.size() || number < 1) return false;
  date = std::string(stem.substr(0, kDateLength));
  return true;
}

// The score lies beside its replay: DATE-3.replay gives DATE-3.score.
fs::path ScorePathOf(const fs::path& replay) {
  fs::path score = replay;
  return score.replace_extension(kScoreSuffix);
}

// Keep stops below this, so the highest number it hands out is 9999.
constexpr int kMostAttempts = 10000;

fs::path AttemptPath(const fs::path& dir, const DailyDay& day, int n, std::string_view suffix) {
  return dir / (day.date + "-" + std::to_string(n) + std::string(suffix));
}

// N of a file named "DATE-N.ghost" of DAY, or 0.
int GhostNumber(std::string_view name, const DailyDay& day) {
  const std::string prefix = day.date + "-";
  if (!name.starts_with(prefix) || !name.ends_with(kGhostSuffix)) return 0;
  // The prefix ends in a dash and the suffix has none, so the two cannot overlap and the length
  // cannot wrap below zero. DATE-12.ghost leaves "12".
  const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - kGhostSuffix.size());
  int n = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  return ec == std::errc() && end == digits.data() + digits.size() && n > 0 ? n : 0;
}

// A failed write is logged and goes no further: the attempt stays kept, just without a ghost to
// race.
void KeepGhost(const fs::path& replayPath, const GhostTrack& ghost) {
  fs::path path = replayPath;
  path.replace_extension(kGhostSuffix);
  std::string error;
  if (!engine::WriteWholeFile(path.string(), ghost.Encode(), error))
    engine::Debug::LogWarning("daily chase: the attempt's ghost is not kept: " + error);
}

}  // namespace

std::string DailyArchive::ScoreText(const DailyScore& score) {
  // Seconds are rounded to a tenth, so 83.27 is stored as 83.3.
  char text[96];
  std::snprintf(text, sizeof text, "{\"seconds\":%.1f,\"coins\":%d}\n", score.seconds, score.coins);
  return text;
}

bool DailyArchive::ReadScore(const std::string& text, DailyScore& score) {
  // With exceptions off, bad JSON comes back as a discarded value, which is no object and fails
  // the next check.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) return false;
  auto seconds = json.find("seconds");
  auto coins = json.find("coins");
  // Seconds may be written as 83 or 83.0, but coins must be an integer: 12.0 is refused.
  if (seconds == json.end() || coins == json.end() || !seconds->is_number() || !coins->is_number_integer())
    return false;
  const double s = seconds->get<double>();
  // Read as 64 bits so the range check comes before the narrowing to int; 4294967297 would
  // otherwise pass as 1.
  const int64_t c = coins->get<int64_t>();
  // An attempt lasts at most twenty minutes; anything far past it was not written by us.
  if (!std::isfinite(s) || s < 0 || s > 24 * 3600 || c < 0 || c > 1'000'000) return false;
  score = {s, int(c)};
  return true;
}

// Returns the replay's path, or an empty string with ERROR set. The attempt takes the lowest
// number whose replay and ghost paths are both free, so a gap left by a deleted attempt is filled
// again.
std::string DailyArchive::Keep(const std::string& folder, const DailyDay& day, const engine::Replay& replay,
                               const DailyScore& score, std::string& error, const GhostTrack* ghost) {
  const fs::path dir = fs::path(folder) / kFolder;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    error = dir.string() + ": " + ec.message();
    return {};
  }
  for (int n = 1; n < kMostAttempts; ++n) {
    // symlink_status does not follow links, so even a link to nothing counts as taken.
    const fs::path path = AttemptPath(dir, day, n, kSuffix);
    // A ghost left without its replay still holds the number: a new attempt never takes its path.
    if (fs::exists(fs::symlink_status(path, ec)) || fs::exists(fs::symlink_status(AttemptPath(dir, day, n, kGhostSuffix), ec)))
      continue;
    // The score first: a replay is only ever listed with the score it played to.
    const fs::path scorePath = ScorePathOf(path);
    if (!engine::WriteWholeFile(scorePath.string(), ScoreText(score), error)) return {};
    if (!engine::WriteReplayFile(path.string(), replay, error)) {
      // Without its replay the score belongs to no attempt, so it is taken back. The result goes
      // to ec, leaving the replay's failure in error.
      fs::remove(scorePath, ec);
      return {};
    }
    // Written last, once the replay exists, so a failed attempt leaves no ghost to hold its
    // number.
    if (ghost && !ghost->empty()) KeepGhost(path, *ghost);
    return path.string();
  }
  error = dir.string() + " holds too many attempts of " + day.date;
  return {};
}

std::vector<DailyAttempt> DailyArchive::List(const std::string& folder) {
  std::vector<DailyAttempt> attempts;
  const fs::path dir = fs::path(folder) / kFolder;
  std::error_code ec;
  // A folder that does not exist yet sets ec and gives an empty range, hence an empty list.
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    DailyAttempt a;
    if (!name.ends_with(kSuffix) || !ParseStem(std::string_view(name).substr(0, name.size() - kSuffix.size()), a.date, a.number) ||
        !entry.is_regular_file(ec))
      continue;
    a.replay = entry.path().string();
    const fs::path scorePath = ScorePathOf(entry.path());
    std::string text;
    const engine::FileReadResult read = engine::ReadRegularFile(scorePath.string(), text, kMaxScoreBytes);
    a.scored = read && ReadScore(text, a.score);
    if (!a.scored)
      engine::Debug::LogWarning("daily chase: the score of " + name + " cannot be read (" +
                                (read ? std::string("not a score") : read.Reason()) + " in " + scorePath.string() +
                                "); the attempt is listed without it");
    attempts.push_back(std::move(a));
  }
  // Newest day first, then scored attempts before unscored, then the better score, then the
  // earlier attempt. Dates compare correctly as text because YYYY-MM-DD has fixed width.
  std::sort(attempts.begin(), attempts.end(), [](const DailyAttempt& a, const DailyAttempt& b) {
    if (a.date != b.date) return a.date > b.date;
    if (a.scored != b.scored) return a.scored;
    if (a.score == b.score) return a.number < b.number;
    return b.score < a.score;
  });
  return attempts;
}

bool DailyArchive::BestGhost(const std::string& folder, const DailyDay& day, GhostTrack& out) {
  // Keyed by number because directory order is unspecified and names would sort 10 before 2.
  std::map<int, fs::path> ghosts;  // in attempt order
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(fs::path(folder) / kFolder, ec))
    if (int n = GhostNumber(entry.path().filename().string(), day)) ghosts.emplace(n, entry.path());
  bool found = false;
  std::string bytes;
  for (const auto& [n, path] : ghosts) {
    GhostTrack track;
    std::string why;
    const engine::FileReadResult read = engine::ReadRegularFile(path.string(), bytes, GhostTrack::kMaxFileBytes);
    if (!read) why = read.Reason();
    if (read && GhostTrack::Decode(bytes, track, why) && track.empty()) why = "no poses";
    if (!why.empty()) {
      engine::Debug::LogWarning("daily chase: the ghost " + path.string() + " cannot be used (" + why +
                                "); it is not shown");
      continue;
    }
    // Strictly better, so of equal scores the earliest attempt wins. The first usable ghost is
    // taken without comparing, as OUT still holds whatever the caller passed; with none usable it
    // stays untouched.
    if (!found || out.score < track.score) out = std::move(track);
    found = true;
  }
  if (found)
    engine::Debug::Log("daily chase: racing the ghost of the day's best attempt (" +
                       std::to_string(out.score.seconds) + " s, " + std::to_string(out.score.coins) + " coins)");
  return found;
}

void DailyArchive::Prune(const std::string& folder, const DailyDay& today) {
  const fs::path dir = fs::path(folder) / kFolder;
  std::error_code ec;
  std::vector<fs::path> old;  // collected first: removing entries while listing may skip some
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    // Replay, score and ghost are each judged by their own name, so one left behind alone also
    // goes.
    const std::string_view suffix = name.ends_with(kSuffix)        ? kSuffix
                                    : name.ends_with(kScoreSuffix) ? kScoreSuffix
                                    : name.ends_with(kGhostSuffix) ? kGhostSuffix
                                                                   : "";
    std::string date;
    int number = 0;
    if (suffix.empty() || !ParseStem(std::string_view(name).substr(0, name.size() - suffix.size()), date, number) ||
        !entry.is_regular_file(ec))
      continue;
    // A file exactly kKeptDays old stays, and one dated after today gives a negative age and stays
    // too.
    if (today.daysSinceEpoch() - DailyDay::Of(date)->daysSinceEpoch() > kKeptDays) old.push_back(entry.path());
  }
  for (const fs::path& path : old)
    if (fs::remove(path, ec))
      engine::Debug::Log("daily chase: the attempt " + path.filename().string() + " is past 30 days, removed");
}

}  // namespace game
