/*
 * Each frame of a running game the police car is sent to the player's current position, so the
 * destination follows the player. Before the start it gets no orders, and after game over it is
 * stopped every frame.
 */
#include "demo/police_car_controller.h"

#include "demo/game_master_loop.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_mesh_agent.h"

namespace demo {

void PoliceCarController::Start() {
  if (!agent) agent = GetComponent<engine::NavMeshAgent>();
  if (engine::SceneObject* loop = scene()->FindWithTag(GameMasterLoop::kTag))
    gameMasterLoop = loop->GetComponent<GameMasterLoop>();
}

void PoliceCarController::Update() {
  // The search repeats each frame until a player car is found; the chase begins on the next frame.
  if (!player) {
    player = scene()->FindWithTag(GameMasterLoop::kPlayerTag);
    return;
  }
  if (!gameMasterLoop || !agent) return;
  if (gameMasterLoop->gameStarted && !gameMasterLoop->gameOver)
    navigate();
  else if (gameMasterLoop->gameOver)
    agent->Stop();
}

void PoliceCarController::navigate() {
  // Undoes the Stop below, so a car that had closed in sets off again when the player moves away.
  agent->Resume();
  const engine::Vec3 target = player->transform()->position();
  agent->SetDestination(target);
  if (agent->pathPending()) return;
  if (agent->remainingDistance() <= agent->stoppingDistance &&
      (!agent->hasPath() || glm::length(agent->velocity()) == 0.f)) {
    engine::Vec3 to = target - transform()->position();
    to.y = 0;
    // Directly above or below the player the flat direction has no length and could not be
    // normalised, so the heading is kept.
    if (glm::length(to) > 1e-4f) transform()->SetRotation(glm::quatLookAtLH(glm::normalize(to), engine::Vec3(0, 1, 0)));
    agent->Stop();
  }
}

void PoliceCarController::resetPlayerAI() {
  agent->Stop();
  agent->ResetPath();
  agent->Resume();
}

}  // namespace demo
