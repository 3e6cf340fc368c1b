#pragma once
namespace engine {
class Scene;
}
namespace game {
// The game scene: camera, managers, spawners, pools and the templates they copy.
void BuildGameScene(engine::Scene& scene);
}  // namespace game
