#pragma once
// The door through which a platform (the desktop window, the browser page) hands the pointers — a
// mouse with its left button, and each finger — to the active scene's event system, which gives a
// press to the front-most widget and otherwise to the virtual stick. Screen points are pixels of
// the letterboxed view from its lower-left corner. Without an active scene nothing happens.
//
// POINTER names the mouse (0) or a finger (from 1). Each has a gesture of its own: a second finger
// taps a button while the first holds the stick. Bots and window tests press through
// here too, at screen positions, so they meet the same hit-testing and draw order as a player.
#include "engine/core/math.h"

namespace engine {

enum class PointerPhase { Down, Move, Up };

void SendPointer(PointerPhase phase, Vec2 screen, int pointer = 0);

}  // namespace engine
