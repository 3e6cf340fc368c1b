// The atlas index the asset build writes, and the sprites it gives the asset registry.
#include "engine/render/texture_atlas.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/assets.h"
#include "engine/render/sprite.h"
#include "support/test_atlas.h"

namespace {

using engine::TextureAtlas;

// Parses small atlas indexes written as JSON, registers their entries as sprites, and loads an
// index together with its picture from a temporary folder. Parse fills the entries and explains
// itself through the error string; RegisterSprites then makes them available to Assets::Load under
// the same paths. Loading from disk takes two steps, LoadIndex for the rectangles and DecodeImage
// for the pixels, and the second checks the picture against the first.
constexpr const char* kIndex =
    R"({"size":[200,100],"sprites":{"Sprite/BG/BG1":{"x":0,"y":0,"w":100,"h":100,"px":0.5,"py":0.5},)"
    R"("Sprite/UI/ShopUI/Car/Car3":{"x":100,"y":20,"w":40,"h":80,"px":0.5,"py":0.25}}})";

TEST(TextureAtlas, HelloFindsItsEntriesByPath) {
  TextureAtlas atlas;
  std::string error;
  ASSERT_TRUE(TextureAtlas::Parse(kIndex, atlas, error)) << error;
  EXPECT_EQ(atlas.width, 200);
  const TextureAtlas::Entry* car = atlas.Find("Sprite/UI/ShopUI/Car/Car3");
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->x, 100);
  EXPECT_EQ(car->h, 80);
  EXPECT_FLOAT_EQ(car->py, 0.25f);
  // The start of a known path is not enough; only the whole path matches.
  EXPECT_EQ(atlas.Find("Sprite/UI/ShopUI/Car/Car"), nullptr);
  EXPECT_EQ(atlas.Find("Sprite/BG/BG2"), nullptr);
}

TEST(TextureAtlas, RegisteredSpritesKnowTheirSizePivotAndTexels) {
  TextureAtlas atlas;
  std::string error;
  ASSERT_TRUE(TextureAtlas::Parse(kIndex, atlas, error));
  // The argument becomes each sprite's pixels per unit.
  atlas.RegisterSprites(160);
  auto* car = engine::Assets::Load<engine::Sprite>("Sprite/UI/ShopUI/Car/Car3");
  ASSERT_NE(car, nullptr);
  EXPECT_TRUE(car->inAtlas);
  EXPECT_EQ(car->width, 40);
  EXPECT_EQ(car->height, 80);
  EXPECT_EQ(car->pixelsPerUnit, 160);
  EXPECT_FLOAT_EQ(car->pivot.y, 0.25f);
  // Inside its rectangle by half a texel, so filtering never picks up a neighbour.
  EXPECT_FLOAT_EQ(car->u0, 100.5f / 200);
  // The right edge is 100 + 40 - 0.5 = 139.5 texels out of a width of 200.
  EXPECT_FLOAT_EQ(car->u1, 139.5f / 200);
  EXPECT_FLOAT_EQ(car->v0, 20.5f / 100);
  EXPECT_FLOAT_EQ(car->v1, 99.5f / 100);
  EXPECT_EQ(engine::Assets::Load<engine::Sprite>("Sprite/NotThere"), nullptr);
  // The registry is shared by the whole process, so these sprites must not stay behind for other
  // tests. The car pointer is not used after this.
  engine::Assets::Clear();
}

TEST(TextureAtlas, BadIndexesAreRefusedWithAReason) {
  struct Case {
    const char* json;
    const char* reason;
  };
  // Each index has one thing wrong with it, and the reason must contain a word that points to it.
  for (Case c : {Case{"not json", "not JSON"},
                 {R"({"sprites":{}})", "size"},
                 {R"({"size":[0,10],"sprites":{}})", "positive"},
                 {R"({"size":[10,10]})", "sprites"},
                 {R"({"size":[10,"x"],"sprites":{}})", "size"}}) {
    TextureAtlas atlas;
    std::string error;
    EXPECT_FALSE(TextureAtlas::Parse(c.json, atlas, error)) << c.json;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " gave " << error;
    // A refused index leaves no entries behind for a caller to find.
    EXPECT_TRUE(atlas.entries.empty());
  }
}

TEST(TextureAtlas, AnEntryOutsideThePictureIsLeftOutAndTheRestStays) {
  TextureAtlas atlas;
  std::string error;
  // Entry "b" would end at 32 + 64 = 96 in a picture 64 wide. Parse still succeeds, so a filled
  // error string alone does not mean failure.
  ASSERT_TRUE(TextureAtlas::Parse(
      R"({"size":[64,64],"sprites":{"a":{"x":0,"y":0,"w":64,"h":64},"b":{"x":32,"y":0,"w":64,"h":8}}})", atlas, error));
  EXPECT_NE(atlas.Find("a"), nullptr);
  EXPECT_EQ(atlas.Find("b"), nullptr);
  EXPECT_NE(error.find("\"b\""), std::string::npos);
}

TEST(TextureAtlas, LoadsAndDecodesTheBuiltPair) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test runs at the same time out of each other's folder.
  const fs::path root = fs::temp_directory_path() / ("siren-atlas-" + std::to_string(::getpid()));
  ASSERT_TRUE(testing_support::WriteTestAtlas(root.string(), {{"Sprite/960", 30, 50}, {"Sprite/BG/BG1", 16, 16}}));
  std::string error;
  auto atlas = TextureAtlas::LoadIndex(root.string(), error);
  ASSERT_NE(atlas, nullptr) << error;
  ASSERT_TRUE(atlas->DecodeImage(error)) << error;
  // Four bytes for each pixel.
  EXPECT_EQ(atlas->rgba.size(), size_t(atlas->width) * size_t(atlas->height) * 4);
  const TextureAtlas::Entry* splash = atlas->Find("Sprite/960");
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->w, 30);

  // An index that disagrees with its picture is reported, not trusted.
  std::ofstream(root / "atlas.json") << R"({"size":[8,8],"sprites":{}})";
  // Reading the index alone succeeds, because the picture's real size is not known until it is
  // decoded.
  auto wrong = TextureAtlas::LoadIndex(root.string(), error);
  ASSERT_NE(wrong, nullptr);
  EXPECT_FALSE(wrong->DecodeImage(error));
  EXPECT_NE(error.find("its index says 8x8"), std::string::npos) << error;
  // A folder without an index gives null, unlike the mismatch above, which shows only at decoding.
  EXPECT_EQ(TextureAtlas::LoadIndex((root / "none").string(), error), nullptr);
  fs::remove_all(root);
}

}  // namespace
