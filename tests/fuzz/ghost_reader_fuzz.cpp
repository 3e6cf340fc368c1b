// The daily ghost reader against any bytes, as they come and with their checksum made right (so
// the fuzzer reaches past it). Oracles: a refusal always says why and leaves the track as it was;
// what is accepted has a real score, no more poses than twenty minutes hold and poses at real
// points, and what it writes back reads as the same track and writes the same bytes again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/flow/ghost_track.h"
#include "tests/fuzz/fuzz_oracle.h"

namespace {

using fuzz::Fail;
using fuzz::WithChecksum;

void Check(std::string_view bytes) {
  game::GhostTrack track;
  track.Add({1, 2}, 3);
  const game::GhostTrack before = track;
  std::string error;
  if (!game::GhostTrack::Decode(bytes, track, error)) {
    if (error.empty()) Fail("refused without a reason");
    if (!(track == before)) Fail("refused, yet the track changed");
    return;
  }
  if (!std::isfinite(track.score.seconds) || track.score.seconds < 0 || track.score.coins < 0) Fail("a score no attempt has");
  if (track.size() > game::GhostTrack::kMaxPoses) Fail("more poses than an attempt holds");
  if (!track.empty()) {
    for (float t : {0.f, track.duration() * 0.5f, track.duration()}) {
      const game::GhostTrack::Pose p = track.At(t);
      if (!std::isfinite(p.position.x) || !std::isfinite(p.position.y) || !std::isfinite(p.degrees)) Fail("a pose at no real point");
    }
  }
  const std::string again = track.Encode();
  game::GhostTrack back;
  if (!game::GhostTrack::Decode(again, back, error) || !(back == track)) Fail("what was written reads differently");
  if (back.Encode() != again) Fail("what was written writes back differently");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Check(bytes);
  if (size >= 8) Check(WithChecksum(bytes.substr(0, size - 8)));
  return 0;
}
