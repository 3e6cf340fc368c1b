// The enemy emoji bubble: about half the placed enemies show a face once they come within reach of
// the player, one of three faces of the chosen skin, for 3 s, upright, and never on a later
// placement unless picked again.
#include "game/world/enemy_expression.h"

#include <map>
#include <memory>
#include <string>

#include "engine/core/assets.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "game/core/expression.h"
#include "game/core/game_timer.h"
#include "tests/game/world/world_fixture.h"

namespace game::world_test {
namespace {

class EnemyExpressionTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    for (int folder : {0, 2})
      for (int i = 0; i < 4; ++i) {
        std::string path = "Image/Expression/Exp" + std::to_string(folder) + "/Exp_Enemy_" + std::to_string(i);
        auto sprite = std::make_unique<engine::Sprite>();
        faces[sprite.get()] = {folder, i};
        engine::Assets::Register(path, std::move(sprite));
      }
    Build(HeldEnemies);
  }

  SceneObject* Take(Vec3 at) { return pools->GetObjectFromPool(GameConst::enemy_PoolName, at, engine::Identity()); }
  static EnemyExpression* Bubble(SceneObject* car) { return car->GetComponentInChildren<EnemyExpression>(); }
  static bool Shown(SceneObject* car) { return Bubble(car)->expressionCanvas->activeSelf(); }
  // Places the car just out of reach, then just within it; whether its face came up.
  bool PlaceAndApproach(SceneObject*& car) {
    car = Take(Vec3(0.5f, 0, 0));
    engine::HeadlessPlatform::Step(2);
    EXPECT_FALSE(Shown(car)) << "a face at 0.5 units";
    car->transform()->SetPosition(Vec3(0.45f, 0, 0));
    engine::HeadlessPlatform::Step(2);
    return Shown(car);
  }

  std::map<const engine::Sprite*, std::pair<int, int>> faces;  // sprite → (folder, index)
};

TEST_F(EnemyExpressionTest, AboutHalfThePlacementsShowOneOfThreeFacesOfTheChosenSkinWithinReach) {
  for (int skin : {0, 2}) {
    LocalSave::Write(GameConst::FileName_Expression, Expression{skin});
    int shown = 0;
    std::map<int, int> byFace;
    for (int i = 0; i < 80; ++i) {
      SceneObject* car = nullptr;
      if (PlaceAndApproach(car)) {
        ++shown;
        auto face = faces.at(Bubble(car)->expression_Image->sprite());
        EXPECT_EQ(face.first, skin);
        ++byFace[face.second];
      }
      pools->ReturnObjectToPool(car);
    }
    SCOPED_TRACE(testing::Message() << "skin " << skin);
    EXPECT_GT(shown, 25);
    EXPECT_LT(shown, 55);
    EXPECT_EQ(byFace.count(3), 0u) << "the fourth face is never used";
    EXPECT_EQ(byFace.size(), 3u);
  }
}

TEST_F(EnemyExpressionTest, AFaceStaysUpFor3SecondsUprightAndGoesWithItsCar) {
  SceneObject* car = nullptr;
  for (int i = 0; i < 20 && !PlaceAndApproach(car); ++i) pools->ReturnObjectToPool(car);
  ASSERT_TRUE(Shown(car));
  car->transform()->SetRotation(engine::RotationZ(90));
  engine::HeadlessPlatform::Step(1);
  engine::Transform* face = Bubble(car)->expression_Image->transform();
  EXPECT_NEAR(engine::AngleZ(face->localRotation()), -90, 1e-3);
  EXPECT_NEAR(engine::AngleZ(face->rotation()), 0, 1e-3);

  StepSeconds(2.8f);
  EXPECT_TRUE(Shown(car));
  StepSeconds(0.3f);
  EXPECT_FALSE(Shown(car));

  // Shown again on a later placement, then handed back early: the next placement starts hidden
  // with no countdown left over.
  pools->ReturnObjectToPool(car);
  for (int i = 0; i < 20 && !PlaceAndApproach(car); ++i) pools->ReturnObjectToPool(car);
  ASSERT_TRUE(Shown(car));
  pools->ReturnObjectToPool(car);
  car = Take(Vec3(3, 0, 0));
  engine::HeadlessPlatform::Step(1);
  EXPECT_FALSE(Shown(car));
  EXPECT_EQ(Bubble(car)->gameObject()->GetComponent<GameTimer>(), nullptr);
}

}  // namespace
}  // namespace game::world_test
