#pragma once
// The seam where input enters the game: every pointer event (SendPointer), every keys-or-pad
// steer (SteerWithKeys), every menu key (PressMenuKey), every platform event (PlatformEvents::Send)
// and every change of the screen's size or safe area (ResizeScreen) passes here first, from
// the window, the page and the bot alike. Recording puts each on a tape with its frame and the
// frame's time; playing a tape back feeds the game the taped inputs at the same moments and
// drops live ones, so nothing but the tape decides what happens.
//
// Inputs the bot makes during a frame are fed in its place: each live one it makes is swapped
// for the next taped one of that frame (so it sees what it would have seen), and any the bot no
// longer makes are fed at the frame's end. Inputs from the platform's poll are fed after the poll.
#include "engine/core/math.h"
#include "engine/input/input_tape.h"

namespace engine {

class VirtualJoystick;

// Where taped pointer and platform inputs go back in: the pointer route and the platform's event
// bus, which sit in layers above this one (engine/platform/input_feeds.h has the game's own).
struct InputFeeds {
  void (*pointer)(uint8_t phase, Vec2 screen, int pointer) = nullptr;
  void (*platform)(uint8_t event) = nullptr;
  void (*menuKey)(uint8_t key) = nullptr;
};

class InputSeam {
 public:
  // Every input and frame from now on goes onto TAPE, which the caller keeps alive until Stop.
  static void Record(InputTape* tape);
  // From now on TAPE's inputs drive the game through FEEDS, counted from the next frame as its first.
  static void Play(const InputTape* tape, InputFeeds feeds);
  static void Stop();
  static bool playing();
  static bool recording();

  // The entry points ask first; false: a tape drives, and the live input goes nowhere.
  static bool PassPointer(uint8_t phase, Vec2 screen, int pointer);
  static bool PassKeys(VirtualJoystick* stick, Vec2 direction, bool& deflecting);
  static bool PassPlatform(uint8_t event);
  static bool PassMenuKey(uint8_t key);
  static bool PassScreen(int width, int height, ScreenInsets insets);
};

}  // namespace engine
