#pragma once
// Things the device tells the game: the window lost or regained focus (a phone call on a phone),
// or the player asked to pause (Esc, a gamepad's start button). Listeners run at once, on the main
// thread, from the platform's event pump before the frame's updates.
#include "engine/core/inline_function.h"

namespace engine {

enum class PlatformEvent { FocusLost, FocusGained, PauseRequested };

class PlatformEvents {
 public:
  using Listener = InlineFunction<void(PlatformEvent)>;
  // One binding per owner; adding again replaces it.
  static void AddListener(const void* owner, Listener listener);
  static void RemoveListener(const void* owner);
  static void Send(PlatformEvent event);
};

}  // namespace engine
