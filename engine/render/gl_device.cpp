/*
 * Builds the registered shaders, keeps the sprite and glyph textures on the GPU, and draws sprite
 * batches, full-screen material passes and the final copy to the window. Init must succeed before
 * anything is drawn. A picture is sized with EnsureTarget and chosen with Bind; Clear and Draw
 * then write to whatever framebuffer is bound. Blit binds its own destination, and Present leaves
 * the window bound. Between calls blending stays on and texture unit 0 stays active.
 */
#include "engine/render/gl_device.h"

#include <cstring>

#include "engine/core/log.h"
#include "engine/render/gl_api.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture_atlas.h"

namespace engine {
namespace {

// The version line goes in as the first of two strings because GLSL wants #version before anything
// else, so shader sources carry none. On failure it returns 0, GL's id for no shader, with the log
// in `error`.
unsigned CompileStage(GLenum stage, const std::string& source, std::string& error) {
  unsigned id = glCreateShader(stage);
  const char* parts[] = {kGlslVersionLine, source.c_str()};
  glShaderSource(id, 2, parts, nullptr);
  glCompileShader(id);
  int ok = 0;
  glGetShaderiv(id, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(id, sizeof log, nullptr, log);
    error = log;
    glDeleteShader(id);
    return 0;
  }
  return id;
}

unsigned Link(const Shader& shader, std::string& error) {
  unsigned vs = CompileStage(GL_VERTEX_SHADER, shader.vertexSource, error);
  if (!vs) return 0;
  unsigned fs = CompileStage(GL_FRAGMENT_SHADER, shader.fragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  unsigned program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Deleting an attached shader only marks it; GL frees it together with the program, so failed
  // and successful links need no further cleanup of the stages.
  glDeleteShader(vs);
  glDeleteShader(fs);
  int ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = log;
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

unsigned MakeTexture() {
  unsigned t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  // GL's default minifying filter expects mipmaps, and without them the texture would be
  // incomplete. The new texture stays bound on return, which Init relies on.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

}  // namespace

GlDevice::GlDevice() = default;

GlDevice::~GlDevice() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
  if (glyphTexture_) glDeleteTextures(1, &glyphTexture_);
  Shader::ForEach([](Shader& s) {
    if (s.program) glDeleteProgram(s.program);
  });
  Shader::ForgetPrograms();
}

bool GlDevice::Init(std::string& error) {
  RegisterBuiltinShaders();
  // A shader that fails to build is logged and marked unsupported; only a failed sprite shader
  // makes Init return false.
  Shader::ForEach([&](Shader& s) {
    std::string why;
    s.program = Link(s, why);
    s.isSupported = s.program != 0;
    if (!s.isSupported) Debug::LogWarning("shader \"" + s.name + "\" does not compile here: " + why);
  });
  Shader* sprites = Shader::Find("Sprites/Default");
  if (!sprites->isSupported) return error = "the sprite shader does not compile on this GL", false;
  spriteProgram_ = sprites->program;
  projectionLoc_ = glGetUniformLocation(spriteProgram_, "uProjection");
  glUseProgram(spriteProgram_);
  // Sampler units are kept in the program, so they are set once: atlas on 0, glyphs on 1, matching
  // the units Draw binds.
  glUniform1i(glGetUniformLocation(spriteProgram_, "uAtlas"), 0);
  glUniform1i(glGetUniformLocation(spriteProgram_, "uGlyphs"), 1);

  glGenVertexArrays(1, &vao_);
  glGenVertexArrays(1, &emptyVao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  // The attribute pointers remember this buffer, not its storage, so Draw can reallocate it
  // without describing the layout again.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = GLsizei(sizeof(SpriteVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, r)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, slot)));
  glBindVertexArray(0);

  atlasTexture_ = MakeTexture();
  glyphTexture_ = MakeTexture();
  std::vector<uint8_t> empty(size_t(GlyphAtlas::kSize) * GlyphAtlas::kSize, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // glyphTexture_ is still bound from MakeTexture. Its full storage must exist before
  // UploadGlyphs, which only replaces rows inside it.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kSize, GlyphAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
               empty.data());
  UploadAtlas(nullptr);
  glEnable(GL_BLEND);
  // Alpha has its own source factor so that coverage adds up: half-transparent over opaque gives
  // 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  return true;
}

void GlDevice::UploadAtlas(const TextureAtlas* atlas) {
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (atlas && !atlas->rgba.empty()) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlas->width, atlas->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 atlas->rgba.data());
  } else {
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  }
}

void GlDevice::UploadGlyphs(GlyphAtlas& glyphs) {
  if (glyphs.dirtyBottom() <= glyphs.dirtyTop()) return;
  glBindTexture(GL_TEXTURE_2D, glyphTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const int top = glyphs.dirtyTop(), rows = glyphs.dirtyBottom() - glyphs.dirtyTop();
  // Whole rows are sent, so only the first row shifts the source pointer: dirty rows [46, 80) send
  // 34 rows from byte 46 × 1024 = 47104.
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, GlyphAtlas::kSize, rows, GL_RED, GL_UNSIGNED_BYTE,
                  glyphs.pixels() + size_t(top) * GlyphAtlas::kSize);
  glyphs.MarkUploaded();
}

void GlDevice::EnsureTarget(RenderTexture& t, int w, int h) {
  // An unchanged size keeps the picture's contents; a new size leaves them undefined until cleared
  // or drawn over. The viewport is not set here, so Bind must still follow.
  if (t.framebuffer && t.width == w && t.height == h) return;
  if (!t.texture) t.texture = MakeTexture();
  if (!t.framebuffer) glGenFramebuffers(1, &t.framebuffer);
  glBindTexture(GL_TEXTURE_2D, t.texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
  t.width = w;
  t.height = h;
  if (t.depthBuffer) {
    glBindRenderbuffer(GL_RENDERBUFFER, t.depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  }
}

// Call after EnsureTarget, whose size and framebuffer it uses; EnsureTarget then resizes the depth
// storage along with the colour.
void GlDevice::AttachDepth(RenderTexture& t) {
  if (t.depthBuffer) return;
  glGenRenderbuffers(1, &t.depthBuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depthBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depthBuffer);
}

void GlDevice::Bind(const RenderTexture& t) {
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glViewport(0, 0, t.width, t.height);
}

void GlDevice::Clear(float r, float g, float b, float a) {
  glClearColor(r, g, b, a);
  glClear(GL_COLOR_BUFFER_BIT);
}

void GlDevice::Draw(const SpriteBatch& batch, const glm::mat4& projection) {
  const auto& v = batch.vertices();
  if (v.empty()) return;
  glUseProgram(spriteProgram_);
  glUniformMatrix4fv(projectionLoc_, 1, GL_FALSE, &projection[0][0]);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, glyphTexture_);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const size_t bytes = v.size() * sizeof(SpriteVertex);
  if (bytes > vboBytes_) {
    // Doubling leaves room to grow: a first batch of 6000 bytes allocates 12000, enough for later
    // batches up to that size.
    vboBytes_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vboBytes_), nullptr, GL_STREAM_DRAW);
  } else {
    // Orphan the old storage so the driver need not wait for the last frame's draw.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vboBytes_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), v.data());
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(v.size()));
  ++drawCalls_;
  glBindVertexArray(0);
}

// Source and destination must be different pictures, since GL leaves sampling the texture being
// drawn into undefined.
void GlDevice::Blit(const RenderTexture& source, const RenderTexture& destination, Material& material) {
  Shader* shader = material.shader();
  if (!shader || !shader->program) return;
  Bind(destination);
  // The result replaces the destination instead of mixing with it. Draw counts on blending, so it
  // is turned back on below.
  glDisable(GL_BLEND);
  glUseProgram(shader->program);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, source.texture);
  glUniform1i(glGetUniformLocation(shader->program, "_MainTex"), 0);
  for (int i = 0; i < material.paramCount(); ++i) {
    Material::Param& p = material.params()[i];
    // GL answers -1 for a name the program does not use. That is stored too, so a material looks
    // each name up once and skips the unused ones.
    if (p.location == -2) p.location = glGetUniformLocation(shader->program, p.name.c_str());
    if (p.location >= 0) glUniform1f(p.location, p.value);
  }
  // Core GL needs a vertex array bound even when no attribute is read; the vertex shader has to
  // place the three corners itself.
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++drawCalls_;
  glBindVertexArray(0);
  glEnable(GL_BLEND);
}

void GlDevice::Present(const RenderTexture& source, int x, int y, int w, int h, int windowW, int windowH) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowW, windowH);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // The bind above set both read and draw to the window. Changing only the read side makes the
  // copy go from the picture to the window, with y counted from the bottom.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source.framebuffer);
  glBlitFramebuffer(0, 0, source.width, source.height, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlDevice::Read(const RenderTexture& source, std::vector<uint8_t>& rgba) {
  const size_t row = size_t(source.width) * 4;
  rgba.resize(row * size_t(source.height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source.framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, source.width, source.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL's rows start at the bottom; pictures start at the top.
  std::vector<uint8_t> line(row);
  // Each step swaps a pair, so half the rows are enough: of 5 rows, 0 and 4 swap, then 1 and 3,
  // and row 2 stays.
  for (int y = 0; y < source.height / 2; ++y) {
    uint8_t* a = rgba.data() + size_t(y) * row;
    uint8_t* b = rgba.data() + size_t(source.height - 1 - y) * row;
    std::memcpy(line.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, line.data(), row);
  }
}

}  // namespace engine
