// The replay reader against any bytes, as they come and with their checksum made right (so the
// fuzzer reaches past it). Oracles: a refusal always says why and hands nothing on; what is
// accepted holds only plain save names, frame times a frame can have, inputs within its frames
// and screen changes to a real screen, and what it writes back reads as the same replay and writes the same bytes again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/input/replay_file.h"
#include "tests/fuzz/fuzz_oracle.h"

namespace {

constexpr uint32_t kSimulation = 1;

using fuzz::Fail;
using fuzz::WithChecksum;

void Check(std::string_view bytes) {
  engine::Replay replay;
  std::string error;
  if (!engine::DecodeReplay(bytes, kSimulation, replay, error)) {
    if (error.empty()) Fail("refused without a reason");
    if (!(replay == engine::Replay{})) Fail("refused, yet something was handed on");
    return;
  }
  for (const engine::SavedFile& save : replay.saves)
    if (save.name.empty() || save.name.find('/') != std::string::npos || save.name == "..") Fail("a save name leaves the folder");
  for (const engine::FrameTimeRun& run : replay.tape.frameTimes)
    if (!(run.seconds >= 0 && run.seconds <= 86'400) || run.count == 0) Fail("a frame time no frame can have");
  for (const engine::TapedInput& in : replay.tape.inputs)
    if (in.frame > replay.tape.frameCount() || !std::isfinite(in.value.x) || !std::isfinite(in.value.y))
      Fail("an input outside its frames or at no real point");
  for (const engine::TapedInput& in : replay.tape.inputs)
    if (in.kind == engine::InputKind::Screen && !(in.value.x >= 1 && in.value.y >= 1 && std::isfinite(in.insets.top) &&
                                                  std::isfinite(in.insets.bottom) && std::isfinite(in.insets.left) &&
                                                  std::isfinite(in.insets.right)))
      Fail("a screen change to no screen");
  const std::string again = engine::EncodeReplay(replay);
  engine::Replay back;
  if (!engine::DecodeReplay(again, kSimulation, back, error) || !(back == replay)) Fail("what was written reads differently");
  if (engine::EncodeReplay(back) != again) Fail("what was written writes back differently");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Check(bytes);
  if (size >= 8) Check(WithChecksum(bytes.substr(0, size - 8)));
  return 0;
}
