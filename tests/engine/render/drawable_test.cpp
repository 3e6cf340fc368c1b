// What the renderer draws and in which order comes from the scene's draw list, kept as drawables
// are enabled, disabled, moved in the tree, added and destroyed. The order must be the scene's:
// sprites of equal sorting keys overlap by it and a panel's widgets stack by it. Particles and
// trails move in the frame's update; drawing them moves nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"

namespace {

using engine::Scene;
using engine::SceneObject;
using engine::SpriteRenderer;

// Sprites tell themselves apart by their red channel; every key is equal, so the batch keeps
// the order they were drawn in.
SpriteRenderer* AddSprite(SceneObject* o, const engine::Sprite* picture, int id) {
  auto* sr = o->AddComponent<SpriteRenderer>();
  sr->SetSprite(const_cast<engine::Sprite*>(picture));
  sr->color = {float(id) / 255.f, 0, 0, 1};
  return sr;
}

int IdOf(const SpriteRenderer& sr) { return int(sr.color.r * 255.f + 0.5f); }

// The order a walk of the whole tree gives: roots in order, each object's own components in the
// order they were added, then its children.
void Walk(const SceneObject& o, std::vector<int>& out) {
  if (!o.activeInHierarchy()) return;
  for (engine::Component* c : o.components())
    if (auto* sr = dynamic_cast<SpriteRenderer*>(c); sr && sr->isActiveAndEnabled()) out.push_back(IdOf(*sr));
  for (engine::Transform* child : o.transform()->children()) Walk(*child->gameObject(), out);
}

std::vector<int> Expected(const Scene& scene) {
  std::vector<int> ids;
  for (const SceneObject* root : scene.roots()) Walk(*root, ids);
  return ids;
}

std::vector<int> Drawn(engine::Renderer& renderer, Scene& scene) {
  renderer.Prepare(&scene);
  const auto& v = renderer.worldBatch().vertices();
  std::vector<int> ids;
  for (size_t i = 0; i < v.size(); i += 6) ids.push_back(int(v[i].r));
  return ids;
}

bool IsBelow(const SceneObject* o, const SceneObject* ancestor) {
  for (const engine::Transform* t = o->transform(); t; t = t->parent())
    if (t->gameObject() == ancestor) return true;
  return false;
}

TEST(DrawList, FollowsTheSceneOrderThroughEveryChangePlayMakes) {
  engine::Sprite picture;
  picture.width = picture.height = 10;
  picture.inAtlas = true;
  Scene scene("DrawOrder");
  std::vector<SceneObject*> objects;
  std::vector<SpriteRenderer*> sprites;
  int nextId = 1;
  for (int i = 0; i < 12; ++i) {
    SceneObject* parent = i < 3 ? nullptr : objects[size_t(i % 3)];
    objects.push_back(scene.CreateObject("o", parent));
    sprites.push_back(AddSprite(objects.back(), &picture, nextId++));
  }
  engine::Renderer renderer;
  ASSERT_EQ(Drawn(renderer, scene), Expected(scene));

  std::vector<SpriteRenderer*> going;  // destroyed, until the frame's end frees them
  std::mt19937 rng(20);
  auto pick = [&rng](auto& list) { return list[size_t(rng() % list.size())]; };
  int checked = 0;
  for (int step = 0; step < 600; ++step) {
    const unsigned op = rng() % 9;
    SceneObject* o = pick(objects);
    if (op == 0) {
      o->SetActive(!o->activeSelf());
    } else if (op == 1) {
      SpriteRenderer* sr = pick(sprites);
      if (!sr->destroyed()) sr->SetEnabled(!sr->enabled());
    } else if (op == 2) {
      SceneObject* to = pick(objects);
      if (!IsBelow(to, o) && !o->destroyed() && !to->destroyed()) o->transform()->SetParent(to->transform(), false);
    } else if (op == 3) {
      if (!o->destroyed()) o->transform()->SetParent(nullptr, false);
    } else if (op == 4) {
      o->transform()->SetSiblingIndex(int(rng() % 5));
    } else if (op == 5 && nextId < 250 && !o->destroyed()) {
      sprites.push_back(AddSprite(o, &picture, nextId++));  // behind the object's earlier ones
    } else if (op == 6 && nextId < 250) {
      objects.push_back(scene.CreateObject("new", rng() % 2 ? nullptr : o));
      sprites.push_back(AddSprite(objects.back(), &picture, nextId++));
    } else if (op == 7 && sprites.size() > 4) {
      going.push_back(pick(sprites));
      scene.Destroy(going.back());  // not drawn from now on, though it lives until the frame's end
    } else if (op == 8) {
      scene.FlushDestroys();  // the frame's end: destroyed ones go, disabled entries are dropped
      std::erase_if(sprites, [&going](SpriteRenderer* sr) { return std::count(going.begin(), going.end(), sr) > 0; });
      going.clear();
    }
    ASSERT_EQ(Drawn(renderer, scene), Expected(scene)) << "after step " << step << ", operation " << op;
    ++checked;
  }
  EXPECT_GT(checked, 400);
}

// A frame of the engine: what moves on its own moves here, drawn or not.
class EffectsFrame : public ::testing::Test {
 protected:
  void TearDown() override { engine::Engine::Instance().Shutdown(); }
  Scene& Load(std::function<void(Scene&)> build) {
    engine::Engine::Instance().RegisterScene(11, "Effects", std::move(build));
    engine::Engine::Instance().LoadScene(11);
    return *engine::Engine::Instance().activeScene();
  }
  static void Frame() { engine::Engine::Instance().Frame(1 / 60.0); }
};

TEST_F(EffectsFrame, ParticlesAndTrailsMoveInTheFrameAndNotWhenDrawn) {
  engine::ParticleSystem* ps = nullptr;
  engine::TrailRenderer* trail = nullptr;
  SceneObject* car = nullptr;
  Scene& scene = Load([&](Scene& s) {
    ps = s.CreateObject("sparks")->AddComponent<engine::ParticleSystem>();
    ps->emissionRate = 0;
    ps->burst = 3;
    ps->startLifetime = 10;
    car = s.CreateObject("car");
    trail = car->AddComponent<engine::TrailRenderer>();
    trail->time = 10;
  });
  ps->Play();
  for (int i = 1; i <= 4; ++i) {
    car->transform()->SetPosition({0, float(i), 0});
    Frame();
  }
  ASSERT_EQ(ps->particles().size(), 3u) << "the burst came out in the frame, with no renderer about";
  EXPECT_EQ(trail->pointCount(), 4);
  const float age = ps->particles()[0].age;
  EXPECT_GT(age, 0);

  engine::Renderer renderer;
  renderer.Prepare(&scene);
  const std::vector<engine::SpriteVertex> first = renderer.worldBatch().vertices();
  renderer.Prepare(&scene);
  EXPECT_EQ(ps->particles()[0].age, age) << "drawing ages nothing";
  EXPECT_EQ(trail->pointCount(), 4);
  ASSERT_EQ(renderer.worldBatch().vertices().size(), first.size());
  EXPECT_EQ(first.size(), size_t(6 * (3 + 3))) << "three particles and three trail segments";

  ps->SetEnabled(false);
  trail->SetEnabled(false);
  Frame();
  EXPECT_EQ(ps->particles()[0].age, age) << "a disabled emitter stands still";
  renderer.Prepare(&scene);
  EXPECT_TRUE(renderer.worldBatch().vertices().empty()) << "disabled: not drawn";
  ps->SetEnabled(true);
  Frame();
  EXPECT_GT(ps->particles()[0].age, age) << "enabled again, it moves on";
}

}  // namespace
