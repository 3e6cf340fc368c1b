#pragma once
// Clips its object's descendants to its rectangle: a renderer draws only their parts inside it,
// and pointer presses outside it do not reach them (a scroll view's viewport).
#include "engine/core/component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
