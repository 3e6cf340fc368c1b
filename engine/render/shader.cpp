/*
 * Keeps a process-wide table of shader sources looked up by name and fills it with two built-in
 * ones. Registering stores source text and a zero program, so a shader counts as unsupported until
 * the device compiles what ForEach hands it and writes the result back. ForgetPrograms returns the
 * entries to that state but keeps their sources for the next compile.
 */
#include "engine/render/shader.h"

#include <memory>
#include <vector>

namespace engine {
namespace {

// Each shader has its own heap block, so pointers returned by Register and Find stay valid when
// the vector grows.
std::vector<std::unique_ptr<Shader>>& Shaders() {
  static std::vector<std::unique_ptr<Shader>> shaders;
  return shaders;
}

}  // namespace

Shader* Shader::Register(std::string name, std::string vertexSource, std::string fragmentSource) {
  // A known name reuses its entry, so pointers already held see the new sources.
  Shader* s = Find(name);
  if (!s) s = Shaders().emplace_back(std::make_unique<Shader>()).get();
  s->name = std::move(name);
  s->vertexSource = std::move(vertexSource);
  s->fragmentSource = std::move(fragmentSource);
  s->isSupported = false;
  s->program = 0;
  return s;
}

Shader* Shader::Find(std::string_view name) {
  for (auto& s : Shaders())
    if (s->name == name) return s.get();
  return nullptr;
}

void Shader::ForgetPrograms() {
  for (auto& s : Shaders()) {
    s->program = 0;
    s->isSupported = false;
  }
}

Shader* Shader::At(size_t i) { return Shaders()[i].get(); }
size_t Shader::Count() { return Shaders().size(); }

// The Find checks make a second call harmless: an entry already under the name keeps its sources
// and compiled program.
void RegisterBuiltinShaders() {
  if (!Shader::Find("Sprites/Default"))
    Shader::Register("Sprites/Default",
                     R"(layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSlot;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out float vSlot;
void main() {
  vUv = aUv;
  vColor = aColor;
  vSlot = aSlot;
  gl_Position = uProjection * vec4(aPos, 0.0, 1.0);
})",
                     R"(uniform sampler2D uAtlas;
uniform sampler2D uGlyphs;
in vec2 vUv;
in vec4 vColor;
in float vSlot;
out vec4 fragColor;
void main() {
  if (vSlot < 0.5) {
    fragColor = texture(uAtlas, vUv) * vColor;
  } else if (vSlot < 1.5) {
    // Glyphs are distance fields: 0.5 is the outline; fwidth keeps the edge one pixel soft.
    float d = texture(uGlyphs, vUv).r;
    float w = max(fwidth(d) * 0.75, 0.01);
    fragColor = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - w, 0.5 + w, d));
  } else if (vSlot < 2.5) {
    fragColor = vColor;
  } else {
    // A disc filling the quad (the virtual stick).
    float r = length(vUv * 2.0 - 1.0);
    float w = max(fwidth(r), 0.01);
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(1.0 - w, 1.0, r)));
  }
})");
  // Vertex ids 0, 1 and 2 give p = (0,0), (2,0) and (0,2), so positions (-1,-1), (3,-1) and
  // (-1,3): the triangle overshoots the screen, and vUv runs 0 to 1 across the visible part.
  if (!Shader::Find("Custom/Screencolors Adjuster"))
    Shader::Register("Custom/Screencolors Adjuster",
                     R"(out vec2 vUv;
void main() {
  // One triangle covering the screen, from the vertex id alone.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
})",
                     R"(uniform sampler2D _MainTex;
uniform float _Brightness;
uniform float _Saturation;
uniform float _Contrast;
in vec2 vUv;
out vec4 fragColor;
void main() {
  vec4 src = texture(_MainTex, vUv);
  vec3 c = src.rgb * _Brightness;
  float luminance = dot(c, vec3(0.2125, 0.7154, 0.0721));
  c = mix(vec3(luminance), c, _Saturation);
  c = mix(vec3(0.5), c, _Contrast);
  fragColor = vec4(c, src.a);
})");
}

}  // namespace engine
