/*
 * Copies the state of four keys into Input on each call, the released ones as well as those held.
 */
#include "engine/platform/sdl/sdl_axis_keys.h"

#include <SDL.h>

#include "engine/input/input_axes.h"

namespace engine {

void FeedAxisKeys(const uint8_t* keys) {
  Input::SetKey(AxisKey::A, keys[SDL_SCANCODE_A]);
  Input::SetKey(AxisKey::D, keys[SDL_SCANCODE_D]);
  Input::SetKey(AxisKey::Left, keys[SDL_SCANCODE_LEFT]);
  Input::SetKey(AxisKey::Right, keys[SDL_SCANCODE_RIGHT]);
}

}  // namespace engine
