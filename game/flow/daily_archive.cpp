#include "game/flow/daily_archive.h"

#include <filesystem>

#include "engine/core/log.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSuffix = ".replay";

}  // namespace

std::string DailyArchive::Keep(const std::string& folder, const DailyDay& day, const engine::Replay& replay,
                               std::string& error) {
  const fs::path dir = fs::path(folder) / kFolder;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    error = dir.string() + ": " + ec.message();
    return {};
  }
  for (int n = 1; n < 10000; ++n) {
    const fs::path path = dir / (day.date + "-" + std::to_string(n) + std::string(kSuffix));
    if (fs::exists(fs::symlink_status(path, ec))) continue;
    if (!engine::WriteReplayFile(path.string(), replay, error)) return {};
    return path.string();
  }
  error = dir.string() + " holds too many attempts of " + day.date;
  return {};
}

void DailyArchive::Prune(const std::string& folder, const DailyDay& today) {
  const fs::path dir = fs::path(folder) / kFolder;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() < 10 + kSuffix.size() || !name.ends_with(kSuffix) || !entry.is_regular_file(ec)) continue;
    std::optional<DailyDay> day = DailyDay::Of(std::string_view(name).substr(0, 10));
    if (!day || today.daysSinceEpoch() - day->daysSinceEpoch() <= kKeptDays) continue;
    if (fs::remove(entry.path(), ec)) engine::Debug::Log("daily chase: the attempt " + name + " is past 30 days, removed");
  }
}

}  // namespace game
