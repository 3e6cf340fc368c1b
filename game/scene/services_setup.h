#pragma once
// The ad loader, the offline ad provider with its overlay, and analytics with their file sinks,
// configured from the shipped services settings and the data folder's override.
namespace engine {
class Scene;
}

namespace game {

void MakeServices(engine::Scene& scene);

}  // namespace game
