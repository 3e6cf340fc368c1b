#include "game/flow/daily_archive.h"

#include <charconv>
#include <filesystem>
#include <map>

#include "engine/core/log.h"
#include "engine/core/regular_file.h"
#include "engine/core/whole_file_write.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSuffix = ".replay";
constexpr std::string_view kGhostSuffix = ".ghost";
constexpr int kMostAttempts = 10000;

fs::path AttemptPath(const fs::path& dir, const DailyDay& day, int n, std::string_view suffix) {
  return dir / (day.date + "-" + std::to_string(n) + std::string(suffix));
}

// N of a file named "DATE-N.ghost" of DAY, or 0.
int GhostNumber(std::string_view name, const DailyDay& day) {
  const std::string prefix = day.date + "-";
  if (!name.starts_with(prefix) || !name.ends_with(kGhostSuffix)) return 0;
  const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - kGhostSuffix.size());
  int n = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  return ec == std::errc() && end == digits.data() + digits.size() && n > 0 ? n : 0;
}

void KeepGhost(const fs::path& replayPath, const GhostTrack& ghost) {
  fs::path path = replayPath;
  path.replace_extension(kGhostSuffix);
  std::string error;
  if (!engine::WriteWholeFile(path.string(), ghost.Encode(), error))
    engine::Debug::LogWarning("daily chase: the attempt's ghost is not kept: " + error);
}

}  // namespace

std::string DailyArchive::Keep(const std::string& folder, const DailyDay& day, const engine::Replay& replay,
                               std::string& error, const GhostTrack* ghost) {
  const fs::path dir = fs::path(folder) / kFolder;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    error = dir.string() + ": " + ec.message();
    return {};
  }
  for (int n = 1; n < kMostAttempts; ++n) {
    const fs::path path = AttemptPath(dir, day, n, kSuffix);
    // A ghost left without its replay still holds the number: a new attempt never takes its path.
    if (fs::exists(fs::symlink_status(path, ec)) || fs::exists(fs::symlink_status(AttemptPath(dir, day, n, kGhostSuffix), ec)))
      continue;
    if (!engine::WriteReplayFile(path.string(), replay, error)) return {};
    if (ghost && !ghost->empty()) KeepGhost(path, *ghost);
    return path.string();
  }
  error = dir.string() + " holds too many attempts of " + day.date;
  return {};
}

bool DailyArchive::BestGhost(const std::string& folder, const DailyDay& day, GhostTrack& out) {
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
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    const bool attempt = name.ends_with(kSuffix) || name.ends_with(kGhostSuffix);
    if (name.size() < 10 + kGhostSuffix.size() || !attempt || !entry.is_regular_file(ec)) continue;
    std::optional<DailyDay> day = DailyDay::Of(std::string_view(name).substr(0, 10));
    if (!day || today.daysSinceEpoch() - day->daysSinceEpoch() <= kKeptDays) continue;
    if (fs::remove(entry.path(), ec)) engine::Debug::Log("daily chase: the attempt " + name + " is past 30 days, removed");
  }
}

}  // namespace game
