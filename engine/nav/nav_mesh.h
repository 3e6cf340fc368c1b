#pragma once
// The scene's navigation mesh over Recast/Detour, built once (at scene load) from the level's
// ground and obstacle boxes, and the agents that walk it. Agents move once a frame, after Update
// and the routines, so a destination set in Update is walked towards in the same frame.
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class NavMeshAgent;

// An axis-aligned box of level geometry, in world units.
struct NavBox {
  Vec3 center;
  Vec3 size;
};

struct NavMeshSettings {
  float cellSize = 0.5f;    // horizontal voxel size
  float cellHeight = 0.2f;  // vertical voxel size
  float agentHeight = 2.f;  // clearance an agent needs
  float agentRadius = 1.f;  // walls are kept this far away
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45;  // degrees
};

class NavMesh : public SceneSystem {
 public:
  explicit NavMesh(Scene& scene);
  ~NavMesh() override;

  // Replaces the mesh. The tops of `ground` boxes are walked on; `obstacles` block whatever they
  // cover. False (with the reason in the log) when nothing walkable came out.
  bool Build(const std::vector<NavBox>& ground, const std::vector<NavBox>& obstacles,
             const NavMeshSettings& settings = {});
  bool built() const { return query_ != nullptr; }

  // The nearest point of the mesh within `reach` (horizontally and vertically) of `p`.
  bool SamplePosition(Vec3 p, float reach, Vec3& out) const;
  // Corner points from `from` to `to` (or to the reachable point nearest it); false when there is
  // no mesh under either end.
  bool FindPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const;
  // Slides from `from` towards `to` along the mesh surface, stopping at its edges.
  Vec3 MoveAlongSurface(Vec3 from, Vec3 to) const;

  void OnPhase(FramePhase phase) override;

  // Engine use.
  void Add(NavMeshAgent* agent);
  void Remove(NavMeshAgent* agent);

 private:
  void Release();

  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
  std::vector<NavMeshAgent*> agents_;
};

}  // namespace engine
