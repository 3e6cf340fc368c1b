#include "game/flow/daily_archive.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/regular_file.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSuffix = ".replay";
constexpr std::string_view kScoreSuffix = ".score";
constexpr size_t kDateLength = 10;  // YYYY-MM-DD
constexpr size_t kMaxScoreBytes = 256;

// "DATE-N" of a kept attempt's file name without its suffix; false for any other name.
bool ParseStem(std::string_view stem, std::string& date, int& number) {
  if (stem.size() < kDateLength + 2 || stem[kDateLength] != '-') return false;
  if (!DailyDay::Of(stem.substr(0, kDateLength))) return false;
  const std::string_view digits = stem.substr(kDateLength + 1);
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (ec != std::errc() || end != digits.data() + digits.size() || number < 1) return false;
  date = std::string(stem.substr(0, kDateLength));
  return true;
}

fs::path ScorePathOf(const fs::path& replay) {
  fs::path score = replay;
  return score.replace_extension(kScoreSuffix);
}

}  // namespace

std::string DailyArchive::ScoreText(const DailyScore& score) {
  char text[96];
  std::snprintf(text, sizeof text, "{\"seconds\":%.1f,\"coins\":%d}\n", score.seconds, score.coins);
  return text;
}

bool DailyArchive::ReadScore(const std::string& text, DailyScore& score) {
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) return false;
  auto seconds = json.find("seconds");
  auto coins = json.find("coins");
  if (seconds == json.end() || coins == json.end() || !seconds->is_number() || !coins->is_number_integer())
    return false;
  const double s = seconds->get<double>();
  const int64_t c = coins->get<int64_t>();
  // An attempt lasts at most twenty minutes; anything far past it was not written by us.
  if (!std::isfinite(s) || s < 0 || s > 24 * 3600 || c < 0 || c > 1'000'000) return false;
  score = {s, int(c)};
  return true;
}

std::string DailyArchive::Keep(const std::string& folder, const DailyDay& day, const engine::Replay& replay,
                               const DailyScore& score, std::string& error) {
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
    // The score first: a replay is only ever listed with the score it played to.
    const fs::path scorePath = ScorePathOf(path);
    if (!engine::WriteWholeFile(scorePath.string(), ScoreText(score), error)) return {};
    if (!engine::WriteReplayFile(path.string(), replay, error)) {
      fs::remove(scorePath, ec);
      return {};
    }
    return path.string();
  }
  error = dir.string() + " holds too many attempts of " + day.date;
  return {};
}

std::vector<DailyAttempt> DailyArchive::List(const std::string& folder) {
  std::vector<DailyAttempt> attempts;
  const fs::path dir = fs::path(folder) / kFolder;
  std::error_code ec;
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
  std::sort(attempts.begin(), attempts.end(), [](const DailyAttempt& a, const DailyAttempt& b) {
    if (a.date != b.date) return a.date > b.date;
    if (a.scored != b.scored) return a.scored;
    if (a.score == b.score) return a.number < b.number;
    return b.score < a.score;
  });
  return attempts;
}

void DailyArchive::Prune(const std::string& folder, const DailyDay& today) {
  const fs::path dir = fs::path(folder) / kFolder;
  std::error_code ec;
  std::vector<fs::path> old;  // collected first: removing entries while listing may skip some
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    const std::string_view suffix = name.ends_with(kSuffix) ? kSuffix : name.ends_with(kScoreSuffix) ? kScoreSuffix : "";
    std::string date;
    int number = 0;
    if (suffix.empty() || !ParseStem(std::string_view(name).substr(0, name.size() - suffix.size()), date, number) ||
        !entry.is_regular_file(ec))
      continue;
    if (today.daysSinceEpoch() - DailyDay::Of(date)->daysSinceEpoch() > kKeptDays) old.push_back(entry.path());
  }
  for (const fs::path& path : old)
    if (fs::remove(path, ec))
      engine::Debug::Log("daily chase: the attempt " + path.filename().string() + " is past 30 days, removed");
}

}  // namespace game
