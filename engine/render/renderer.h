#pragma once
// Draws the active scene: every drawable the scene lists (drawable.h), in scene order, fills the
// main camera's world batch (sprites, particles, trails, world-space UI) or the screen batch
// (screen-space UI, the virtual stick); the world is drawn, then the camera's post effects, then
// the screen over it. Under a perspective camera the lit meshes and the trails are drawn first, in
// 3D with a depth buffer (mesh_pass.h), and the 2D batches go over them. The picture is kept off
// screen until Present, so the last frame can always be read back.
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

  // The CPU side alone: asks the scene's drawables for their quads and sorts the batches.
  void Prepare(Scene* scene);
  // Glyphs of the game's texts still to be made, a few each frame from the first one on.
  bool glyphsPending() const { return !glyphsToMake_.empty(); }
  // The world's quads as the last Prepare sorted them.
  const SpriteBatch& worldBatch() const { return world_; }
  const SpriteBatch& screenBatch() const { return screen_; }
  // Prepares and draws `scene` (may be null) into the off-screen frame of width × height pixels.
  void DrawFrame(Scene* scene, int width, int height);
  void Present(int x, int y, int w, int h, int windowW, int windowH);
  // The last drawn frame as rgba rows from the top; false when nothing was drawn yet.
  bool ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height);
  // Writes the last drawn frame as a PNG; false with the reason logged.
  bool SaveScreenshot(const char* file);

  const RenderStats& stats() const { return stats_; }
  GlyphAtlas& glyphs() { return glyphs_; }

 private:
  bool RunPostEffects(Camera& camera);
  // Every character the current language's terms hold, and printable ASCII (digits, the HUD's
  // symbols), is rasterised ahead of play: listed when the table, the language or the fonts
  // change, then a few glyphs each frame, so the first frame comes no later (what it shows is
  // made as it is asked for) and the start screen's first frames make the rest. A text shown in
  // play then finds its glyphs ready and allocates nothing.
  void PrepareGlyphs();

  GlDevice device_;
  GlyphAtlas glyphs_;
  UiRenderer ui_;
  SpriteBatch world_;
  SpriteBatch screen_;
  MeshPass meshes_;
  MeshDevice meshDevice_;
  uint64_t glyphsForTerms_ = ~uint64_t(0);  // the term table's version the glyphs were made for
  int glyphsForFonts_ = -1;
  std::vector<uint32_t> glyphsToMake_;  // characters still to rasterise, last first
  RenderTexture sceneTarget_, frameTarget_, spareTarget_;
  std::vector<PostEffectRenderer*> effects_;
  RenderStats stats_;
  bool drawn_ = false;
  bool warnedDropped_ = false;
};

}  // namespace engine
