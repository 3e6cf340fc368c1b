#include "engine/render/renderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/virtual_joystick.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/mesh_renderer3d.h"
#include "engine/render/particle_system.h"
#include "engine/render/post_effect_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_atlas.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "stb_image_write.h"

namespace engine {
namespace {

// Far things fade into the sky over the last two thirds of what the camera sees.
MeshDevice::View MeshView(const Camera& camera, const glm::mat4& viewProjection) {
  return {viewProjection, camera.transform()->position(), camera.backgroundColor, camera.farClipPlane * 0.35f,
          camera.farClipPlane};
}

// A particle's or trail's picture from the atlas, or the plain shape when it has none.
std::pair<QuadUv, TextureSlot> Picture(const Sprite* s, TextureSlot plain) {
  if (!s || !s->inAtlas) return {QuadUv{}, plain};
  return {QuadUv{s->u0, s->v0, s->u1, s->v1}, TextureSlot::Atlas};
}

// Fits a picture into a square of side 1 keeping its proportions (a flame is taller than wide).
Vec2 Aspect(const Sprite* s) {
  if (!s || !s->inAtlas || s->width <= 0 || s->height <= 0) return Vec2(1);
  const float w = float(s->width), h = float(s->height);
  return w > h ? Vec2(1, h / w) : Vec2(w / h, 1);
}

}  // namespace

Renderer::Renderer() : ui_(glyphs_, kPixelsPerUnit), world_(8192), screen_(4096) { effects_.reserve(8); }

Renderer::~Renderer() { Graphics::SetDevice(nullptr); }

bool Renderer::Init(const TextureAtlas* atlas, std::string& error) {
  RegisterMeshShader();
  if (!device_.Init(error)) return false;
  meshDevice_.Init();
  device_.UploadAtlas(atlas);
  Graphics::SetDevice(&device_);
  return true;
}

void Renderer::Prepare(Scene* scene, float dt) {
  world_.Clear();
  screen_.Clear();
  meshes_.Clear();
  if (!scene) return;
  const Camera* camera = Camera::main();
  perspective_ = camera && !camera->orthographic;
  if (perspective_) {
    cameraRight_ = camera->transform()->rotation() * Vec3(1, 0, 0);
    cameraUp_ = camera->transform()->rotation() * Vec3(0, 1, 0);
  }
  for (SceneObject* root : scene->roots()) Collect(*root, dt);
  AddStick(*scene);
  world_.Build();
  screen_.Build();
}

void Renderer::DrawFrame(Scene* scene, int width, int height, float dt) {
  Prepare(scene, dt);
  device_.ResetDrawCalls();
  meshDevice_.ResetDrawCalls();
  device_.EnsureTarget(frameTarget_, width, height);
  Camera* camera = scene ? Camera::main() : nullptr;
  device_.UploadGlyphs(glyphs_);

  const bool effects = camera && RunPostEffects(*camera);
  if (effects) device_.EnsureTarget(sceneTarget_, width, height);
  RenderTexture& worldTarget = effects ? sceneTarget_ : frameTarget_;
  if (camera && meshes_.needsDepth()) device_.AttachDepth(worldTarget);
  device_.Bind(worldTarget);
  const Vec3 bg = camera ? camera->backgroundColor : Vec3(0);
  device_.Clear(bg.x, bg.y, bg.z, 1);
  if (camera) {
    const glm::mat4 viewProjection =
        camera->ProjectionMatrix(float(width) / float(height)) * camera->worldToCameraMatrix();
    if (meshes_.needsDepth()) meshDevice_.Draw(meshes_, MeshView(*camera, viewProjection));
    device_.Draw(world_, viewProjection);
  }
  if (effects) {
    // Effects run in turn; the last one writes the frame.
    const RenderTexture* source = &sceneTarget_;
    for (size_t i = 0; i < effects_.size(); ++i) {
      const bool last = i + 1 == effects_.size();
      if (!last) device_.EnsureTarget(spareTarget_, width, height);
      const RenderTexture* destination =
          last ? &frameTarget_ : (source == &sceneTarget_ ? &spareTarget_ : &sceneTarget_);
      effects_[i]->OnRenderImage(source, destination);
      source = destination;
    }
  }
  device_.Bind(frameTarget_);
  device_.Draw(screen_, glm::ortho(0.f, float(width), 0.f, float(height)));

  stats_.drawCalls = device_.drawCalls() + meshDevice_.drawCalls();
  stats_.sprites = int(world_.quadCount() + screen_.quadCount());
  stats_.dropped = int(world_.dropped() + screen_.dropped());
  if (stats_.dropped && !warnedDropped_) {
    warnedDropped_ = true;
    Debug::LogWarning("renderer: more quads than the batch holds; some were not drawn");
  }
  drawn_ = true;
}

bool Renderer::RunPostEffects(Camera& camera) {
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
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the window shows no transparency
  if (!stbi_write_png(file, w, h, 4, rgba.data(), w * 4)) {
    Debug::LogError(std::string("--screenshot: cannot write ") + file);
    return false;
  }
  Debug::Log(std::string("screenshot written to ") + file);
  return true;
}

void Renderer::Collect(SceneObject& object, float dt) {
  if (!object.activeInHierarchy()) return;
  for (Component* c : object.components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (auto* sr = dynamic_cast<SpriteRenderer*>(c)) {
      const Sprite* s = sr->sprite();
      if (!s || !s->inAtlas || sr->color.a <= 0) continue;
      const bool sized = sr->size.x > 0 && sr->size.y > 0;
      const float w = sized ? sr->size.x : float(s->width) / s->pixelsPerUnit;
      const float h = sized ? sr->size.y : float(s->height) / s->pixelsPerUnit;
      const float x0 = -s->pivot.x * w, y0 = -s->pivot.y * h;
      const Vec3 local[4] = {{x0, y0, 0}, {x0 + w, y0, 0}, {x0 + w, y0 + h, 0}, {x0, y0 + h, 0}};
      Vec2 corners[4];
      const Transform* t = sr->transform();
      for (int i = 0; i < 4; ++i) corners[i] = Vec2(t->TransformPoint(local[i]));
      QuadUv uv{s->u0, s->v0, s->u1, s->v1};
      if (sr->flipX) std::swap(uv.u0, uv.u1);
      world_.AddQuad(sr->sortingLayer, sr->sortingOrder, corners, uv, sr->color, TextureSlot::Atlas);
    } else if (auto* ps = dynamic_cast<ParticleSystem*>(c)) {
      ps->Simulate(dt);
      if (perspective_) {
        meshes_.AddParticles(*ps, cameraRight_, cameraUp_);
        continue;
      }
      const auto [uv, slot] = Picture(ps->sprite, TextureSlot::Disc);
      const Vec2 aspect = Aspect(ps->sprite);
      for (const ParticleSystem::Particle& p : ps->particles()) {
        const float t = p.age / p.life;
        const float size = ps->startSize + (ps->endSize - ps->startSize) * t;
        const Vec2 half = size * 0.5f * aspect;
        world_.AddRect(0, ps->sortingOrder, Vec2(p.position) - half, Vec2(p.position) + half, uv,
                       Lerp(ps->startColor, ps->endColor, t), slot);
      }
    } else if (auto* mesh = dynamic_cast<MeshRenderer3D*>(c)) {
      meshes_.AddMesh(*mesh);
    } else if (auto* light = dynamic_cast<DirectionalLight*>(c)) {
      meshes_.SetLight(*light);
    } else if (auto* tr = dynamic_cast<TrailRenderer*>(c)) {
      tr->Sample(dt);
      if (perspective_) {
        meshes_.AddTrail(*tr);
        continue;
      }
      auto [uv, slot] = Picture(tr->sprite, TextureSlot::Solid);
      // Only the picture's middle row is used, the same on every segment, so no seams show where
      // segments meet; its width gives the trail's profile.
      uv.v0 = uv.v1 = (uv.v0 + uv.v1) * 0.5f;
      for (int i = 0; i + 1 < tr->pointCount(); ++i) {
        const TrailRenderer::Point &a = tr->point(i), &b = tr->point(i + 1);
        const Vec2 pa(a.position), pb(b.position);
        const Vec2 along = pb - pa;
        const float len = glm::length(along);
        if (len < 1e-5f) continue;
        const Vec2 side = Vec2(-along.y, along.x) / len * (tr->width * 0.5f);
        // The picture's height runs along the trail, its width across.
        const Vec2 corners[4] = {pa + side, pa - side, pb - side, pb + side};
        Color col = tr->color;
        col.a *= 1.f - Clamp01(a.age / tr->time);
        world_.AddQuad(0, tr->sortingOrder, corners, uv, col, slot);
      }
    } else if (auto* image = dynamic_cast<Image*>(c)) {
      ui_.AddImage(*image, world_, screen_);
    } else if (auto* text = dynamic_cast<Text*>(c)) {
      ui_.AddText(*text, world_, screen_);
    }
  }
  for (Transform* child : object.transform()->children()) Collect(*child->gameObject(), dt);
}

void Renderer::AddStick(Scene& scene) {
  VirtualJoystick* stick = scene.FindObjectOfType<VirtualJoystick>();
  if (!stick || !stick->visible || !stick->pointerHeld()) return;
  // Drawn only while a finger holds it: a ring where it was placed and the knob where it points.
  const float r = stick->radius;
  const Vec2 c = stick->position, knob = c + stick->direction() * r;
  const auto [baseUv, baseSlot] = Picture(stick->baseSprite, TextureSlot::Disc);
  const auto [knobUv, knobSlot] = Picture(stick->knobSprite, TextureSlot::Disc);
  // The art is drawn a little larger than the travel, so the knob stays inside the ring.
  const float ring = baseSlot == TextureSlot::Atlas ? r * 1.25f : r;
  screen_.AddRect(30000, 0, c - Vec2(ring), c + Vec2(ring), baseUv,
                  {1, 1, 1, baseSlot == TextureSlot::Atlas ? 0.85f : 0.22f}, baseSlot);
  screen_.AddRect(30000, 1, knob - Vec2(r * 0.5f), knob + Vec2(r * 0.5f), knobUv,
                  {1, 1, 1, knobSlot == TextureSlot::Atlas ? 0.95f : 0.6f}, knobSlot);
}

}  // namespace engine
