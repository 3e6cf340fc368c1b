#pragma once
// Walks its object over the scene's navigation mesh towards a destination. The path is found when
// the destination is set (or, set before the mesh exists, at the first frame that has one:
// pathPending until then); the agent then accelerates along the path's corners, brakes into the
// stopping distance and turns its object to face where it goes.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class NavMesh;

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;          // m/s at most
  float acceleration = 8;      // m/s²
  float angularSpeed = 120;    // degrees/s of turning towards the direction of travel
  float stoppingDistance = 0;  // the agent stops this short of the destination
  float baseOffset = 0;        // the object stands this high above the mesh
  bool updateRotation = true;

  // False when the destination (or the agent) is off the mesh.
  bool SetDestination(Vec3 target);
  Vec3 destination() const { return destination_; }
  bool pathPending() const { return pending_; }
  bool hasPath() const { return !corners_.empty(); }
  // Along the path from the agent to its end; 0 without a path.
  float remainingDistance() const;
  Vec3 velocity() const { return velocity_; }
  bool isStopped() const { return stopped_; }
  void Stop() { stopped_ = true; }
  void Resume() { stopped_ = false; }
  void ResetPath();

  void OnEnable() override;
  void OnDisable() override;

  // Engine use: one frame of movement.
  void Advance(NavMesh& mesh, float dt);

 private:
  bool Plan(NavMesh& mesh);
  void Face(Vec3 direction, float dt);

  NavMesh* mesh_ = nullptr;
  Vec3 destination_{0};
  std::vector<Vec3> corners_;  // still to reach, in order; the last is the path's end
  Vec3 velocity_{0};
  bool pending_ = false;
  bool stopped_ = false;
};

}  // namespace engine
