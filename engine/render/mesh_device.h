#pragma once
// The GL side of the 3D pass: each Mesh3D uploaded once to its own buffers (again only when its
// size changes), the trails streamed every frame, and the lit shader "Mesh/Lit" (one directional
// light, ambient, a colour per vertex, fog towards the sky with distance). The shader source is
// kept to the GLES 3.0 subset like the sprite shader's. Needs the GL device to have compiled it.
#include <glm/mat4x4.hpp>
#include <unordered_map>

#include "engine/core/math.h"

namespace engine {

class MeshPass;
struct Mesh3D;

// Registers "Mesh/Lit" with the shaders the device compiles; call before GlDevice::Init.
void RegisterMeshShader();

class MeshDevice {
 public:
  MeshDevice() = default;
  ~MeshDevice();
  MeshDevice(const MeshDevice&) = delete;
  MeshDevice& operator=(const MeshDevice&) = delete;

  // False (3D is not drawn, with a warning logged once) when the lit shader did not compile.
  bool Init();

  struct View {
    glm::mat4 viewProjection;
    Vec3 eye;       // the camera's world position, for the fog
    Vec3 fogColor;  // the sky: far things fade into it
    float fogStart, fogEnd;
  };
  // Draws the pass into the bound framebuffer, which must have a depth attachment: clears depth,
  // tests and writes it for the meshes, tests only for the trails, and leaves depth testing off.
  void Draw(const MeshPass& pass, const View& view);

  int drawCalls() const { return drawCalls_; }
  void ResetDrawCalls() { drawCalls_ = 0; }

 private:
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ebo = 0;
    size_t vertices = 0, indices = 0;
  };
  GpuMesh& Upload(const Mesh3D& mesh);
  void DrawBlended(const MeshPass& pass);

  unsigned program_ = 0;
  int viewProjectionLoc_ = -1, modelLoc_ = -1, normalLoc_ = -1, tintLoc_ = -1;
  int lightDirLoc_ = -1, lightColorLoc_ = -1, ambientLoc_ = -1;
  int eyeLoc_ = -1, fogColorLoc_ = -1, fogRangeLoc_ = -1;
  std::unordered_map<const Mesh3D*, GpuMesh> meshes_;
  unsigned trailVao_ = 0, trailVbo_ = 0;
  size_t trailBytes_ = 0;
  int drawCalls_ = 0;
};

}  // namespace engine
