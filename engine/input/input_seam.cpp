#include "engine/input/input_seam.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/input/keyboard_stick.h"
#include "engine/input/virtual_joystick.h"

namespace engine {
namespace {

struct SeamState {
  InputTape* recording = nullptr;
  const InputTape* tape = nullptr;
  InputFeeds feeds;
  size_t next = 0;       // the tape's next input
  uint32_t frame = 0;    // frames since recording or playing began
  bool polling = true;   // before this frame's input poll has ended
  bool feeding = false;  // a taped input is on its way in: let it pass
};

SeamState& State() {
  static SeamState state;
  return state;
}

VirtualJoystick* SceneStick() {
  Scene* scene = Engine::Instance().activeScene();
  return scene ? scene->FindObjectOfType<VirtualJoystick>() : nullptr;
}

// Feeds one taped input; a keys input tells the caller's memory what the stick now holds.
void Feed(const TapedInput& in, VirtualJoystick* stick = nullptr, bool* deflecting = nullptr) {
  SeamState& s = State();
  s.feeding = true;
  switch (in.kind) {
    case InputKind::Pointer:
      if (s.feeds.pointer) s.feeds.pointer(in.code, in.value, in.pointer);
      break;
    case InputKind::Keys: {
      bool held = in.flag;
      SteerWithKeys(stick ? stick : SceneStick(), in.value, held);
      if (deflecting) *deflecting = held;
      break;
    }
    case InputKind::Platform:
      if (s.feeds.platform) s.feeds.platform(in.code);
      break;
    case InputKind::MenuKey:
      if (s.feeds.menuKey) s.feeds.menuKey(uint8_t(in.value.x));
      break;
    case InputKind::Screen:
      Screen::SetSize(int(in.value.x), int(in.value.y));
      Screen::SetSafeInsets(in.insets);
      break;
  }
  s.feeding = false;
}

bool NextIsDue(InputMoment moment) {
  const SeamState& s = State();
  if (!s.tape || s.next >= s.tape->inputs.size()) return false;
  const TapedInput& in = s.tape->inputs[s.next];
  return in.frame == s.frame && (moment == InputMoment::Play || in.moment == moment);
}

void FeedDue(InputMoment moment) {
  SeamState& s = State();
  while (NextIsDue(moment)) Feed(s.tape->inputs[s.next++]);
}

void AfterInput() {
  FeedDue(InputMoment::Poll);
  State().polling = false;
}

void AfterFrame(double seconds) {
  SeamState& s = State();
  if (s.recording) s.recording->AddFrame(seconds);
  FeedDue(InputMoment::Play);
  ++s.frame;
  s.polling = true;
}

void Begin() {
  SeamState& s = State();
  s.next = 0;
  s.frame = 0;
  s.polling = true;
  Engine::Instance().afterInput = AfterInput;
  Engine::Instance().afterFrame = AfterFrame;
}

// Recording: the input goes on the tape and on to the game. Playing: a live input from the poll
// goes nowhere; one made during play is swapped for the frame's next taped one.
bool Pass(TapedInput in, VirtualJoystick* stick = nullptr, bool* deflecting = nullptr) {
  SeamState& s = State();
  if (s.feeding) return true;
  in.frame = s.frame;
  in.moment = s.polling ? InputMoment::Poll : InputMoment::Play;
  if (s.recording) {
    s.recording->inputs.push_back(in);
    return true;
  }
  if (!s.tape) return true;
  if (in.moment == InputMoment::Play && NextIsDue(InputMoment::Play)) {
    const TapedInput& taped = s.tape->inputs[s.next++];
    const bool swapsKeys = in.kind == InputKind::Keys && taped.kind == InputKind::Keys;
    Feed(taped, swapsKeys ? stick : nullptr, swapsKeys ? deflecting : nullptr);
  }
  return false;
}

}  // namespace

void InputSeam::Record(InputTape* tape) {
  Stop();
  State().recording = tape;
  Begin();
}

void InputSeam::Play(const InputTape* tape, InputFeeds feeds) {
  Stop();
  State().tape = tape;
  State().feeds = feeds;
  Begin();
}

void InputSeam::Stop() {
  SeamState& s = State();
  s.recording = nullptr;
  s.tape = nullptr;
  Engine::Instance().afterInput = nullptr;
  Engine::Instance().afterFrame = nullptr;
}

bool InputSeam::playing() { return State().tape != nullptr; }
bool InputSeam::recording() { return State().recording != nullptr; }

bool InputSeam::PassPointer(uint8_t phase, Vec2 screen, int pointer) {
  TapedInput in;
  in.kind = InputKind::Pointer;
  in.code = phase;
  in.pointer = pointer;
  in.value = screen;
  return Pass(in);
}

bool InputSeam::PassKeys(VirtualJoystick* stick, Vec2 direction, bool& deflecting) {
  // Keys at rest that were at rest do nothing; the window asks so every frame.
  if (direction == Vec2(0) && !deflecting) return true;
  TapedInput in;
  in.kind = InputKind::Keys;
  in.value = direction;
  in.flag = deflecting;
  return Pass(in, stick, &deflecting);
}

bool InputSeam::PassMenuKey(uint8_t key) {
  TapedInput in;
  in.kind = InputKind::MenuKey;
  in.value = Vec2(float(key), 0);
  return Pass(in);
}

bool InputSeam::PassScreen(int width, int height, ScreenInsets insets) {
  TapedInput in;
  in.kind = InputKind::Screen;
  in.value = Vec2(float(width), float(height));
  in.insets = insets;
  return Pass(in);
}

bool InputSeam::PassPlatform(uint8_t event) {
  TapedInput in;
  in.kind = InputKind::Platform;
  in.code = event;
  return Pass(in);
}

}  // namespace engine
