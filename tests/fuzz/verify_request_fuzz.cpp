// What siren-dash --verify reads from the server, before any run is played: the stream of
// length-prefixed frames, each a date and a replay, through the frame reader, the request parser,
// the replay reader and the daily run check. The input is the stream as it comes (a second
// pass puts each frame's replay checksum right, so the fuzzer reaches past it). Oracles: a
// refused run always has a one-line reason and hands nothing on; an accepted one is a daily
// attempt of the frame's date by a person, within the limits; a refusal survives the answer frame
// as the same one-line reason.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "game/flow/daily_run_check.h"
#include "server/verify_wire.h"
#include "tests/fuzz/fuzz_oracle.h"

namespace {

namespace wire = server::wire;

using fuzz::Fail;

// The daily start as the game plants it (game::DailyChase::StartSaves, which needs the engine).
const std::vector<engine::SavedFile>& StartSaves() {
  static const std::vector<engine::SavedFile> saves = {
      {"Lead.json", "{\"islead\":false}\n"},
      {"LocalLevel.json", "{\"level\":10,\"levelType\":0,\"nextType\":1}\n"},
      {"CarIdFile.json", "{\"CarID\":0}\n"},
  };
  return saves;
}

std::string Sealed(std::string_view body) {
  if (body.size() < 8) return std::string(body);
  body.remove_suffix(8);
  return fuzz::WithChecksum(body);
}

void CheckRequest(std::string_view date, std::string_view bytes) {
  engine::Replay replay;
  std::string reason;
  if (!game::ReadDailyRun(bytes, date, StartSaves(), replay, reason)) {
    if (reason.empty() || reason.find('\n') != std::string::npos) Fail("refused without a one-line reason");
    if (!(replay == engine::Replay{})) Fail("refused, yet something was handed on");
    server::Verdict refused;
    refused.kind = server::Verdict::Kind::Refused;
    refused.reason = reason;
    server::Verdict back;
    if (!wire::ParseAnswer(wire::Answer(refused), back) || back.kind != refused.kind || back.reason != wire::OneLine(reason))
      Fail("a refusal does not cross the pipe as it was");
    return;
  }
  const auto day = game::DailyDay::Of(date);
  if (!day || !replay.daily || replay.bot || replay.seed != day->seed) Fail("accepted a run that is not a daily attempt");
  if (replay.tape.frameCount() > game::DailyRunLimits::kMaxFrames) Fail("accepted an over-long run");
  double seconds = 0;
  for (const engine::FrameTimeRun& run : replay.tape.frameTimes) {
    if (!(run.seconds >= 0 && run.seconds <= game::DailyRunLimits::kLongestHitch)) Fail("accepted a frame no screen has");
    seconds += run.seconds * run.count;
  }
  if (seconds > game::DailyRunLimits::kMaxSeconds) Fail("accepted an over-long run");
}

// Feeds STREAM through a file descriptor, as the worker reads its stdin, frame by frame.
void CheckStream(std::string_view stream, bool seal) {
  const int fd = ::memfd_create("verify-fuzz", MFD_CLOEXEC);
  if (fd < 0) Fail("no memory file");
  if (!stream.empty() && ::write(fd, stream.data(), stream.size()) != ssize_t(stream.size())) Fail("short write");
  ::lseek(fd, 0, SEEK_SET);
  std::string body;
  for (int frames = 0; frames < 16; ++frames) {
    const wire::Read read = wire::ReadFrame(fd, body, -1);
    if (read == wire::Read::TimedOut) Fail("timed out with no time limit");
    if (read != wire::Read::Frame) break;
    if (body.size() > wire::kMaxFrameBytes) Fail("a frame past the limit");
    std::string_view date, bytes;
    if (!wire::ParseRequest(body, date, bytes)) continue;
    if (seal) {
      const std::string sealed = Sealed(bytes);
      CheckRequest(date, sealed);
    } else {
      CheckRequest(date, bytes);
    }
  }
  ::close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view stream(reinterpret_cast<const char*>(data), size);
  CheckStream(stream, false);
  CheckStream(stream, true);
  return 0;
}
