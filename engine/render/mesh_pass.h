#pragma once
// The 3D part of a frame, gathered without GL: every lit mesh the renderer met in the scene with
// its world matrix and tint, the blended things drawn over them (the ground-hugging ribbons of the
// trails, particles as soft discs facing the camera), and the light. The device
// (mesh_device.h) draws it with depth testing before the 2D passes; a frame with nothing 3D in it
// needs no depth buffer at all.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {

class DirectionalLight;
class MeshRenderer3D;
class ParticleSystem;
class TrailRenderer;
class Transform;
struct Mesh3D;

// One vertex as the lit shader reads it; trails and meshes share the layout. A zero normal is not
// lit: a particle glows in its own colour.
struct MeshVertex {
  float x, y, z;
  float nx, ny, nz;
  float r, g, b, a;
};

struct MeshDraw {
  const Mesh3D* mesh;
  glm::mat4 model;
  Color tint;
};

struct MeshLight {
  Vec3 towardsLight;  // unit vector from a surface towards the light
  Vec3 color;         // already times the intensity
  Vec3 ambient;
};

class MeshPass {
 public:
  MeshPass();

  void Clear();
  void AddMesh(const MeshRenderer3D& renderer);
  // The trail's points as a flat ribbon facing up, `width` wide across the way it went, fading
  // with age as the 2D ribbon does. Call after the trail has been sampled for the frame.
  void AddTrail(const TrailRenderer& trail);
  // Each particle as a disc facing the camera (whose right and up axes are given), solid in the
  // middle and fading to nothing at its rim, sized and coloured by its age as the 2D sprites are.
  void AddParticles(const ParticleSystem& particles, Vec3 cameraRight, Vec3 cameraUp);
  // The first light of the frame wins.
  void SetLight(const DirectionalLight& light);

  // Whether the frame's picture needs a depth buffer: only when something 3D is drawn.
  bool needsDepth() const { return !draws_.empty() || !blendedVertices_.empty(); }
  const std::vector<MeshDraw>& draws() const { return draws_; }
  const std::vector<MeshVertex>& blendedVertices() const { return blendedVertices_; }
  const MeshLight& light() const { return light_; }

  // The default sun, used until a DirectionalLight is met.
  static MeshLight DefaultLight();
  // The object's local-to-world matrix: translation, rotation and scale down its parent chain.
  static glm::mat4 LocalToWorld(const Transform& transform);

 private:
  std::vector<MeshDraw> draws_;
  std::vector<MeshVertex> blendedVertices_;
  MeshLight light_;
  bool lightSet_ = false;
};

}  // namespace engine
