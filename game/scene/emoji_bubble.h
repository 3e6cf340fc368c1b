#pragma once
// The speech bubble an emoji face pops up in ahead of a car: the holder the expression component
// shows and hides, the face image inside it (kept upright by that component) and the bubble behind
// the face. The bubble turns with the car, so its tail always points back at the car's nose; its
// body is round, so the turning hardly shows.
#include "engine/core/scene.h"
#include "engine/ui/image.h"

namespace game {

struct EmojiBubble {
  engine::SceneObject* canvas;
  engine::Image* face;
};

// Builds the bubble under `parent`, hidden.
EmojiBubble MakeEmojiBubble(engine::Scene& s, engine::SceneObject* parent);

}  // namespace game
