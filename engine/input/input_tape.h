#pragma once
// Every input a session got, frame by frame, as plain data: what a replay feeds back to get the
// same game. Inputs are kept in the order they came, each with its frame and the moment of the
// frame it came at (the platform's poll, or during play, where the bot presses); frame times are
// kept as runs of equal times, so a headless session costs a few bytes for its whole clock. A
// change of the screen (a window resized, a phone turned) is an input too: play lays out by it.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/screen.h"

namespace engine {

enum class InputKind : uint8_t { Pointer, Keys, Platform, MenuKey, Screen };
// When in its frame an input came: at the frame's input poll, or later while the scene updates.
enum class InputMoment : uint8_t { Poll, Play };

struct TapedInput {
  uint32_t frame = 0;
  InputKind kind = InputKind::Pointer;
  InputMoment moment = InputMoment::Poll;
  uint8_t code = 0;    // the pointer phase, or the platform event
  int32_t pointer = 0;  // the finger
  Vec2 value{0};  // the pointer's screen point, the keys' stick direction, the menu key (x) or the screen's size
  bool flag = false;     // keys: they were deflecting the stick before; pointer: unused
  ScreenInsets insets{};  // the screen: its safe area

  bool operator==(const TapedInput&) const = default;
};

struct FrameTimeRun {
  uint32_t count = 0;
  double seconds = 0;
  bool operator==(const FrameTimeRun&) const = default;
};

// A wall-clock frame time as windows and pages hand it on: whole microseconds, which the tape
// keeps in a byte or two a frame instead of the eight of any double.
double TapeFrameSeconds(double measured);

struct InputTape {
  std::vector<TapedInput> inputs;
  std::vector<FrameTimeRun> frameTimes;

  uint64_t frameCount() const;
  void AddFrame(double seconds);
  bool operator==(const InputTape&) const = default;
};

}  // namespace engine
