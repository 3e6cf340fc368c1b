#pragma once
// The routes a replayed tape's inputs take back into the game: the same pointer route and platform
// event bus that the window, the page and the bot use.
#include "engine/input/input_seam.h"

namespace engine {

InputFeeds LiveInputFeeds();

}  // namespace engine
