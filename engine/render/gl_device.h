#pragma once
// The OpenGL side of drawing: shaders, the two textures (sprite atlas, glyph atlas), one streaming
// vertex buffer, the off-screen pictures and the copies between them. Needs a current GL 3.3 core
// context (or GLES 3.0: the same calls). Counts its draw calls.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite_batch.h"

namespace engine {

class GlyphAtlas;
class TextureAtlas;

class GlDevice : public GraphicsDevice {
 public:
  GlDevice();
  ~GlDevice() override;

  // Compiles the registered shaders and makes the buffers; false with the reason in `error`.
  bool Init(std::string& error);
  // Uploads the atlas pixels (a 1×1 white picture when there is no atlas).
  void UploadAtlas(const TextureAtlas* atlas);
  // Uploads the rows of the glyph atlas that changed.
  void UploadGlyphs(GlyphAtlas& glyphs);

  // Makes `target` (re)sized to w × h; texture and framebuffer kept between frames.
  void EnsureTarget(RenderTexture& target, int w, int h);
  void Bind(const RenderTexture& target);
  void Clear(float r, float g, float b, float a);
  // One draw call for the whole batch (nothing when it is empty).
  void Draw(const SpriteBatch& batch, const glm::mat4& projection);
  void Blit(const RenderTexture& source, const RenderTexture& destination, Material& material) override;
  // Copies `source` to the window's framebuffer at (x, y, w, h), black around it.
  void Present(const RenderTexture& source, int x, int y, int w, int h, int windowW, int windowH);
  // Reads `source` into rgba rows from the top.
  void Read(const RenderTexture& source, std::vector<uint8_t>& rgba);

  int drawCalls() const { return drawCalls_; }
  void ResetDrawCalls() { drawCalls_ = 0; }

 private:
  unsigned spriteProgram_ = 0;
  int projectionLoc_ = -1;
  unsigned vao_ = 0, vbo_ = 0, emptyVao_ = 0;
  size_t vboBytes_ = 0;
  unsigned atlasTexture_ = 0, glyphTexture_ = 0;
  int drawCalls_ = 0;
};

}  // namespace engine
