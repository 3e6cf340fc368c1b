#pragma once
// What a post effect needs of the device: whether image effects run here, and a full-screen copy
// of a picture through a material. Without a device (headless) effects are unsupported and a copy
// does nothing.
namespace engine {

class Material;

// A picture the camera rendered into, or the one the next stage reads. Owned by the renderer.
struct RenderTexture {
  unsigned texture = 0;
  unsigned framebuffer = 0;
  int width = 0, height = 0;
};

class GraphicsDevice {
 public:
  virtual ~GraphicsDevice() = default;
  virtual void Blit(const RenderTexture& source, const RenderTexture& destination, Material& material) = 0;
};

class Graphics {
 public:
  static void Blit(const RenderTexture* source, const RenderTexture* destination, Material* material);
  static bool supportsImageEffects();
  // The renderer sets itself on start and nullptr when it goes.
  static void SetDevice(GraphicsDevice* device);
  // Copies made since start, for tests and the stats line.
  static int blitCount();
};

}  // namespace engine
