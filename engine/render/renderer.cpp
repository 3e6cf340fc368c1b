/*
 * Turns a scene into an off-screen picture and shows or saves it on request. Prepare does the CPU
 * work, filling the batches and the mesh pass from the drawables. DrawFrame then draws the 3D
 * pass, the world batch, the post effects and the screen batch, in that order, so the screen UI is
 * untouched by effects. Present and ReadFrame use the frame target left by the last DrawFrame.
 */
#include "engine/render/renderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/i18n/localization.h"
#include "engine/render/camera.h"
#include "engine/render/draw_context.h"
#include "engine/render/drawable.h"
#include "engine/render/post_effect_renderer.h"
#include "engine/render/text_layout.h"
#include "engine/render/texture_atlas.h"
#include "stb_image_write.h"

namespace engine {
namespace {

// Far things fade into the sky over the last two thirds of what the camera sees.
MeshDevice::View MeshView(const Camera& camera, const glm::mat4& viewProjection) {
  return {viewProjection, camera.transform()->position(), camera.backgroundColor, camera.farClipPlane * 0.35f,
          camera.farClipPlane};
}

}  // namespace

Renderer::Renderer() : ui_(glyphs_, kPixelsPerUnit), world_(8192), screen_(4096) { effects_.reserve(8); }

// Graphics holds a pointer to device_, which is destroyed with this object, so it is withdrawn
// first.
Renderer::~Renderer() { Graphics::SetDevice(nullptr); }

bool Renderer::Init(const TextureAtlas* atlas, std::string& error) {
  // Must come before device_.Init, which compiles the registered shaders.
  RegisterMeshShader();
  if (!device_.Init(error)) return false;
  // The result is not checked: without the lit shader the renderer still starts and draws 2D.
  meshDevice_.Init();
  device_.UploadAtlas(atlas);
  Graphics::SetDevice(&device_);
  return true;
}

void Renderer::Prepare(Scene* scene) {
  world_.Clear();
  screen_.Clear();
  meshes_.Clear();
  // The clears come first so that a null scene leaves nothing of the previous frame behind.
  if (!scene) return;
  const Scene::ReadPass pass(*scene);
  PrepareGlyphs();
  const Camera* camera = Camera::main();
  DrawContext frame{world_, screen_, meshes_, ui_, camera && !camera->orthographic};
  if (frame.perspective) {
    // The camera's right and up axes in world space, which particles use to face it.
    frame.cameraRight = camera->transform()->rotation() * Vec3(1, 0, 0);
    frame.cameraUp = camera->transform()->rotation() * Vec3(0, 1, 0);
  }
  for (const Scene::DrawEntry& entry : scene->drawList())
    if (entry.component->isActiveAndEnabled()) static_cast<Drawable*>(entry.component)->Draw(frame);
  world_.Build();
  screen_.Build();
}

void Renderer::PrepareGlyphs() {
  // A few glyphs a frame keep the work small; the whole set is ready soon after the start screen.
  constexpr int kGlyphsPerFrame = 4;
  // Rebuilds the list when the terms or the font count change. Both values are stored before the
  // early return, so having no fonts costs one pass, and adding one later triggers the rebuild.
  if (glyphsForTerms_ != Localization::version() || glyphsForFonts_ != glyphs_.fontCount()) {
    glyphsForTerms_ = Localization::version();
    glyphsForFonts_ = glyphs_.fontCount();
    glyphsToMake_.clear();
    if (glyphs_.fontCount() == 0) return;
    Localization::ForEachText([this](std::string_view text) {
      // NextCodepoint moves i past the character it reads, so the loop has no step of its own.
      for (size_t i = 0; i < text.size();) glyphsToMake_.push_back(NextCodepoint(text, i));
    });
    // Pushes 126 down to 32, so popping from the back yields the space first and the tilde last,
    // before any of the terms' characters.
    for (uint32_t c = 127; c-- > ' ';) glyphsToMake_.push_back(c);  // taken from the back: ASCII first
  }
  for (int made = 0; made < kGlyphsPerFrame && !glyphsToMake_.empty();) {
    const uint32_t c = glyphsToMake_.back();
    glyphsToMake_.pop_back();
    // Characters repeat across texts; those already made are dropped without counting towards the
    // frame's four.
    if (!glyphs_.Has(c)) {
      glyphs_.Get(c);
      ++made;
    }
  }
}

void Renderer::DrawFrame(Scene* scene, int width, int height) {
  Prepare(scene);
  device_.ResetDrawCalls();
  meshDevice_.ResetDrawCalls();
  device_.EnsureTarget(frameTarget_, width, height);
  Camera* camera = scene ? Camera::main() : nullptr;
  device_.UploadGlyphs(glyphs_);

  // Decided before drawing, because it picks the target: with effects the world goes to
  // sceneTarget_ and the last effect fills frameTarget_, otherwise the world goes straight to
  // frameTarget_.
  const bool effects = camera && RunPostEffects(*camera);
  if (effects) device_.EnsureTarget(sceneTarget_, width, height);
  RenderTexture& worldTarget = effects ? sceneTarget_ : frameTarget_;
  // Depth goes on the target the world is drawn into, before it is bound, and only when the pass
  // holds something.
  if (camera && meshes_.needsDepth()) device_.AttachDepth(worldTarget);
  device_.Bind(worldTarget);
  const Vec3 bg = camera ? camera->backgroundColor : Vec3(0);
  device_.Clear(bg.x, bg.y, bg.z, 1);
  if (camera) {
    const glm::mat4 viewProjection =
        camera->ProjectionMatrix(float(width) / float(height)) * camera->worldToCameraMatrix();
    // Meshes go first, since the 2D batch is laid over them.
    if (meshes_.needsDepth()) meshDevice_.Draw(meshes_, MeshView(*camera, viewProjection));
    device_.Draw(world_, viewProjection);
  }
  if (effects) {
    // Effects run in turn; the last one writes the frame.
    const RenderTexture* source = &sceneTarget_;
    // The two spare pictures alternate so that no effect reads the target it writes. Three effects
    // run scene to spare, spare to scene, scene to frame; a single one goes from scene to frame
    // and never needs spareTarget_.
    for (size_t i = 0; i < effects_.size(); ++i) {
      const bool last = i + 1 == effects_.size();
      if (!last) device_.EnsureTarget(spareTarget_, width, height);
      const RenderTexture* destination =
          last ? &frameTarget_ : (source == &sceneTarget_ ? &spareTarget_ : &sceneTarget_);
      effects_[i]->OnRenderImage(source, destination);
      source = destination;
    }
  }
  // The world or an effect may have left another target bound, and the screen batch belongs on the
  // final frame.
  device_.Bind(frameTarget_);
  // Screen pixels over the whole frame: a fixed screen sits in its middle.
  Vec2 low, high;
  Screen::DisplayBounds(Vec2(float(width), float(height)), low, high);
  device_.Draw(screen_, glm::ortho(low.x, high.x, low.y, high.y));

  stats_.drawCalls = device_.drawCalls() + meshDevice_.drawCalls();
  stats_.sprites = int(world_.quadCount() + screen_.quadCount());
  stats_.dropped = int(world_.dropped() + screen_.dropped());
  // The flag limits the warning to once per renderer; stats_.dropped still reports each frame.
  if (stats_.dropped && !warnedDropped_) {
    warnedDropped_ = true;
    Debug::LogWarning("renderer: more quads than the batch holds; some were not drawn");
  }
  // Until this is set, Present does nothing and ReadFrame returns false, as frameTarget_ holds no
  // picture.
  drawn_ = true;
}

bool Renderer::RunPostEffects(Camera& camera) {
  // The list is rebuilt each frame, so effects toggled or removed since are not called through old
  // pointers.
  effects_.clear();
  for (Component* c : camera.gameObject()->components())
    if (auto* e = dynamic_cast<PostEffectRenderer*>(c); e && e->isActiveAndEnabled()) effects_.push_back(e);
  // Ask for each material now: a shader found missing switches its effect off before it is used.
  std::erase_if(effects_, [](PostEffectRenderer* e) { return !e->Mat(); });
  return !effects_.empty();
}

void Renderer::Present(int x, int y, int w, int h, int windowW, int windowH) {
  if (drawn_) device_.Present(frameTarget_, x, y, w, h, windowW, windowH);
}

void Renderer::AddFonts(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    std::string why;
    if (!AddFont(file, why)) Debug::LogWarning(why);
  }
}

bool Renderer::ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
  if (!drawn_) return false;
  device_.Read(frameTarget_, rgba);
  width = frameTarget_.width;
  height = frameTarget_.height;
  return true;
}

bool Renderer::SaveScreenshot(const char* file) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!ReadFrame(rgba, w, h)) {
    Debug::LogError(std::string("--screenshot: no frame was drawn, so ") + file + " is not written");
    return false;
  }
  // Alpha is the fourth byte of each pixel: indices 3, 7, 11 and so on.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the window shows no transparency
  if (!stbi_write_png(file, w, h, 4, rgba.data(), w * 4)) {
    Debug::LogError(std::string("--screenshot: cannot write ") + file);
    return false;
  }
  Debug::Log(std::string("screenshot written to ") + file);
  return true;
}

}  // namespace engine
