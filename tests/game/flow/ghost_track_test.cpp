// A ghost's path: kept compactly and read back to within its quantisation, replayed between its
// samples, and refused whole when its file is damaged in any way.
#include "game/flow/ghost_track.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/core/fnv1a.h"

namespace {

using game::GhostTrack;

// A car that weaves and turns through north and south many times over, faster than it ever drives.
GhostTrack Weaving(size_t poses) {
  GhostTrack track;
  track.score = {123.4, 17};
  for (size_t i = 0; i < poses; ++i) {
    const float t = float(i) * GhostTrack::kInterval;
    // The heading sweeps from -360 up towards 360 and then drops back by 720, two full turns, so
    // the drop changes the number but not the direction. Negative angles and those near a full
    // turn are both covered.
    track.Add({12 * std::sin(t * 0.7f) + t * 0.3f, -40 + t * 6}, std::fmod(t * 250.f, 720.f) - 360.f);
  }
  return track;
}

// The remainder lies between -180 and 180, so the gap is taken the short way round: 350 against 10
// is 340, which becomes -20 and then 20.
float TurnGap(float a, float b) { return std::abs(std::remainder(a - b, 360.f)); }

TEST(GhostTrackTest, RoundTripsCompactlyToWithinItsSteps) {
  const GhostTrack track = Weaving(3600);  // two minutes
  const std::string bytes = track.Encode();
  EXPECT_LT(bytes.size(), 3600u * 6) << "a pose should take a few bytes";
  GhostTrack back;
  std::string error;
  ASSERT_TRUE(GhostTrack::Decode(bytes, back, error)) << error;
  // This compares what the track holds before and after the file; the loss against the original
  // path is measured separately below.
  EXPECT_EQ(back, track);
  EXPECT_EQ(back.score.seconds, 123.4);
  EXPECT_EQ(back.score.coins, 17);
  // A stride of 97 takes 38 poses spread over the whole track, so an error that builds up from
  // pose to pose would show at the later ones.
  for (size_t i = 0; i < 3600; i += 97) {
    const float t = float(i) * GhostTrack::kInterval;
    const GhostTrack::Pose p = back.At(t);
    EXPECT_NEAR(p.position.x, 12 * std::sin(t * 0.7f) + t * 0.3f, 1.f / 256) << i;
    EXPECT_NEAR(p.position.y, -40 + t * 6, 1.f / 256) << i;
    EXPECT_LT(TurnGap(p.degrees, std::fmod(t * 250.f, 720.f) - 360.f), 0.01f) << i;
  }
}

TEST(GhostTrackTest, PlaysBetweenItsSamplesAndHoldsItsEnds) {
  GhostTrack track;
  track.Add({0, 0}, 350);
  track.Add({1, 2}, 10);  // across north: the short way is 20 degrees, not 340
  track.Add({1, 4}, 10);
  // Three poses have two intervals between them.
  EXPECT_FLOAT_EQ(track.duration(), 2 * GhostTrack::kInterval);
  // Halfway between the first two poses is (0.5, 1), and halfway along the short turn from 350 to
  // 10 is north, 0. Plain averaging of the angles would give 180.
  const GhostTrack::Pose mid = track.At(GhostTrack::kInterval * 0.5f);
  EXPECT_NEAR(mid.position.x, 0.5f, 1e-4f);
  EXPECT_NEAR(mid.position.y, 1.f, 1e-4f);
  EXPECT_LT(TurnGap(mid.degrees, 0), 0.05f);
  EXPECT_NEAR(track.At(-1).position.y, 0, 1e-6f);
  EXPECT_NEAR(track.At(99).position.y, 4, 1e-6f);
}

TEST(GhostTrackTest, AnyDamageIsRefusedWithItsReason) {
  const std::string good = Weaving(300).Encode();
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  std::string flipped = good;
  // One bit changes in the middle while the length and the start stay as they were, so the
  // checksum is what must catch it.
  flipped[good.size() / 2] ^= 0x10;
  std::string otherMagic = good;
  // This breaks the checksum too, yet the reason expected is the wrong kind of file, so the magic
  // has to be looked at first.
  otherMagic[3] = 'X';
  std::vector<Case> cases = {
      {"empty", "", "not a ghost file"},
      {"only a header", good.substr(0, 16), "not a ghost file"},
      {"a flipped bit", flipped, "damaged (checksum)"},
      {"cut short", good.substr(0, good.size() - 20), "damaged (checksum)"},
      {"another kind of file", otherMagic, "not a ghost file"},
      {"too large", std::string(GhostTrack::kMaxFileBytes + 1, 'x'), "too large"},
  };
  for (const Case& c : cases) {
    // The target already holds a track, so a decoder that wrote into it before refusing would be
    // found out.
    GhostTrack out = Weaving(3);
    const GhostTrack before = out;
    std::string error;
    EXPECT_FALSE(GhostTrack::Decode(c.bytes, out, error)) << c.what;
    EXPECT_EQ(error, c.reason) << c.what;
    EXPECT_EQ(out, before) << c.what << ": a refused file leaves the track as it was";
  }
}

// A file whose checksum is right but whose body lies: the reader still refuses it.
TEST(GhostTrackTest, AConsistentButImpossibleFileIsRefused) {
  // Appends the hash of the body as 8 raw bytes, the way a valid file ends, so the altered files
  // get past the checksum.
  auto withChecksum = [](std::string body) {
    const uint64_t h = engine::Fnv1a(body);
    char bytes[8];
    std::memcpy(bytes, &h, 8);
    return body + std::string(bytes, 8);
  };
  const std::string good = Weaving(10).Encode();
  const std::string body = good.substr(0, good.size() - 8);
  auto countAt = [&](uint32_t count) {
    std::string b = body;
    // The pose count is the 4 bytes at offset 20; the poses themselves are left alone.
    std::memcpy(b.data() + 20, &count, 4);
    return withChecksum(b);
  };
  auto scoreAt = [&](double seconds) {
    std::string b = body;
    // The seconds are the 8-byte double at offset 8.
    std::memcpy(b.data() + 8, &seconds, 8);
    return withChecksum(b);
  };
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  // The body holds ten poses, so a count of 11 runs out of bytes and 9 leaves some over. The huge
  // count must be refused for its size, before the missing bytes are noticed.
  for (const Case& c : {Case{"more poses than the bytes hold", countAt(11), "cut short"},
                        Case{"fewer poses than the bytes hold", countAt(9), "bytes after the last pose"},
                        Case{"more poses than twenty minutes", countAt(uint32_t(GhostTrack::kMaxPoses + 1)), "too many poses"},
                        Case{"a negative time", scoreAt(-1), "a score out of range"},
                        Case{"a time that is no number", scoreAt(std::nan("")), "a score out of range"}}) {
    // A NaN compares false with everything, so a check for negative times alone would let the last
    // case through.
    GhostTrack out;
    std::string error;
    EXPECT_FALSE(GhostTrack::Decode(c.bytes, out, error)) << c.what;
    EXPECT_EQ(error, c.reason) << c.what;
  }
}

}  // namespace
