#pragma once
// Draws the active scene: the main camera's world (sprites, particles, trails, world-space UI) in
// one batch, the camera's post effects, then the screen-space UI and the virtual stick in a second
// batch. Under a perspective camera the lit meshes and the trails are drawn first, in 3D with a
// depth buffer (mesh_pass.h), and the 2D batches go over them. The picture is kept off screen until Present, so the
// last frame can always be read back.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl_device.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/mesh_device.h"
#include "engine/render/mesh_pass.h"
#include "engine/render/render_stats.h"
#include "engine/render/sprite_batch.h"
#include "engine/render/ui_renderer.h"

namespace engine {

class Camera;
class Scene;
class SceneObject;
class TextureAtlas;
class PostEffectRenderer;

class Renderer {
 public:
  // Font pixels per world unit for texts on world-space canvases.
  static constexpr float kPixelsPerUnit = 160;

  Renderer();
  ~Renderer();

  // Needs a current GL context. `atlas` may be null (nothing but plain shapes and text then).
  bool Init(const TextureAtlas* atlas, std::string& error);
  bool AddFont(const std::string& file, std::string& error) { return glyphs_.AddFont(file, error); }
  // Adds each font in turn; one that cannot be read is logged and skipped.
  void AddFonts(const std::vector<std::string>& files);

  // The CPU side alone: advances particles and trails, walks the scene and fills the batches.
  void Prepare(Scene* scene, float deltaTime);
  // The world's quads as the last Prepare sorted them.
  const SpriteBatch& worldBatch() const { return world_; }
  // Prepares and draws `scene` (may be null) into the off-screen frame of width × height pixels.
  void DrawFrame(Scene* scene, int width, int height, float deltaTime);
  void Present(int x, int y, int w, int h, int windowW, int windowH);
  // The last drawn frame as rgba rows from the top; false when nothing was drawn yet.
  bool ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height);
  // Writes the last drawn frame as a PNG; false with the reason logged.
  bool SaveScreenshot(const char* file);

  const RenderStats& stats() const { return stats_; }
  GlyphAtlas& glyphs() { return glyphs_; }

 private:
  void Collect(SceneObject& object, float deltaTime);
  void AddStick(Scene& scene);
  bool RunPostEffects(Camera& camera);

  GlDevice device_;
  GlyphAtlas glyphs_;
  UiRenderer ui_;
  SpriteBatch world_;
  SpriteBatch screen_;
  MeshPass meshes_;
  MeshDevice meshDevice_;
  bool perspective_ = false;  // this frame's camera: trails and particles are laid in 3D
  Vec3 cameraRight_{1, 0, 0}, cameraUp_{0, 1, 0};  // particles face the camera
  RenderTexture sceneTarget_, frameTarget_, spareTarget_;
  std::vector<PostEffectRenderer*> effects_;
  RenderStats stats_;
  bool drawn_ = false;
  bool warnedDropped_ = false;
};

}  // namespace engine
