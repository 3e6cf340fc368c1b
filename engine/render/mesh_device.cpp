/*
 * Draws a pass of lit, fogged 3D meshes and then its blended triangles into the framebuffer that
 * is bound, which needs a depth attachment. The shader must be registered before GlDevice::Init,
 * which compiles it, and Init here comes after that to fetch the program and its uniform
 * locations. Draw uploads each mesh when it first meets it and reuses the buffers in later frames.
 * It ends with blending on and depth testing off, the state sprite drawing expects.
 */
#include "engine/render/mesh_device.h"

#include "engine/render/gl_api.h"

#include <cstddef>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/mesh3d.h"
#include "engine/render/mesh_pass.h"
#include "engine/render/shader.h"

namespace engine {
namespace {

constexpr const char* kShaderName = "Mesh/Lit";

// Call with the vertex array and its vertex buffer bound, as both are captured here. Locations 0,
// 1 and 2 match the layout lines in the shader below.
void VertexLayout() {
  const auto stride = GLsizei(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, nx)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, r)));
}

void SetMatrix(int location, const glm::mat4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, &m[0][0]); }

}  // namespace

void RegisterMeshShader() {
  // A second call keeps the shader already registered, along with any program built for it.
  if (Shader::Find(kShaderName)) return;
  Shader::Register(kShaderName,
                   R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uTint;
uniform vec3 uTowardsLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec2 uFogRange;
out vec4 vColor;
out float vFog;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vec4 base = aColor * uTint;
  // A zero normal is a glow (a particle): its own colour, unlit.
  float lit = step(0.25, dot(aNormal, aNormal));
  vec3 n = normalize(uNormalMatrix * aNormal + vec3(0.0, 1.0 - lit, 0.0));
  float diffuse = max(dot(n, uTowardsLight), 0.0);
  vec3 shade = mix(vec3(1.0), uAmbient + uLightColor * diffuse, lit);
  vColor = vec4(base.rgb * shade, base.a);
  vFog = clamp((distance(world.xyz, uEye) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
  gl_Position = uViewProjection * world;
})",
                   R"(uniform vec3 uFogColor;
in vec4 vColor;
in float vFog;
out vec4 fragColor;
void main() {
  fragColor = vec4(mix(vColor.rgb, uFogColor, vFog), vColor.a);
})");
}

// Needs the GL context still current. The program is not deleted here because it belongs to the
// shader, and GlDevice's destructor deletes those.
MeshDevice::~MeshDevice() {
  for (auto& [mesh, gpu] : meshes_) {
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ebo);
    glDeleteVertexArrays(1, &gpu.vao);
  }
  if (trailVbo_) glDeleteBuffers(1, &trailVbo_);
  if (trailVao_) glDeleteVertexArrays(1, &trailVao_);
}

bool MeshDevice::Init() {
  Shader* shader = Shader::Find(kShaderName);
  if (!shader || !shader->isSupported) {
    Debug::LogWarning("the lit mesh shader does not compile here; 3D scenes show only their sky");
    return false;
  }
  program_ = shader->program;
  const auto at = [this](const char* name) { return glGetUniformLocation(program_, name); };
  viewProjectionLoc_ = at("uViewProjection");
  modelLoc_ = at("uModel");
  normalLoc_ = at("uNormalMatrix");
  tintLoc_ = at("uTint");
  lightDirLoc_ = at("uTowardsLight");
  lightColorLoc_ = at("uLightColor");
  ambientLoc_ = at("uAmbient");
  eyeLoc_ = at("uEye");
  fogColorLoc_ = at("uFogColor");
  fogRangeLoc_ = at("uFogRange");
  glGenVertexArrays(1, &trailVao_);
  glGenBuffers(1, &trailVbo_);
  glBindVertexArray(trailVao_);
  glBindBuffer(GL_ARRAY_BUFFER, trailVbo_);
  VertexLayout();
  glBindVertexArray(0);
  return true;
}

MeshDevice::GpuMesh& MeshDevice::Upload(const Mesh3D& mesh) {
  GpuMesh& gpu = meshes_[&mesh];
  // Buffers are found by the mesh's address and refilled only when the vertex or index count
  // changes. Editing positions or colours with both counts unchanged does not reach the GPU.
  if (gpu.vao && gpu.vertices == mesh.positions.size() && gpu.indices == mesh.indices.size()) return gpu;
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ebo);
  }
  std::vector<MeshVertex> vertices(mesh.positions.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    // Normals and colours must be at least as many as positions, since one index reads all three.
    const Vec3 p = mesh.positions[i], n = mesh.normals[i];
    const Color c = mesh.colors[i];
    vertices[i] = {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a};
  }
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(MeshVertex)), vertices.data(), GL_STATIC_DRAW);
  // The vertex array records the index buffer, so this bind must come while it is bound; Draw then
  // binds only the vertex array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
               GL_STATIC_DRAW);
  VertexLayout();
  glBindVertexArray(0);
  gpu.vertices = mesh.positions.size();
  gpu.indices = mesh.indices.size();
  return gpu;
}

void MeshDevice::Draw(const MeshPass& pass, const View& view) {
  if (!program_) return;
  // Clearing depth works only while depth writes are on, which is why DrawBlended turns them back
  // on before it returns.
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glUseProgram(program_);
  SetMatrix(viewProjectionLoc_, view.viewProjection);
  const MeshLight& light = pass.light();
  glUniform3fv(lightDirLoc_, 1, &light.towardsLight[0]);
  glUniform3fv(lightColorLoc_, 1, &light.color[0]);
  glUniform3fv(ambientLoc_, 1, &light.ambient[0]);
  glUniform3fv(eyeLoc_, 1, &view.eye[0]);
  glUniform3fv(fogColorLoc_, 1, &view.fogColor[0]);
  // Start and end must differ, as the shader divides by their distance. With 10 and 50, a vertex
  // 30 from the eye is half fog.
  glUniform2f(fogRangeLoc_, view.fogStart, view.fogEnd);
  // Meshes are opaque: no blending, so the order they come in does not matter.
  glDisable(GL_BLEND);
  for (const MeshDraw& d : pass.draws()) {
    GpuMesh& gpu = Upload(*d.mesh);
    // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
    // turns the normal (1, 1, 0) into (0.5, 1, 0), still at right angles to the stretched edge (2,
    // -1, 0). The model matrix must be invertible, so no axis may be scaled to zero.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(d.model)));
    SetMatrix(modelLoc_, d.model);
    glUniformMatrix3fv(normalLoc_, 1, GL_FALSE, &normal[0][0]);
    glUniform4f(tintLoc_, d.tint.r, d.tint.g, d.tint.b, d.tint.a);
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, GLsizei(gpu.indices), GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
  }
  // Blended triangles come after all the meshes, so the depth buffer already holds everything that
  // can hide them.
  glEnable(GL_BLEND);
  DrawBlended(pass);
  glBindVertexArray(0);
  glDisable(GL_DEPTH_TEST);
}

void MeshDevice::DrawBlended(const MeshPass& pass) {
  const std::vector<MeshVertex>& v = pass.blendedVertices();
  if (v.empty()) return;
  // Marks on the road and glowing particles: hidden behind what stands in front, but they never
  // hide each other.
  glDepthMask(GL_FALSE);
  // These vertices are already in world space with their final colours, so the matrices and tint
  // left by the last mesh are replaced with neutral ones.
  const glm::mat4 identity(1);
  SetMatrix(modelLoc_, identity);
  const glm::mat3 normal(1);
  glUniformMatrix3fv(normalLoc_, 1, GL_FALSE, &normal[0][0]);
  glUniform4f(tintLoc_, 1, 1, 1, 1);
  glBindVertexArray(trailVao_);
  glBindBuffer(GL_ARRAY_BUFFER, trailVbo_);
  const size_t bytes = v.size() * sizeof(MeshVertex);
  // Capacity only grows: 3000 bytes reserve 6000, then 5000 still fit, and 7000 reserve 14000.
  if (bytes > trailBytes_) trailBytes_ = bytes * 2;
  // Orphan the old storage so the driver need not wait for the last frame's draw.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(trailBytes_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), v.data());
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(v.size()));
  ++drawCalls_;
  glDepthMask(GL_TRUE);
}

}  // namespace engine
