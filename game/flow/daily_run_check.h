#pragma once
// Whether a submitted replay can be a person's daily chase attempt of a date, before it is played
// again: the replay must read cleanly for this build's simulation, be a daily attempt of that
// date's seed from the daily start, not the built-in bot's, no longer than an attempt can be, and
// clocked as a real screen clocks frames.
//
// Frame times: a real screen's frames fall between 1/250 s (the fastest displays) and 1/20 s (a
// struggling machine). A few may fall outside, down to 0 (the first frame) and up to 1 s (a scene
// load, the switch into an attempt, a tab coming back; the window counts a longer stall as 1 s, and
// play clamps every frame far below it, so a long frame buys nothing): at most one frame in a
// hundred, and never fewer than ten allowed.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/replay_file.h"
#include "game/flow/daily_chase.h"
#include "game/flow/daily_day.h"

namespace game {

struct DailyRunLimits {
  // The cap on the run, and a minute on the start screen before it.
  static constexpr double kMaxSeconds = double(DailyChase::kCapSeconds) + 60;
  static constexpr double kShortestFrame = 1.0 / 250, kLongestFrame = 1.0 / 20;
  static constexpr double kLongestHitch = 1.0;
  static constexpr uint64_t kMaxFrames = uint64_t(kMaxSeconds * 250);
  static constexpr uint64_t kFramesPerHitch = 100, kHitchesAlways = 10;
  // Twice a twenty-minute attempt with a thumb on the screen all along and a jittery clock.
  static constexpr size_t kMaxBytes = 2u << 20;
};

// Why REPLAY (read already) is not a daily attempt of DAY started from START_SAVES; empty when it is.
std::string WhyNotADailyRun(const engine::Replay& replay, const DailyDay& day,
                            const std::vector<engine::SavedFile>& startSaves);

// BYTES as a daily attempt of DATE for this build's simulation: true with OUT filled, or false with
// REASON, one line for the player.
bool ReadDailyRun(std::string_view bytes, std::string_view date, const std::vector<engine::SavedFile>& startSaves,
                  engine::Replay& out, std::string& reason);

}  // namespace game
