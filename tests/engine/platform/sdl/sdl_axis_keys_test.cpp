// The Horizontal axis from SDL's keyboard state: A and Left steer left, D and Right steer right.
#include "engine/platform/sdl/sdl_axis_keys.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/input/input_axes.h"

namespace {

struct KeysCase {
  std::vector<SDL_Scancode> down;
  float horizontal;
};

class SdlAxisKeys : public ::testing::TestWithParam<KeysCase> {
 protected:
  void TearDown() override { engine::Input::ReleaseAllKeys(); }
};

TEST_P(SdlAxisKeys, TheHeldKeysMakeTheAxis) {
  std::array<uint8_t, SDL_NUM_SCANCODES> state{};
  for (SDL_Scancode k : GetParam().down) state[k] = 1;
  engine::FeedAxisKeys(state.data());
  EXPECT_EQ(engine::Input::GetAxis("Horizontal"), GetParam().horizontal);
  // Letting go of everything (focus lost, keys released) reads as no steering next frame.
  state.fill(0);
  engine::FeedAxisKeys(state.data());
  EXPECT_EQ(engine::Input::GetAxis("Horizontal"), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, SdlAxisKeys,
                         ::testing::Values(KeysCase{{}, 0}, KeysCase{{SDL_SCANCODE_A}, -1},
                                           KeysCase{{SDL_SCANCODE_LEFT}, -1}, KeysCase{{SDL_SCANCODE_D}, 1},
                                           KeysCase{{SDL_SCANCODE_RIGHT}, 1},
                                           KeysCase{{SDL_SCANCODE_A, SDL_SCANCODE_RIGHT}, 0},
                                           KeysCase{{SDL_SCANCODE_W, SDL_SCANCODE_S}, 0},
                                           KeysCase{{SDL_SCANCODE_LEFT, SDL_SCANCODE_A}, -1}));

}  // namespace
