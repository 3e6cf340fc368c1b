/*
 * Turns level boxes into a Detour mesh, answers position and path queries on it, and advances the
 * registered agents once a frame. Build sends triangles through Recast's voxel, region, contour
 * and polygon stages, then packs the result as a single tile behind mesh_ and query_. Queries
 * first snap their points to a nearby polygon that filter_ accepts, then work from that polygon.
 * Until a build succeeds query_ is null, and each query has its own answer for that.
 */
#include "engine/nav/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"

namespace engine {

namespace {

// Bounds both the polygon corridor and the corner list in FindPath, whose arrays live on the
// stack.
constexpr int kMaxPolys = 512;
constexpr int kMaxNodes = 4096;
// Build puts this flag on walkable polygons and filter_ asks for it; if the two differed, queries
// would find nothing.
constexpr unsigned short kWalkFlag = 1;

// Triangles of the level, as Recast takes them.
struct Soup {
  std::vector<float> verts;
  std::vector<int> tris;
  // One entry per triangle, so its size is also the triangle count.
  std::vector<unsigned char> areas;

  int Vertex(float x, float y, float z) {
    verts.insert(verts.end(), {x, y, z});
    return int(verts.size() / 3) - 1;
  }
  void Quad(int a, int b, int c, int d, unsigned char area) {
    tris.insert(tris.end(), {a, b, c, a, c, d});
    areas.insert(areas.end(), {area, area});
  }
  // The top face only, wound so its normal points up; or the whole box.
  void Box(const NavBox& box, bool topOnly, unsigned char area) {
    const Vec3 lo = box.center - box.size * 0.5f, hi = box.center + box.size * 0.5f;
    int v[8];
    // Bit 0 of the index picks x, bit 1 y and bit 2 z: corner 6 (binary 110) is low x, high y,
    // high z. The top face is therefore 2, 3, 6 and 7.
    for (int i = 0; i < 8; ++i) v[i] = Vertex(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
    Quad(v[2], v[6], v[7], v[3], area);  // top: normal +y
    // The four bottom corners are in verts even so, and widen the bounds that Build computes.
    if (topOnly) return;
    Quad(v[0], v[1], v[5], v[4], area);
    Quad(v[0], v[4], v[6], v[2], area);
    Quad(v[1], v[3], v[7], v[5], area);
    Quad(v[0], v[2], v[3], v[1], area);
    Quad(v[4], v[5], v[7], v[6], area);
  }
};

// Owns the Recast intermediates of one build.
struct Intermediates {
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* compact = rcAllocCompactHeightfield();
  rcContourSet* contours = rcAllocContourSet();
  rcPolyMesh* polys = rcAllocPolyMesh();
  rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
  // Runs on every return from Build, so its failure paths need no clean-up of their own for these.
  ~Intermediates() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polys);
    rcFreePolyMeshDetail(detail);
  }
};

}  // namespace

NavMesh::NavMesh(Scene&) : filter_(std::make_unique<dtQueryFilter>()) { filter_->setIncludeFlags(kWalkFlag); }

NavMesh::~NavMesh() { Release(); }

void NavMesh::Release() {
  // The query points into the mesh, so it goes first. Both calls accept null, and clearing the
  // pointers makes built() false.
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
  query_ = nullptr;
  mesh_ = nullptr;
}

bool NavMesh::Build(const std::vector<NavBox>& ground, const std::vector<NavBox>& obstacles, const NavMeshSettings& s) {
  // The old mesh goes before anything is checked, so a failed build leaves none at all.
  Release();
  Soup soup;
  for (const NavBox& b : ground) soup.Box(b, true, RC_WALKABLE_AREA);
  for (const NavBox& b : obstacles) soup.Box(b, false, RC_NULL_AREA);
  if (ground.empty()) {
    Debug::LogError("navigation mesh: no ground to walk on");
    return false;
  }

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Recast takes these in voxels. Height and radius round up and climb rounds down, so rounding
  // errs towards more clearance and smaller steps. The defaults give 10 cells of height, 2 of
  // climb and 2 of radius.
  cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = int(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = int(12 / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Region sizes are counted in cells: with 0.5 unit cells, 64 cells cover 16 square units.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  const int vertexCount = int(soup.verts.size() / 3), triangleCount = int(soup.areas.size());
  rcCalcBounds(soup.verts.data(), vertexCount, cfg.bmin, cfg.bmax);
  // Leaves headroom in the grid for an agent standing on the highest top.
  cfg.bmax[1] += s.agentHeight;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  Intermediates r;
  bool ok = rcCreateHeightfield(&ctx, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) &&
            rcRasterizeTriangles(&ctx, soup.verts.data(), vertexCount, soup.tris.data(), soup.areas.data(),
                                 triangleCount, *r.solid, cfg.walkableClimb);
  if (ok) {
    // Makes a blocked span walkable when its top is within walkableClimb of a walkable span just
    // below it, so low steps can be climbed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.solid);
    // The order matters: erosion pulls the walkable area back from walls before regions are cut,
    // and rcBuildRegions needs the distance field.
    ok = rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid, *r.compact) &&
         rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.compact) && rcBuildDistanceField(&ctx, *r.compact) &&
         rcBuildRegions(&ctx, *r.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
         rcBuildContours(&ctx, *r.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.contours) &&
         rcBuildPolyMesh(&ctx, *r.contours, cfg.maxVertsPerPoly, *r.polys) &&
         rcBuildPolyMeshDetail(&ctx, *r.polys, *r.compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *r.detail);
  }
  // Every stage can succeed and still leave no polygons, for instance when erosion eats all of a
  // narrow strip.
  if (!ok || r.polys->npolys == 0) {
    Debug::LogError("navigation mesh: the level gave no walkable area");
    return false;
  }
  // Recast leaves the polygon flags for the caller to fill.
  for (int i = 0; i < r.polys->npolys; ++i) r.polys->flags[i] = r.polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams params{};
  params.verts = r.polys->verts;
  params.vertCount = r.polys->nverts;
  params.polys = r.polys->polys;
  params.polyAreas = r.polys->areas;
  params.polyFlags = r.polys->flags;
  params.polyCount = r.polys->npolys;
  params.nvp = r.polys->nvp;
  params.detailMeshes = r.detail->meshes;
  params.detailVerts = r.detail->verts;
  params.detailVertsCount = r.detail->nverts;
  params.detailTris = r.detail->tris;
  params.detailTriCount = r.detail->ntris;
  // Detour takes the agent's sizes in world units, not in the voxels of cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, r.polys->bmin);
  rcVcopy(params.bmax, r.polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    Debug::LogError("navigation mesh: too many vertices for one tile");
    return false;
  }
  mesh_ = dtAllocNavMesh();
  query_ = dtAllocNavMeshQuery();
  // DT_TILE_FREE_DATA makes the mesh the owner of data once it holds the tile, so Release has no
  // separate free for it.
  if (dtStatusFailed(mesh_->init(data, size, DT_TILE_FREE_DATA)) || dtStatusFailed(query_->init(mesh_, kMaxNodes))) {
    Debug::LogError("navigation mesh: Detour refused the built mesh");
    Release();
    return false;
  }
  return true;
}

bool NavMesh::SamplePosition(Vec3 p, float reach, Vec3& out) const {
  if (!query_) return false;
  const float extents[3] = {reach, reach, reach};
  dtPolyRef ref = 0;
  float nearest[3];
  // Detour reports success with a zero ref when no polygon lies in the box, so both are checked.
  // OUT is untouched on failure.
  if (dtStatusFailed(query_->findNearestPoly(&p.x, extents, filter_.get(), &ref, nearest)) || !ref) return false;
  out = {nearest[0], nearest[1], nearest[2]};
  return true;
}

bool NavMesh::FindPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const {
  corners.clear();
  if (!query_) return false;
  // Half sizes of the search box: an end may be 4 units off the mesh along x or z and 8 in height.
  const float extents[3] = {4, 8, 4};
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  query_->findNearestPoly(&from.x, extents, filter_.get(), &startRef, start);
  query_->findNearestPoly(&to.x, extents, filter_.get(), &endRef, end);
  if (!startRef || !endRef) return false;
  dtPolyRef path[kMaxPolys];
  int count = 0;
  if (dtStatusFailed(query_->findPath(startRef, endRef, start, end, filter_.get(), path, &count, kMaxPolys)) || !count)
    return false;
  // A partial path ends at the reachable point nearest the goal.
  if (path[count - 1] != endRef) query_->closestPointOnPoly(path[count - 1], end, end, nullptr);
  float points[kMaxPolys * 3];
  int pointCount = 0;
  // Pulls the polygon corridor tight into corners. The first is the start point itself, which
  // NavMeshAgent::Plan drops.
  query_->findStraightPath(start, end, path, count, points, nullptr, nullptr, &pointCount, kMaxPolys);
  for (int i = 0; i < pointCount; ++i) corners.push_back({points[3 * i], points[3 * i + 1], points[3 * i + 2]});
  return !corners.empty();
}

Vec3 NavMesh::MoveAlongSurface(Vec3 from, Vec3 to) const {
  // Without a mesh the move is unrestricted; with one but no polygon near, the caller stays where
  // it was.
  if (!query_) return to;
  const float extents[3] = {4, 8, 4};
  dtPolyRef startRef = 0;
  float start[3];
  query_->findNearestPoly(&from.x, extents, filter_.get(), &startRef, start);
  if (!startRef) return from;
  float result[3];
  dtPolyRef visited[16];
  int visitedCount = 0;
  query_->moveAlongSurface(startRef, start, &to.x, filter_.get(), result, visited, &visitedCount, 16);
  // moveAlongSurface does not fit the result's height to the surface, so it is read from the last
  // polygon visited. If that lookup fails, the unfitted height stays.
  float height = result[1];
  if (visitedCount > 0) query_->getPolyHeight(visited[visitedCount - 1], result, &height);
  return {result[0], height, result[2]};
}

void NavMesh::OnPhase(FramePhase phase) {
  if (phase != FramePhase::AfterRoutines) return;
  const float dt = Time::deltaTime();
  for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->Advance(*this, dt);
}

void NavMesh::Add(NavMeshAgent* agent) {
  // A second entry would advance the agent twice a frame.
  if (std::find(agents_.begin(), agents_.end(), agent) == agents_.end()) agents_.push_back(agent);
}

void NavMesh::Remove(NavMeshAgent* agent) { std::erase(agents_, agent); }

}  // namespace engine
