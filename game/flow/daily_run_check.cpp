/*
 * Decides from its bytes whether a replay can stand as a daily attempt, without playing it.
 * ReadDailyRun checks the date, the size and the decoding in that order, then WhyNotADailyRun
 * compares the header and saves and ends with the frame clock. An empty reason means accepted, and
 * the first failed check supplies the text.
 */
#include "game/flow/daily_run_check.h"

#include <algorithm>
#include <cstdio>

#include "game/core/simulation_version.h"

namespace game {
namespace {

using Limits = DailyRunLimits;

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", s);
  return text;
}

// Adds up the recorded runs of equal frame times and counts the frames outside the normal range;
// empty when the clock is plausible.
std::string WhyNotAScreensClock(const engine::InputTape& tape) {
  uint64_t frames = 0, hitches = 0;
  double seconds = 0;
  for (const engine::FrameTimeRun& run : tape.frameTimes) {
    frames += run.count;
    seconds += run.seconds * run.count;
    // Written as a negated range so that NaN, which fails every comparison, is refused as well.
    if (!(run.seconds >= 0 && run.seconds <= Limits::kLongestHitch))
      return "a frame of it took " + Seconds(run.seconds) + ", longer than any screen shows one";
    if (run.seconds < Limits::kShortestFrame || run.seconds > Limits::kLongestFrame) hitches += run.count;
  }
  // The limits come to 1260 seconds and 315000 frames.
  if (frames > Limits::kMaxFrames || seconds > Limits::kMaxSeconds)
    return "it is longer than a daily run can be (" + std::to_string(frames) + " frames, " + Seconds(seconds) +
           "; at most " + std::to_string(Limits::kMaxFrames) + " frames, " + Seconds(Limits::kMaxSeconds) + ")";
  // 500 frames allow 10 hitches, since a hundredth would be just 5; 72000 frames allow 720.
  const uint64_t allowed = std::max(Limits::kHitchesAlways, frames / Limits::kFramesPerHitch);
  if (hitches > allowed)
    return "its frame times are not a real screen's (" + std::to_string(hitches) + " of " + std::to_string(frames) +
           " frames outside 1/250 s to 1/20 s)";
  return {};
}

// Takes copies, so sorting leaves the callers' lists alone and the order of the saves does not
// matter.
bool SameSaves(std::vector<engine::SavedFile> a, std::vector<engine::SavedFile> b) {
  auto byName = [](const engine::SavedFile& x, const engine::SavedFile& y) { return x.name < y.name; };
  std::sort(a.begin(), a.end(), byName);
  std::sort(b.begin(), b.end(), byName);
  return a == b;
}

}  // namespace

std::string WhyNotADailyRun(const engine::Replay& replay, const DailyDay& day,
                            const std::vector<engine::SavedFile>& startSaves) {
  if (!replay.daily) return "it is not a daily chase attempt";
  if (replay.bot) return "it was played by the built-in bot";
  if (replay.seed != day.seed) return "its seed is not the daily seed of " + day.date;
  if (replay.screenWidth < 64 || replay.screenHeight < 64) return "its screen size is no screen's";
  if (!SameSaves(replay.saves, startSaves)) return "it does not start from the daily chase's saves";
  return WhyNotAScreensClock(replay.tape);
}

bool ReadDailyRun(std::string_view bytes, std::string_view date, const std::vector<engine::SavedFile>& startSaves,
                  engine::Replay& out, std::string& reason) {
  // Cleared first, so a refusal before decoding cannot leave an earlier replay in OUT.
  out = engine::Replay{};
  const std::optional<DailyDay> day = DailyDay::Of(date);
  if (!day) {
    // The date comes from the submission, so at most 16 characters of it are echoed.
    std::string shown(date.substr(0, 16));
    for (char& c : shown)
      if (uint8_t(c) < 0x20 || c == 0x7f) c = '?';  // the reason is one line
    reason = "'" + shown + "' is not a date (YYYY-MM-DD)";
    return false;
  }
  // Checked before decoding, so an oversized input costs no parsing.
  if (bytes.size() > Limits::kMaxBytes) {
    reason = "it is too large to be a daily run (" + std::to_string(bytes.size()) + " bytes, at most " +
             std::to_string(Limits::kMaxBytes) + ")";
    return false;
  }
  std::string error;
  if (!engine::DecodeReplay(bytes, kSimulationVersion, out, error)) {
    reason = "not a valid replay: " + error;
    return false;
  }
  reason = WhyNotADailyRun(out, *day, startSaves);
  if (reason.empty()) return true;
  // Decoding has filled OUT by now; a replay that decodes but fails the checks is not handed back.
  out = engine::Replay{};
  return false;
}

}  // namespace game
