/*
 * Collects a frame's 3D content on the CPU as two lists, mesh draws and loose blended triangles,
 * together with one light. Renderer::Prepare clears the pass, the scene's drawables then add to
 * it, and MeshDevice::Draw reads the result. Trails and particles share one vertex list and stay
 * in the order they were added, as nothing here sorts them by distance.
 */
#include "engine/render/mesh_pass.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/render/directional_light.h"
#include "engine/render/mesh_renderer3d.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"

namespace engine {
namespace {

// Each disc is a fan of this many triangles, so one particle costs 3 * 8 = 24 vertices.
constexpr int kDiscRim = 8;  // corners round a particle's disc
// Room for the demo town (a few hundred boxes), a dozen trails and an explosion's burst before
// anything grows.
constexpr size_t kDrawCapacity = 1024;
// Six vertices for each trail segment, for 16 full trails, plus 128 particles at 24 vertices
// (3072).
constexpr size_t kBlendedVertexCapacity = 6 * TrailRenderer::kMaxPoints * 16 + 3 * kDiscRim * 128;

MeshVertex Vertex(Vec3 p, Color c) { return {p.x, p.y, p.z, 0, 1, 0, c.r, c.g, c.b, c.a}; }
MeshVertex Glow(Vec3 p, Color c) { return {p.x, p.y, p.z, 0, 0, 0, c.r, c.g, c.b, c.a}; }

Vec3 Rgb(Color c, float scale = 1) { return Vec3(c.r, c.g, c.b) * scale; }

}  // namespace

MeshPass::MeshPass() : light_(DefaultLight()) {
  draws_.reserve(kDrawCapacity);
  blendedVertices_.reserve(kBlendedVertexCapacity);
}

MeshLight MeshPass::DefaultLight() {
  return {Normalized(Vec3(-0.4f, 1.0f, -0.55f)), Vec3(1.0f, 0.96f, 0.88f), Vec3(0.42f, 0.45f, 0.52f)};
}

// Emptying the vectors keeps their capacity, so a frame no larger than earlier ones allocates
// nothing. Resetting lightSet_ lets the next frame's first light win again.
void MeshPass::Clear() {
  draws_.clear();
  blendedVertices_.clear();
  light_ = DefaultLight();
  lightSet_ = false;
}

glm::mat4 MeshPass::LocalToWorld(const Transform& t) {
  // Read right to left: a vertex is scaled, then rotated, then moved, and the parent's matrix
  // applies last. A child at local x 1 under an unrotated parent at x 10 with scale 2 lands at 10
  // + 2 * 1 = 12.
  glm::mat4 local = glm::translate(glm::mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation());
  local = glm::scale(local, t.localScale());
  return t.parent() ? LocalToWorld(*t.parent()) * local : local;
}

void MeshPass::AddMesh(const MeshRenderer3D& r) {
  // An empty mesh must not enter the list, or needsDepth would ask for a depth buffer with nothing
  // to draw.
  if (!r.mesh || r.mesh->indices.empty()) return;
  // The matrix is computed now but the mesh is held by pointer, so it must outlive the drawing of
  // this pass.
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
  // One quad for each pair of neighbouring points; a trail of zero or one point adds nothing.
  for (int i = 0; i + 1 < trail.pointCount(); ++i) {
    const TrailRenderer::Point &a = trail.point(i), &b = trail.point(i + 1);
    const Vec3 along(b.position.x - a.position.x, 0, b.position.z - a.position.z);
    const float len = glm::length(along);
    // Height was dropped above, so a segment going straight up has no length here; skipping it
    // avoids dividing by zero.
    if (len < 1e-5f) continue;
    // Across the way it went, level with the ground.
    const Vec3 side = Vec3(along.z, 0, -along.x) / len * half;
    Color ca = trail.color, cb = trail.color;
    // Each end fades by its own age and the colour blends between them: at age 0.5 of time 2,
    // alpha is multiplied by 0.75.
    ca.a *= 1.f - Clamp01(a.age / trail.time);
    cb.a *= 1.f - Clamp01(b.age / trail.time);
    const MeshVertex quad[6] = {Vertex(a.position - side, ca), Vertex(b.position - side, cb),
                                Vertex(b.position + side, cb), Vertex(a.position - side, ca),
                                Vertex(b.position + side, cb), Vertex(a.position + side, ca)};
    blendedVertices_.insert(blendedVertices_.end(), std::begin(quad), std::end(quad));
  }
}

void MeshPass::AddParticles(const ParticleSystem& ps, Vec3 right, Vec3 up) {
  for (const ParticleSystem::Particle& p : ps.particles()) {
    const float t = Clamp01(p.age / p.life);
    // Sizes are diameters, hence the half: growing from 0.2 to 0.6, a particle at mid-life has
    // radius 0.2.
    const float radius = (ps.startSize + (ps.endSize - ps.startSize) * t) * 0.5f;
    const Color middle = Lerp(ps.startColor, ps.endColor, t);
    Color rim = middle;
    rim.a = 0;
    for (int i = 0; i < kDiscRim; ++i) {
      // Slice i spans eighths i to i + 1 of the turn, so the last one ends where the first began
      // and closes the disc.
      const float a0 = kTurn * float(i) / kDiscRim, a1 = kTurn * float(i + 1) / kDiscRim;
      const Vec3 c0 = p.position + (right * std::cos(a0) + up * std::sin(a0)) * radius;
      const Vec3 c1 = p.position + (right * std::cos(a1) + up * std::sin(a1)) * radius;
      const MeshVertex slice[3] = {Glow(p.position, middle), Glow(c0, rim), Glow(c1, rim)};
      blendedVertices_.insert(blendedVertices_.end(), std::begin(slice), std::end(slice));
    }
  }
}

}  // namespace engine
