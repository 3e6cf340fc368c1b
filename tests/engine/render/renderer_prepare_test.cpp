// What the renderer queues for the world: sprites at their fitted size, particles and trails
// drawn with an atlas picture when they have one, plain shapes when not.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"

namespace {

using engine::SpriteVertex;
using engine::TextureSlot;

// Runs Renderer::Prepare on small scenes and reads the resulting world batch, so sizes, texture
// coordinates and slots are checked as vertices. Picture makes a sprite that claims a place in the
// atlas without any image behind it, and Extent reduces a batch to its bounding box. Components
// hold only a pointer to their sprite, so the sprite is declared before the scene and outlives it.
// Particles and trails must be stepped before Prepare, or there is nothing to queue.
engine::Sprite Picture(int w, int h) {
  engine::Sprite s;
  s.width = w;
  s.height = h;
  s.pixelsPerUnit = 100;
  // Only a part of the texture, so a quad that took the full range 0 to 1 would be noticed.
  s.u0 = 0.25f, s.u1 = 0.5f, s.v0 = 0.1f, s.v1 = 0.3f;
  s.inAtlas = true;
  return s;
}

struct Box {
  float x0, y0, x1, y1;
};
Box Extent(const std::vector<SpriteVertex>& v) {
  // Starts inside out, so the first vertex sets all four sides; with no vertices it stays inside
  // out.
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (const SpriteVertex& p : v)
    b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
  return b;
}

TEST(RendererPrepare, ASizedSpriteIsDrawnAtItsSizeAnUnsizedOneAtItsPixels) {
  struct Row {
    engine::Vec2 size;
    float halfW, halfH;
  };
  // A zero size means the picture's own: 80 × 140 pixels at 100 to the unit is 0.8 × 1.4, so half
  // is 0.4 × 0.7. The other rows ignore the picture's proportions.
  const Row rows[] = {{{0, 0}, 0.4f, 0.7f}, {{0.34f, 0.6f}, 0.17f, 0.3f}, {{7, 7}, 3.5f, 3.5f}};
  engine::Sprite car = Picture(80, 140);
  for (const Row& row : rows) {
    engine::Scene scene("Sizes");
    auto* sr = scene.CreateObject("car")->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite(&car);
    sr->size = row.size;
    engine::Renderer renderer;
    renderer.Prepare(&scene);
    const Box b = Extent(renderer.worldBatch().vertices());
    EXPECT_NEAR(b.x1, row.halfW, 1e-5f) << row.size.x;
    EXPECT_NEAR(b.x0, -row.halfW, 1e-5f) << row.size.x;
    EXPECT_NEAR(b.y1, row.halfH, 1e-5f) << row.size.y;
  }
}

TEST(RendererPrepare, ParticlesWearTheirPictureInItsProportionsOrAreDiscs) {
  engine::Sprite flame = Picture(32, 48);
  for (bool pictured : {true, false}) {
    engine::Scene scene("Particles");
    auto* ps = scene.CreateObject("exhaust")->AddComponent<engine::ParticleSystem>();
    ps->sprite = pictured ? &flame : nullptr;
    ps->emissionRate = 0;
    ps->burst = 1;
    ps->startSpeed = 0;
    // Equal sizes at both ends of life keep the quad at 0.3 whatever the particle's age.
    ps->startSize = ps->endSize = 0.3f;
    ps->Play();
    ps->Simulate(0.01f);
    engine::Renderer renderer;
    renderer.Prepare(&scene);
    const auto& v = renderer.worldBatch().vertices();
    ASSERT_EQ(v.size(), 6u) << "one particle, one quad";
    const Box b = Extent(v);
    if (pictured) {
      EXPECT_NEAR(b.y1 - b.y0, 0.3f, 1e-5f) << "the taller side is the particle's size";
      // The height takes the full 0.3, so the width is 0.3 × 32 / 48 = 0.2.
      EXPECT_NEAR(b.x1 - b.x0, 0.2f, 1e-5f) << "a 32 × 48 picture keeps its shape";
      EXPECT_EQ(v[0].slot, float(TextureSlot::Atlas));
      for (const SpriteVertex& p : v) {
        EXPECT_TRUE(p.u == flame.u0 || p.u == flame.u1);
        EXPECT_TRUE(p.v == flame.v0 || p.v == flame.v1);
      }
    } else {
      EXPECT_NEAR(b.x1 - b.x0, 0.3f, 1e-5f);
      EXPECT_EQ(v[0].slot, float(TextureSlot::Disc));
    }
  }
}

TEST(RendererPrepare, ATrailUsesItsPictureMiddleRowWithTheWidthAcross) {
  engine::Sprite tread = Picture(16, 64);
  engine::Scene scene("Trail");
  engine::SceneObject* car = scene.CreateObject("car");
  auto* trail = car->AddComponent<engine::TrailRenderer>();
  trail->sprite = &tread;
  // Long enough that no point expires during the test.
  trail->time = 10;
  trail->width = 0.1f;
  engine::Renderer renderer;
  for (float y : {0.f, 1.f, 2.f}) {  // driving up the screen
    car->transform()->SetPosition({0, y, 0});
    trail->Sample(0.01f);
    // Prepare runs after every move, as in a game; the 12 vertices expected below are those of the
    // last frame alone, so each call must start the batch afresh.
    renderer.Prepare(&scene);
  }
  const auto& v = renderer.worldBatch().vertices();
  ASSERT_EQ(v.size(), 12u) << "three points, two segments";
  const float middle = (tread.v0 + tread.v1) * 0.5f;
  for (const SpriteVertex& p : v) {
    EXPECT_FLOAT_EQ(p.v, middle) << "the same row everywhere: no seams between segments";
    EXPECT_EQ(p.slot, float(TextureSlot::Atlas));
    // Across the trail (x here) the picture's width: its left edge on one side, its right on the other.
    EXPECT_FLOAT_EQ(p.u, p.x > 0 ? tread.u0 : tread.u1) << p.x;
  }
  // The picture is looked up again at each Prepare, so the same points turn into plain quads.
  trail->sprite = nullptr;
  renderer.Prepare(&scene);
  EXPECT_EQ(renderer.worldBatch().vertices()[0].slot, float(TextureSlot::Solid));
}

}  // namespace
