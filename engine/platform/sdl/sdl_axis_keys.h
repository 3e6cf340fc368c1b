#pragma once
// The keys behind the named input axes ("Horizontal": A/D and the arrows), read from SDL's
// keyboard state once a frame, so a key let go while the window had no focus does not stay down.
#include <cstdint>

namespace engine {

// `keyboardState` is SDL_GetKeyboardState's array, indexed by scancode.
void FeedAxisKeys(const uint8_t* keyboardState);

}  // namespace engine
