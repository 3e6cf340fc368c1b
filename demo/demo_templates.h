#pragma once
// The demo's objects, built in code: the two player cars, a police car, a parked car, a skid trail
// and the explosion. Each returns its root; a template for Instantiate wraps the call.
#include "engine/core/color.h"
#include "engine/core/scene.h"

namespace demo {

struct PlacedCar;

// `which` is 1 (the blue sedan, normal turns) or 2 (the red pickup, sharp turns). Tagged "Player".
engine::SceneObject* MakePlayerCar(engine::Scene& s, int which, engine::Vec3 at, float yaw);
engine::SceneObject* MakePoliceCar(engine::Scene& s, const PlacedCar& at);
engine::SceneObject* MakeParkedCar(engine::Scene& s, const PlacedCar& at);
// A static box with a unit-box model scaled to it.
engine::SceneObject* MakeBlock(engine::Scene& s, const char* name, engine::Vec3 center, engine::Vec3 size,
                               engine::Color color);
engine::SceneObject* MakeSkidTrail(engine::Scene& s);
// A short expanding, fading burst that removes itself; it pushes the bodies around it.
inline constexpr float kExplosionSeconds = 1.2f;
engine::SceneObject* MakeExplosion(engine::Scene& s);

}  // namespace demo
