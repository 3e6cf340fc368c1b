#pragma once
// Clips its object's descendants to its rectangle: a renderer draws only their parts inside it,
// and pointer presses outside it do not reach them (a scroll view's viewport).
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class SceneObject;

class RectMask final : public Component {};

// The screen rectangle WIDGET is drawn within on a screen of SCREEN pixels: the overlap of every
// RectMask above it. False when no mask is above it (nothing clips it); an empty overlap is a
// zero-size rectangle.
bool ClipRectOf(const SceneObject& widget, Vec2 screen, Rect& clip);

}  // namespace engine
