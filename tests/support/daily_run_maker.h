#pragma once
// Daily chase attempts as a person could play them, for the verifier's tests, its benchmark and
// the server's load test (which the built-in bot cannot give: its runs are refused). A thumb on
// the screen taps through the start screen, then holds the floating stick and steers: it swerves
// off a chaser that closes in and otherwise wanders in arcs from a seed. Frames are clocked like a
// 60 Hz screen with a little jitter. The attempt is recorded headless, in a fresh data folder that
// is removed afterwards; the engine is left shut down.
#include <cstdint>
#include <string>
#include <string_view>

namespace testing_support {

struct DailyRunScript {
  std::string date;          // YYYY-MM-DD
  uint32_t seed = 1;         // the steering and the clock's jitter
  double runSeconds = 60;    // the recording stops after this long a run, unless it ends first
  int width = 540, height = 960;
  std::string language = "English";
  std::string assets;        // the built assets; none when empty
};

struct MadeRun {
  std::string replay;  // the replay file's bytes
  double seconds = 0;  // the attempt's score as the game counted it
  int coins = 0;
  long frames = 0;
  bool over = false;  // the run ended (a game over or the cap) rather than being stopped
};

// False with ERROR when the attempt could not be played (no run started, the folder failed).
// Once per process: the engine's state is process-wide.
bool MakeDailyRun(const DailyRunScript& script, MadeRun& out, std::string& error);

// The replay BYTES with COUNT thumb moves from the FIRST one (the middle one when FIRST is
// negative) mirrored left for right, sealed again so that it reads as well-formed. False with ERROR when BYTES is no replay or has too few moves.
bool TamperRun(std::string_view bytes, long first, long count, std::string& out, std::string& error);

}  // namespace testing_support
