#pragma once
// The path of the player car through one daily chase attempt, to be driven again as a ghost in a
// later one: its pose every kInterval seconds of game time from the run's start, kept compactly
// (positions in 1/256 units and headings in 1/65536 turn, each as a varint delta of the one
// before), with the attempt's score. Decoding trusts nothing: a damaged, cut-short or oversized
// file is refused with the reason.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "game/flow/daily_score.h"

namespace game {

class GhostTrack {
 public:
  static constexpr float kInterval = 1.f / 30;
  static constexpr size_t kMaxPoses = 20 * 60 * 30 + 300;  // the twenty-minute cap, and a little
  static constexpr size_t kMaxFileBytes = 4u << 20;

  struct Pose {
    engine::Vec2 position{0};
    float degrees = 0;  // the turn about z, as engine::RotationZ takes it
  };

  DailyScore score;

  // The pose at the next sample time. Ignored past kMaxPoses.
  void Add(engine::Vec2 position, float degrees);
  size_t size() const { return xs_.size(); }
  bool empty() const { return xs_.empty(); }
  // Seconds from the first pose to the last.
  float duration() const;
  // The pose SECONDS after the start, between the two samples around it (the first before it,
  // the last after it). Only for a track that is not empty.
  Pose At(float seconds) const;

  std::string Encode() const;
  static bool Decode(std::string_view bytes, GhostTrack& out, std::string& error);

  bool operator==(const GhostTrack&) const = default;

 private:
  Pose Sample(size_t i) const;

  // Quantised: 1/256 units, 1/65536 turn.
  std::vector<int32_t> xs_, ys_;
  std::vector<uint16_t> turns_;
};

}  // namespace game
