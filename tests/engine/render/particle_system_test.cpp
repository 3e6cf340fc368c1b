// Renderer components on objects of a plain scene.
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"

namespace {

// Exercises renderer components on a plain scene with no renderer running: a particle system's
// playing state follows its object's active state, and sprite pictures can be set through a shared
// base type.
TEST(ParticleSystem, PlaysOnlyOnActiveObjectsAndStopsWhenDeactivated) {
  engine::Scene scene("Particles");
  engine::SceneObject* smoke = scene.CreateObject("smoke");
  auto* particles = smoke->AddComponent<engine::ParticleSystem>();
  particles->Play();
  EXPECT_TRUE(particles->isPlaying());
  smoke->SetActive(false);
  EXPECT_FALSE(particles->isPlaying());
  particles->Play();
  EXPECT_FALSE(particles->isPlaying());
  // The Play on the inactive object was refused and so is not counted.
  EXPECT_EQ(particles->playCount(), 1);
  smoke->SetActive(true);
  particles->Play();
  particles->Stop();
  EXPECT_FALSE(particles->isPlaying());
  EXPECT_EQ(particles->playCount(), 2);
}

// Game code swaps pictures without caring whether a world sprite or a UI image shows them.
TEST(SpriteHolder, FoundOnWorldAndUiObjectsAlike) {
  engine::Scene scene("Sprites");
  engine::Sprite car;
  engine::SceneObject* world = scene.CreateObject("car");
  world->AddComponent<engine::SpriteRenderer>();
  engine::SceneObject* ui = scene.CreateObject("icon");
  ui->AddComponent<engine::Image>();
  for (engine::SceneObject* o : {world, ui}) {
    // Looks the component up by its base type, so the same call has to find a SpriteRenderer on
    // one object and an Image on the other.
    auto* holder = o->GetComponent<engine::SpriteHolder>();
    ASSERT_NE(holder, nullptr) << o->name;
    holder->SetSprite(&car);
    EXPECT_EQ(holder->sprite(), &car);
  }
}

}  // namespace
