#include "engine/render/mesh_pass.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_object.h"
#include "engine/render/directional_light.h"
#include "engine/render/mesh_renderer3d.h"
#include "engine/render/trail_renderer.h"

namespace engine {
namespace {

// Room for the demo town (a few hundred boxes) and a dozen trails before anything grows.
constexpr size_t kDrawCapacity = 1024;
constexpr size_t kTrailVertexCapacity = 6 * TrailRenderer::kMaxPoints * 16;

MeshVertex Vertex(Vec3 p, Color c) { return {p.x, p.y, p.z, 0, 1, 0, c.r, c.g, c.b, c.a}; }

Vec3 Rgb(Color c, float scale = 1) { return Vec3(c.r, c.g, c.b) * scale; }

}  // namespace

MeshPass::MeshPass() : light_(DefaultLight()) {
  draws_.reserve(kDrawCapacity);
  trailVertices_.reserve(kTrailVertexCapacity);
}

MeshLight MeshPass::DefaultLight() {
  return {Normalized(Vec3(-0.4f, 1.0f, -0.55f)), Vec3(1.0f, 0.96f, 0.88f), Vec3(0.42f, 0.45f, 0.52f)};
}

void MeshPass::Clear() {
  draws_.clear();
  trailVertices_.clear();
  light_ = DefaultLight();
  lightSet_ = false;
}

glm::mat4 MeshPass::LocalToWorld(const Transform& t) {
  glm::mat4 local = glm::translate(glm::mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation());
  local = glm::scale(local, t.localScale());
  return t.parent() ? LocalToWorld(*t.parent()) * local : local;
}

void MeshPass::AddMesh(const MeshRenderer3D& r) {
  if (!r.mesh || r.mesh->indices.empty()) return;
  draws_.push_back({r.mesh, LocalToWorld(*r.transform()), r.tint});
}

void MeshPass::SetLight(const DirectionalLight& l) {
  if (lightSet_) return;
  lightSet_ = true;
  // The light shines along the object's forward; surfaces are lit from the opposite way.
  light_ = {-Normalized(l.transform()->rotation() * Vec3(0, 0, 1)), Rgb(l.color, l.intensity), Rgb(l.ambient)};
}

void MeshPass::AddTrail(const TrailRenderer& trail) {
  const float half = trail.width * 0.5f;
  for (int i = 0; i + 1 < trail.pointCount(); ++i) {
    const TrailRenderer::Point &a = trail.point(i), &b = trail.point(i + 1);
    const Vec3 along(b.position.x - a.position.x, 0, b.position.z - a.position.z);
    const float len = glm::length(along);
    if (len < 1e-5f) continue;
    // Across the way it went, level with the ground.
    const Vec3 side = Vec3(along.z, 0, -along.x) / len * half;
    Color ca = trail.color, cb = trail.color;
    ca.a *= 1.f - Clamp01(a.age / trail.time);
    cb.a *= 1.f - Clamp01(b.age / trail.time);
    const MeshVertex quad[6] = {Vertex(a.position - side, ca), Vertex(b.position - side, cb),
                                Vertex(b.position + side, cb), Vertex(a.position - side, ca),
                                Vertex(b.position + side, cb), Vertex(a.position + side, ca)};
    trailVertices_.insert(trailVertices_.end(), std::begin(quad), std::end(quad));
  }
}

}  // namespace engine
