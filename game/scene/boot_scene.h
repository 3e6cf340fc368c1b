#pragma once
namespace engine {
class Scene;
}
namespace game {
// The splash camera and the `First` component that loads the game scene.
void BuildBootScene(engine::Scene& scene);
}  // namespace game
