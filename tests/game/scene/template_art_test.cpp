// Every pooled template of the game scene against the built atlas: each picture it wears is in the
// atlas, full-colour pictures are drawn untinted, the pictures fit the bodies they stand for, and
// the ground lies under everything while markers and bubbles sit on top.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_atlas.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/image.h"
#include "game/player/car_skill.h"
#include "game/scene/pool_list.h"
#include "game/scene/tuning.h"
#include "game/world/bg_manager.h"
#include "support/game_scene_fixture.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Sprite;

// What a renderer in a template draws: where it sits, its picture and its tint(s).
struct Drawn {
  std::string where;  // template/child/...
  const Sprite* sprite;
  std::vector<Color> tints;
  int order;
  bool face = false;  // an emoji face: the expression components put the chosen skin's face on it
};

// Renderers whose picture a component supplies once the game runs, not the template.
const std::set<std::string> kFilledAtRunTime = {
    "Car/Skin",    // CarSkill: the chosen car
    "background",  // BGManager: the run's ground
};

class TemplateArt : public testing_support::GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    std::string error;
    atlas_ = engine::TextureAtlas::LoadIndex(SIREN_ASSET_DIR, error);
    ASSERT_TRUE(atlas_) << error;
    ASSERT_TRUE(atlas_->DecodeImage(error)) << error;
    atlas_->RegisterSprites(game::tuning::kArtPixelsPerUnit);
  }
  void TearDown() override {
    GameSceneTest::TearDown();
    engine::Assets::Clear();
  }

  // The pictures of every template of the pool list, made fresh in the loaded game scene.
  std::map<std::string, std::vector<Drawn>> DrawnByTemplate() {
    std::map<std::string, std::vector<Drawn>> out;
    engine::Scene* scene = engine::Engine::Instance().activeScene();
    for (const game::PoolInfo& info : game::GamePoolList()) {
      SceneObject* object = scene->Instantiate(info.prefab);
      Collect(*object, object->name, out[info.poolName]);
      scene->Destroy(object);
    }
    return out;
  }

  // Whether the picture has real colour in it, as opposed to white and grey shades that a tint colours.
  bool FullColour(const Sprite& sprite) const {
    const engine::TextureAtlas::Entry* e = atlas_->Find(sprite.path);
    if (!e) return false;
    int opaque = 0, coloured = 0;
    for (int y = e->y; y < e->y + e->h; ++y)
      for (int x = e->x; x < e->x + e->w; ++x) {
        const uint8_t* p = &atlas_->rgba[(size_t(y) * size_t(atlas_->width) + size_t(x)) * 4];
        if (p[3] < 128) continue;
        ++opaque;
        const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
        if (hi - lo > 60) ++coloured;
      }
    return opaque > 0 && coloured * 20 > opaque;  // more than 5% of it
  }

 private:
  static void Collect(SceneObject& o, const std::string& where, std::vector<Drawn>& out) {
    for (engine::Component* c : o.components()) {
      if (auto* sr = dynamic_cast<engine::SpriteRenderer*>(c))
        out.push_back({where, sr->sprite(), {sr->color}, sr->sortingOrder});
      else if (auto* ps = dynamic_cast<engine::ParticleSystem*>(c))
        out.push_back({where, ps->sprite, {ps->startColor, ps->endColor}, ps->sortingOrder});
      else if (auto* tr = dynamic_cast<engine::TrailRenderer*>(c))
        out.push_back({where, tr->sprite, {tr->color}, tr->sortingOrder});
      else if (auto* image = dynamic_cast<engine::Image*>(c))
        out.push_back({where, image->sprite(), {image->color}, 0, true});
    }
    for (engine::Transform* child : o.transform()->children())
      Collect(*child->gameObject(), where + "/" + child->gameObject()->name, out);
  }

  std::unique_ptr<engine::TextureAtlas> atlas_;
};

TEST_F(TemplateArt, EveryPictureIsInTheAtlasAndFullColourOnesAreUntinted) {
  LoadGameScene();
  const auto drawn = DrawnByTemplate();
  ASSERT_EQ(drawn.size(), game::GamePoolList().size());
  int pictures = 0, fullColour = 0;
  for (const auto& [pool, renderers] : drawn) {
    EXPECT_FALSE(renderers.empty()) << pool << " draws nothing";
    for (const Drawn& d : renderers) {
      if (d.face) continue;
      if (kFilledAtRunTime.count(d.where)) {
        EXPECT_EQ(d.sprite, nullptr) << d.where << ": its component's picture replaces the template's";
        continue;
      }
      ASSERT_NE(d.sprite, nullptr) << d.where << " in pool " << pool << " has no picture from the atlas";
      ASSERT_TRUE(d.sprite->inAtlas) << d.where;
      ++pictures;
      if (!FullColour(*d.sprite)) continue;
      ++fullColour;
      for (const Color& t : d.tints)
        EXPECT_TRUE(t.r == 1 && t.g == 1 && t.b == 1) << d.where << " tints the full-colour " << d.sprite->path << " ("
                                                      << t.r << ", " << t.g << ", " << t.b << ")";
    }
  }
  // Cars, pickups, bullet, shield and explosion are full colour; marker, trails, smoke and sparks are not.
  EXPECT_GT(fullColour, 8);
  EXPECT_GT(pictures - fullColour, 4);
}

TEST_F(TemplateArt, TheGroundLiesUnderEverythingAndBubblesOverEveryCarAndPickup) {
  LoadGameScene();
  const auto drawn = DrawnByTemplate();
  int ground = INT_MAX, lowestOther = INT_MAX, highestBody = INT_MIN;
  std::vector<const Drawn*> onTop;
  for (const auto& [pool, renderers] : drawn)
    for (const Drawn& d : renderers) {
      if (d.face) continue;  // world-space UI, a layer above every sprite
      if (pool == "background") {
        ground = std::min(ground, d.order);
        continue;
      }
      lowestOther = std::min(lowestOther, d.order);
      const std::string leaf = d.where.substr(d.where.rfind('/') + 1);
      if (leaf == "Bubble")
        onTop.push_back(&d);
      else if (leaf == "Skin" || d.where.find('/') == std::string::npos)
        highestBody = std::max(highestBody, d.order);  // cars, drones, pickups, bullets
    }
  ASSERT_NE(ground, INT_MAX);
  EXPECT_LT(ground, lowestOther);
  ASSERT_EQ(onTop.size(), 4u) << "four bubbles (the car's and each enemy's); the HUD draws the markers";
  for (const Drawn* d : onTop) EXPECT_GT(d->order, highestBody) << d->where;
}

TEST_F(TemplateArt, CarsFitTheirCollidersAndTheGroundTileIsSevenUnits) {
  LoadGameScene();
  engine::Scene* scene = engine::Engine::Instance().activeScene();
  for (const game::PoolInfo& info : game::GamePoolList()) {
    SceneObject* o = scene->Instantiate(info.prefab);
    auto* box = o->GetComponent<engine::BoxCollider2D>();
    auto* skin = o->transform()->Find("Skin");
    if (box && skin && info.poolName != "FlyEnemy") {
      auto* sr = skin->gameObject()->GetComponent<engine::SpriteRenderer>();
      ASSERT_NE(sr, nullptr) << info.poolName;
      EXPECT_EQ(sr->size, box->size()) << info.poolName << ": the picture covers the body that collides";
    }
    if (auto* circle = o->GetComponent<engine::CircleCollider2D>()) {
      auto* sr = o->GetComponent<engine::SpriteRenderer>();
      ASSERT_NE(sr, nullptr) << info.poolName;
      EXPECT_GE(sr->size.x, 2 * circle->radius()) << info.poolName << ": smaller than what picks it up";
    }
    if (info.poolName == "background") {
      auto* sr = o->GetComponent<engine::SpriteRenderer>();
      EXPECT_EQ(sr->size, engine::Vec2(game::tuning::kGroundTile)) << "tiles would gap or overlap";
      EXPECT_EQ(o->transform()->localScale(), engine::Vec3(1));
    }
    scene->Destroy(o);
  }
}

TEST_F(TemplateArt, EveryCarSkinAndGroundTheGameAsksForIsInTheAtlas) {
  LoadGameScene();
  engine::Scene* scene = engine::Engine::Instance().activeScene();
  SceneObject* probe = scene->CreateObject("Probe");
  auto* skill = probe->AddComponent<game::CarSkill>();
  std::set<const Sprite*> skins;
  for (int id = 0; id < 16; ++id) {
    const Sprite* s = skill->SetSkin(id);
    ASSERT_NE(s, nullptr) << "car " << id;
    EXPECT_TRUE(s->inAtlas) << "car " << id;
    skins.insert(s);
  }
  EXPECT_EQ(skins.size(), 16u) << "two skins wear the same picture";
  ASSERT_NE(game::BGManager::Instance(), nullptr);
  for (const Sprite* s : game::BGManager::Instance()->BGSprite) {
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->inAtlas) << s->path;
  }
}

}  // namespace
