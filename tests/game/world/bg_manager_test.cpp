// The endless ground: nine tiles around the player, re-centred on the tile the player crosses into
// in every direction, held still while tracking is off, one ground sprite per run.
#include "game/world/bg_manager.h"

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/assets.h"
#include "engine/render/sprite.h"
#include "tests/game/world/world_fixture.h"

namespace game::world_test {
namespace {

// Grid offsets in tiles, row by row from the top left.
const Vec3 kSlot[9] = {{-1, 1, 0}, {0, 1, 0},   {1, 1, 0},  {-1, 0, 0}, {0, 0, 0},
                       {1, 0, 0},  {-1, -1, 0}, {0, -1, 0}, {1, -1, 0}};

class BGManagerTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    for (const char* path : {"Sprite/BG/BG1", "Sprite/BG/BG2", "Sprite/BG/BG3"})
      engine::Assets::Register(path, std::make_unique<engine::Sprite>());
    Build();
    bg = BGManager::Instance();
    engine::HeadlessPlatform::Step(1);
  }

  std::vector<Vec3> TilePositions() const {
    std::vector<Vec3> out;
    for (BackGround* t : bg->openBackGrounds) out.push_back(t->Position());
    return out;
  }
  // The tiles form the block around CENTRE, listed by index 0..8.
  void ExpectBlockAround(Vec3 centre) const {
    ASSERT_EQ(bg->openBackGrounds.size(), 9u);
    for (int j = 0; j < 9; ++j) {
      BackGround* t = bg->openBackGrounds[size_t(j)];
      EXPECT_EQ(t->index, j);
      Vec3 want = centre + kSlot[j] * bg->BgHeight;
      EXPECT_NEAR(t->Position().x, want.x, 1e-3) << "index " << j;
      EXPECT_NEAR(t->Position().y, want.y, 1e-3) << "index " << j;
    }
  }

  BGManager* bg = nullptr;
};

TEST_F(BGManagerTest, CrossingIntoANeighbourRecentresTheBlockOnItInEveryDirection) {
  struct Row {
    int neighbour;
    int moved;  // tiles that change place: a row or column, or both
  };
  const Row rows[] = {{0, 5}, {1, 3}, {2, 5}, {3, 3}, {5, 3}, {6, 5}, {7, 3}, {8, 5}};
  for (const Row& row : rows) {
    MoveViewTo(Vec3(0));
    bg->Initialize(false);
    engine::HeadlessPlatform::Step(1);
    ExpectBlockAround(Vec3(0));
    std::vector<Vec3> before = TilePositions();

    MoveViewTo(kSlot[row.neighbour] * 3.6f);  // just across the centre tile's border
    engine::HeadlessPlatform::Step(1);
    SCOPED_TRACE(testing::Message() << "into neighbour " << row.neighbour);
    ExpectBlockAround(kSlot[row.neighbour] * 7.f);
    int moved = 0;
    for (const Vec3& p : TilePositions()) moved += std::find(before.begin(), before.end(), p) == before.end();
    EXPECT_EQ(moved, row.moved);
  }
}

TEST_F(BGManagerTest, OnABorderNoTileIsCurrentAndALongDriveKeepsTheBlockUnderThePlayer) {
  bg->Initialize(true);
  for (Vec3 border : {Vec3(3.5f, 0, 0), Vec3(0, -3.5f, 0), Vec3(3.5f, 3.5f, 0)}) {
    MoveViewTo(border);
    engine::HeadlessPlatform::Step(1);
    ExpectBlockAround(Vec3(0));
  }
  // Out along a winding path, one step a frame.
  Vec3 p(0);
  for (Vec3 step : {Vec3(0.9f, 0.2f, 0), Vec3(-0.3f, 0.8f, 0), Vec3(0.6f, -0.7f, 0)})
    for (int i = 0; i < 60; ++i) {
      p += step;
      MoveViewTo(p);
      engine::HeadlessPlatform::Step(1);
    }
  ExpectBlockAround(Vec3(std::round(p.x / 7) * 7, std::round(p.y / 7) * 7, 0));
}

TEST_F(BGManagerTest, TrackingOffHoldsTheTilesAndARevivedRunKeepsItsGround) {
  bg->Initialize(true);
  const int ground = bg->CurrentIndex;
  bg->StopDetectorCoroutine();  // game over
  MoveViewTo(Vec3(7, 7, 0));
  engine::HeadlessPlatform::Step(2);
  ExpectBlockAround(Vec3(0));

  bg->Initialize(false);  // revived where the car stands: same ground, fresh block
  engine::HeadlessPlatform::Step(1);
  EXPECT_EQ(bg->CurrentIndex, ground);
  ExpectBlockAround(Vec3(7, 7, 0));
  std::set<int> grounds;
  for (int run = 0; run < 12; ++run) {
    bg->Initialize(true);
    grounds.insert(bg->CurrentIndex);
    for (BackGround* t : bg->openBackGrounds) EXPECT_EQ(t->SR->sprite(), bg->BGSprite[size_t(bg->CurrentIndex)]);
  }
  EXPECT_EQ(grounds.size(), 3u) << "a new run draws its ground from all three";
  int tilesOut = 0;
  for (const SceneObject* root : engine::Engine::Instance().activeScene()->roots())
    tilesOut += root->name == "background" && root->activeSelf();
  EXPECT_EQ(tilesOut, 9) << "a restart left tiles out of the pool";
}

TEST_F(BGManagerTest, ATileAlwaysMovesWhereItIsToldEvenToThePointItWasGivenLast) {
  bg->Initialize(true);
  BackGround* tile = bg->openBackGrounds[0];
  tile->SetPosition(Vec3(14, 0, 0));
  tile->transform()->SetPosition(Vec3(-3, -3, 0));  // placed by someone else, as the pool does
  tile->SetPosition(Vec3(14, 0, 0));
  EXPECT_EQ(tile->Position(), Vec3(14, 0, 0));
  EXPECT_EQ(tile->position, Vec3(14, 0, 0));
}

}  // namespace
}  // namespace game::world_test
