#pragma once
// A police car chasing the player's car over the navigation mesh while the run is on; it halts
// and faces the player once it has closed in, and stops for good when the run is over.
#include "engine/core/component.h"

namespace engine {
class NavMeshAgent;
class SceneObject;
}  // namespace engine

namespace demo {

class GameMasterLoop;

class PoliceCarController : public engine::Component {
 public:
  engine::NavMeshAgent* agent = nullptr;
  engine::SceneObject* player = nullptr;
  GameMasterLoop* gameMasterLoop = nullptr;

  void navigate();
  void resetPlayerAI();

  void Start() override;
  void Update() override;
};

}  // namespace demo
