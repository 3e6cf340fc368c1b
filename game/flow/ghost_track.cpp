/*
 * Turns a sequence of car poses into integer samples, plays them back by interpolation, and
 * converts the whole track to and from a checksummed byte string. Add quantises each pose into
 * three parallel arrays that grow together, and At blends the two samples around a time. Encode
 * and Decode mirror each other: both start from a zero pose and walk the deltas in the same order,
 * x, y, then turn, so a change to one needs the same change in the other.
 */
#include "game/flow/ghost_track.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/fnv1a.h"

namespace game {
namespace {

constexpr char kMagic[8] = {'S', 'D', 'G', 'H', 'O', 'S', 'T', '1'};
constexpr float kUnitSteps = 256;
// A full turn is one more than uint16_t can hold, so wrapping the stored heading is the same as
// going round once.
constexpr float kTurnSteps = 65536;
// Magic, seconds, coins, pose count; the checksum closes the file.
constexpr size_t kHeaderBytes = sizeof kMagic + 8 + 4 + 4;
constexpr size_t kChecksumBytes = 8;
// Far past any road the car can drive in twenty minutes, and inside int32 once quantised.
constexpr float kMaxCoordinate = 1e6f;

uint64_t Checksum(std::string_view bytes) {
  return engine::Fnv1a(bytes);
}

template <typename T>
void PutRaw(std::string& out, T value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out.append(bytes, sizeof(T));
}

template <typename T>
T GetRaw(std::string_view bytes, size_t at) {
  T value;
  std::memcpy(&value, bytes.data() + at, sizeof(T));
  return value;
}

// Zigzag puts the sign in the lowest bit (-1 becomes 1, 1 becomes 2), so small deltas of either
// sign stay short: -64 to 63 fit in one byte.
void PutVarint(std::string& out, int64_t value) {
  uint64_t zigzag = (uint64_t(value) << 1) ^ uint64_t(value >> 63);
  do {
    uint8_t byte = zigzag & 0x7f;
    zigzag >>= 7;
    out.push_back(char(zigzag ? byte | 0x80 : byte));
  } while (zigzag);
}

// Moves AT past the bytes it reads. Fails when the bytes run out or a tenth byte still asks for
// another.
bool GetVarint(std::string_view bytes, size_t& at, int64_t& value) {
  uint64_t zigzag = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    if (at >= bytes.size()) return false;
    const uint8_t byte = uint8_t(bytes[at++]);
    zigzag |= uint64_t(byte & 0x7f) << shift;
    if (!(byte & 0x80)) {
      value = int64_t(zigzag >> 1) ^ -int64_t(zigzag & 1);
      return true;
    }
  }
  return false;
}

float Between(float a, float b, float t) { return a + (b - a) * t; }

// From A towards B the short way round, in degrees.
float TurnBetween(float a, float b, float t) {
  // The remainder lies in -180 to 180: from 350 to 10 it is 20, so halfway gives 360, not 180.
  // Results may leave 0 to 360.
  const float d = std::remainder(b - a, 360.f);
  return a + d * t;
}

}  // namespace

void GhostTrack::Add(engine::Vec2 position, float degrees) {
  if (size() >= kMaxPoses) return;
  auto step = [](float v) { return int32_t(std::lround(std::clamp(v, -kMaxCoordinate, kMaxCoordinate) * kUnitSteps)); };
  const float turn = degrees / 360.f - std::floor(degrees / 360.f);  // [0, 1)
  xs_.push_back(step(position.x));
  ys_.push_back(step(position.y));
  // A turn just under 1 can round up to 65536; the mask brings it back to 0. -90 degrees becomes
  // 0.75 and is stored as 49152.
  turns_.push_back(uint16_t(uint32_t(std::lround(turn * kTurnSteps)) & 0xffffu));
}

float GhostTrack::duration() const { return empty() ? 0 : float(size() - 1) * kInterval; }

GhostTrack::Pose GhostTrack::Sample(size_t i) const {
  return {{float(xs_[i]) / kUnitSteps, float(ys_[i]) / kUnitSteps}, float(turns_[i]) * (360.f / kTurnSteps)};
}

GhostTrack::Pose GhostTrack::At(float seconds) const {
  const float at = std::clamp(seconds / kInterval, 0.f, float(size() - 1));
  // At the last sample both indices coincide and the blend stays put. With 1/30 s samples, 0.05 s
  // gives 1.5: halfway between samples 1 and 2.
  const size_t i = std::min(size_t(at), size() - 1), j = std::min(i + 1, size() - 1);
  const float t = at - float(i);
  const Pose a = Sample(i), b = Sample(j);
  return {{Between(a.position.x, b.position.x, t), Between(a.position.y, b.position.y, t)},
          TurnBetween(a.degrees, b.degrees, t)};
}

std::string GhostTrack::Encode() const {
  std::string out(kMagic, sizeof kMagic);
  out.reserve(kHeaderBytes + size() * 5 + kChecksumBytes);
  PutRaw(out, score.seconds);
  PutRaw(out, int32_t(score.coins));
  PutRaw(out, uint32_t(size()));
  int64_t x = 0, y = 0, turn = 0;
  for (size_t i = 0; i < size(); ++i) {
    PutVarint(out, xs_[i] - x);
    PutVarint(out, ys_[i] - y);
    // The turn the short way round: a heading across north costs one byte, not three.
    int64_t d = int64_t(turns_[i]) - turn;
    // From 65000 to 100 the difference -64900 becomes 636; Decode's modulo gets back to 100.
    if (d > 32768) d -= 65536;
    if (d < -32768) d += 65536;
    PutVarint(out, d);
    x = xs_[i];
    y = ys_[i];
    turn = turns_[i];
  }
  PutRaw(out, Checksum(out));
  return out;
}

bool GhostTrack::Decode(std::string_view bytes, GhostTrack& out, std::string& error) {
  if (bytes.size() > kMaxFileBytes) return error = "too large", false;
  // The size test comes first, so the fixed-offset reads below stay inside the bytes.
  if (bytes.size() < kHeaderBytes + kChecksumBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return error = "not a ghost file", false;
  const std::string_view body = bytes.substr(0, bytes.size() - kChecksumBytes);
  if (GetRaw<uint64_t>(bytes, body.size()) != Checksum(body)) return error = "damaged (checksum)", false;
  // Filled apart from OUT, which keeps its old track if any later check fails.
  GhostTrack track;
  track.score.seconds = GetRaw<double>(bytes, sizeof kMagic);
  track.score.coins = GetRaw<int32_t>(bytes, sizeof kMagic + 8);
  const uint32_t count = GetRaw<uint32_t>(bytes, sizeof kMagic + 12);
  if (!std::isfinite(track.score.seconds) || track.score.seconds < 0 || track.score.coins < 0)
    return error = "a score out of range", false;
  if (count > kMaxPoses) return error = "too many poses", false;
  size_t at = kHeaderBytes;
  int64_t x = 0, y = 0, turn = 0;
  const int64_t limit = int64_t(kMaxCoordinate * kUnitSteps);
  for (uint32_t i = 0; i < count; ++i) {
    int64_t dx = 0, dy = 0, dturn = 0;
    if (!GetVarint(body, at, dx) || !GetVarint(body, at, dy) || !GetVarint(body, at, dturn))
      return error = "cut short", false;
    // Two positions within the limit differ by at most twice the limit.
    if (std::abs(dx) > 2 * limit || std::abs(dy) > 2 * limit || std::abs(dturn) > 32768)
      return error = "a pose out of range", false;
    x += dx;
    y += dy;
    // Adding a full turn first keeps the sum from going negative, where % would give a negative
    // heading.
    turn = (turn + dturn + 65536) % 65536;
    if (std::abs(x) > limit || std::abs(y) > limit) return error = "a pose out of range", false;
    track.xs_.push_back(int32_t(x));
    track.ys_.push_back(int32_t(y));
    track.turns_.push_back(uint16_t(turn));
  }
  if (at != body.size()) return error = "bytes after the last pose", false;
  out = std::move(track);
  return true;
}

}  // namespace game
