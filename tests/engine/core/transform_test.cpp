// Transforms: world placement through parents, re-parenting, sibling order and path lookup.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"

namespace {

using engine::Vec3;

// Checks object placement through parents, sibling order and the rotation helpers, along with the
// seeded random ranges. The transform tests build small trees straight in a Scene, without running
// frames, and read each result back through the getters. RootOrder applies one change to the same
// small forest per case and compares the scene's root list. The maths tests use tables of angles
// chosen around the half-turn, where the shorter way round changes sign.
class Transforms : public ::testing::Test {
 protected:
  engine::Scene scene{"Transforms"};
};

TEST_F(Transforms, WorldPlacementFollowsParents) {
  auto* parent = scene.CreateObject("p");
  auto* child = scene.CreateObject("c", parent);
  parent->transform()->SetPosition({1, 1, 0});
  parent->transform()->SetRotation(engine::RotationZ(90));
  // The local offset (1, 0) turned by 90 degrees is (0, 1), and adding the parent's (1, 1) gives
  // (1, 2).
  child->transform()->SetLocalPosition({1, 0, 0});
  Vec3 p = child->transform()->position();
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5) << "local +x turned 90 degrees points up";
  // Now the other way: the world offset from the parent is (-1, -1), and turning it back by 90
  // degrees gives local (-1, 1).
  child->transform()->SetPosition({0, 0, 0});
  EXPECT_NEAR(child->transform()->localPosition().x, -1, 1e-5);
  EXPECT_NEAR(child->transform()->localPosition().y, 1, 1e-5);
  EXPECT_NEAR(engine::AngleZ(child->transform()->rotation()), 90, 1e-3);
}

TEST_F(Transforms, ReparentingKeepsWorldPlacementOrLocalAsAsked) {
  auto* a = scene.CreateObject("a");
  auto* b = scene.CreateObject("b");
  a->transform()->SetPosition({5, 0, 0});
  b->transform()->SetPosition({1, 2, 0});
  // The default keeps the world placement, so the local x becomes 1 - 5 = -4.
  b->transform()->SetParent(a->transform());
  EXPECT_NEAR(b->transform()->position().x, 1, 1e-5);
  EXPECT_NEAR(b->transform()->localPosition().x, -4, 1e-5);
  // With false the local values are kept instead, so the -4 now counts as the world x.
  b->transform()->SetParent(nullptr, false);
  EXPECT_NEAR(b->transform()->position().x, -4, 1e-5);
  a->SetActive(false);
  // b itself was never switched off; it is inactive only through its new parent.
  b->transform()->SetParent(a->transform());
  EXPECT_FALSE(b->activeInHierarchy()) << "joining an inactive parent deactivates";
}

TEST_F(Transforms, SiblingOrderAndFind) {
  auto* root = scene.CreateObject("root");
  auto* x = scene.CreateObject("x", root);
  auto* y = scene.CreateObject("y", root);
  auto* deep = scene.CreateObject("deep", y);
  EXPECT_EQ(y->transform()->GetSiblingIndex(), 1);
  // Moves y ahead of x, and the later SetSiblingIndex(0) moves x back ahead of y.
  y->transform()->SetAsFirstSibling();
  EXPECT_EQ(root->transform()->GetChild(0), y->transform());
  x->transform()->SetSiblingIndex(0);
  EXPECT_EQ(root->transform()->GetChild(0), x->transform());
  EXPECT_EQ(root->transform()->Find("y/deep"), deep->transform());
  EXPECT_EQ(root->transform()->Find("deep"), nullptr) << "Find looks at direct children only";
  EXPECT_EQ(root->transform()->Find("y/none"), nullptr);
}

// Roots a, b, c in that order; x is a's child.
struct Forest {
  engine::Scene* scene;
  engine::SceneObject *a, *b, *c, *x;
};

struct RootCase {
  const char* name;
  // Makes the change on a fresh forest. A case that destroys something must flush it too, as the
  // roots are read straight afterwards.
  std::function<void(Forest&)> change;
  std::vector<std::string> roots;  // the scene's roots afterwards, in sibling order
};

void PrintTo(const RootCase& c, std::ostream* os) { *os << c.name; }

class RootOrder : public ::testing::TestWithParam<RootCase> {};

TEST_P(RootOrder, RootsAndTheirSiblingIndicesFollowEveryReparent) {
  engine::Scene scene{"Roots"};
  // Braced initialisers are evaluated from left to right, so the roots are sure to be made in the
  // order a, b, c.
  Forest f{&scene, scene.CreateObject("a"), scene.CreateObject("b"), scene.CreateObject("c"), nullptr};
  f.x = scene.CreateObject("x", f.a);
  GetParam().change(f);
  std::vector<std::string> names;
  for (engine::SceneObject* root : scene.roots()) {
    names.push_back(root->name);
    EXPECT_EQ(root->transform()->parent(), nullptr) << root->name << " is listed as a root";
    // The index a root reports must equal its place in the scene's list, so the two cannot drift
    // apart.
    EXPECT_EQ(root->transform()->GetSiblingIndex(), int(names.size()) - 1) << root->name;
  }
  EXPECT_EQ(names, GetParam().roots);
}

INSTANTIATE_TEST_SUITE_P(
    Reparenting, RootOrder,
    ::testing::Values(
        RootCase{"RootUnderRoot", [](Forest& f) { f.b->transform()->SetParent(f.a->transform()); }, {"a", "c"}},
        RootCase{
            "ChildToTopJoinsTheEnd", [](Forest& f) { f.x->transform()->SetParent(nullptr); }, {"a", "b", "c", "x"}},
        RootCase{"RootUnderRootAndBack",
                 [](Forest& f) {
                   // b leaves the middle and comes back at the end; its old place is not kept for
                   // it.
                   f.b->transform()->SetParent(f.a->transform());
                   f.b->transform()->SetParent(nullptr, false);
                 },
                 {"a", "c", "b"}},
        RootCase{"RootUnderADestroyedRoot",
                 [](Forest& f) {
                   // b hangs two levels below a, through x, so destroying a must take it as well
                   // and leave only c.
                   f.b->transform()->SetParent(f.x->transform());
                   f.scene->Destroy(f.a);
                   f.scene->FlushDestroys();
                 },
                 {"c"}},
        RootCase{"SetSiblingIndexOnARoot", [](Forest& f) { f.c->transform()->SetSiblingIndex(0); }, {"c", "a", "b"}},
        RootCase{"SetAsFirstAndLastOnRoots",
                 [](Forest& f) {
                   // The order goes from a, b, c to b, c, a, and then to c, b, a.
                   f.a->transform()->SetAsLastSibling();
                   f.c->transform()->SetAsFirstSibling();
                 },
                 {"c", "b", "a"}},
        RootCase{"ChildToTopThenPlaced",
                 [](Forest& f) {
                   // x first joins at the end, giving a, b, c, x, and is then moved to index 1.
                   f.x->transform()->SetParent(nullptr);
                   f.x->transform()->SetSiblingIndex(1);
                 },
                 {"a", "x", "b", "c"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Math, EulerRoundTripsAndSlerpClamps) {
  for (float z : {0.f, 45.f, -90.f, 179.f}) EXPECT_NEAR(engine::AngleZ(engine::RotationZ(z)), z, 1e-3);
  Vec3 e = engine::EulerAngles(engine::Euler(10, 20, 30));
  EXPECT_NEAR(e.x, 10, 1e-3);
  EXPECT_NEAR(e.y, 20, 1e-3);
  EXPECT_NEAR(e.z, 30, 1e-3);
  // A t of 2 is held to 1, so the turn stops at 90 instead of running on to 180.
  auto q = engine::Slerp(engine::RotationZ(0), engine::RotationZ(90), 2.f);
  EXPECT_NEAR(engine::AngleZ(q), 90, 1e-3);
  // A twentieth of 90 degrees is 4.5; the tolerance is wider than for the full turn.
  EXPECT_NEAR(engine::AngleZ(engine::Slerp(engine::RotationZ(0), engine::RotationZ(90), 0.05f)), 4.5f, 1e-2);
}

// The 2D turn must land where Slerp on the two z rotations lands: across the +-180 seam, for
// turns small enough for Slerp's straight-line branch, and with t outside [0, 1].
TEST(Math, SlerpAngleTurnsAsSlerpDoesAboutZ) {
  struct Row {
    float fromDeg, toDeg, t;
  };
  // From 170 to -170 the short way is 20 degrees, with its midpoint on the seam. The rows ending
  // at 89 and 91 straddle a half-turn: 179 degrees one way, then 179 the other. From 45 to -135.5
  // the short way is +179.5, not -180.5.
  const Row rows[] = {{0, 90, 0.05f},   {0, 90, 2},      {0, 90, -1},     {170, -170, 0.5f},   {-170, 170, 0.25f},
                      {10, 12, 0.3f},   {-90, 89, 0.5f}, {-90, 91, 0.5f}, {45, -135.5f, 0.7f}, {179.9f, -179.9f, 1},
                      {-30, 300, 0.4f}, {720, 5, 0.1f},  {0, 0, 0.5f},    {33, 33.01f, 0.9f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.fromDeg << " -> " << r.toDeg << " by " << r.t);
    float want = engine::AngleZ(engine::Slerp(engine::RotationZ(r.fromDeg), engine::RotationZ(r.toDeg), r.t));
    float got = engine::SlerpAngle(r.fromDeg * engine::kDeg2Rad, r.toDeg * engine::kDeg2Rad, r.t);
    // The result must be folded into one turn around zero, even for inputs such as 720 or 300
    // degrees.
    EXPECT_LE(got, 3.1416f);
    EXPECT_GE(got, -3.1416f);
    // The remainder folds the difference into -180 to 180, so 179.999 and -179.999 count as close
    // and not as a whole turn apart.
    float diff = std::remainder(got * engine::kRad2Deg - want, 360.f);
    EXPECT_NEAR(diff, 0, 2e-3f);
    // And the rotation built from it is the one Slerp gives.
    float dot = std::fabs(glm::dot(engine::RotationAboutZ(got), engine::RotationZ(want)));
    // A quaternion and its negative are the same rotation, so only the size of the dot product
    // matters.
    EXPECT_NEAR(dot, 1, 1e-6f);
    // Reading the heading back must return the same angle, give or take whole turns.
    EXPECT_NEAR(std::remainder(engine::HeadingAboutZ(engine::RotationAboutZ(got)) - got, engine::kTurn), 0, 1e-5f);
  }
}

TEST(Math, DeltaAngleIsTheShorterSignedTurn) {
  struct Row {
    // From 350 to 10 the plain difference is -340, and adding a turn gives 20. An exact half-turn
    // comes out as -180, so the result's range includes -180 and not +180.
    float from, to, want;
  } rows[] = {{0, 90, 90}, {90, 0, -90}, {350, 10, 20}, {10, 350, -20}, {-170, 170, -20}, {720, 5, 5}, {0, 180, -180}};
  for (const Row& r : rows) EXPECT_NEAR(engine::DeltaAngle(r.from, r.to), r.want, 1e-3f) << r.from << " -> " << r.to;
}

TEST(Randomness, RangesHonourTheirBoundsAndSeedRepeats) {
  engine::Random::InitState(42);
  int a0 = engine::Random::Range(0, 1000);
  // Seeding again with the same number must restart the sequence, so the first draw repeats.
  engine::Random::InitState(42);
  EXPECT_EQ(engine::Random::Range(0, 1000), a0);
  bool sawLow = false;
  for (int i = 0; i < 2000; ++i) {
    int v = engine::Random::Range(0, 4);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 4) << "the upper bound is excluded";
    // Unlike the whole-number range, the float range may return its upper bound.
    float f = engine::Random::Range(-1.f, 1.f);
    ASSERT_GE(f, -1.f);
    ASSERT_LE(f, 1.f);
    // Remembers whether the lower bound ever came up; the loop's limits alone would pass if it
    // never did.
    sawLow |= v == 0;
  }
  EXPECT_TRUE(sawLow);
  // An empty range gives back its bound, although the upper end is otherwise excluded.
  EXPECT_EQ(engine::Random::Range(5, 5), 5);
}

// Drawing reads the whole pose at once; it must match the separate getters exactly, or sprites
// would sit a hair away from where physics and game code see them.
TEST(TransformPose, MatchesPositionRotationAndScaleToTheBit) {
  engine::Scene scene("Pose");
  engine::SceneObject* parent = nullptr;
  // Each pass adds a child under the previous object, so rounding has five levels in which to
  // build up differently.
  for (int depth = 0; depth < 5; ++depth) {
    engine::SceneObject* o = scene.CreateObject("level", parent);
    o->transform()->SetLocalPosition({0.3f * float(depth) - 1.1f, 2.7f / float(depth + 1), 0.5f});
    o->transform()->SetLocalRotation(engine::Euler({5.f * float(depth), 11.f, 37.f * float(depth + 1)}));
    // The scale is uneven and sits under rotated parents, so the order in which the pose combines
    // scale and rotation matters.
    o->transform()->SetLocalScale({1.5f, 0.75f + 0.1f * float(depth), 1});
    const engine::Transform::Pose pose = o->transform()->worldPose();
    const Vec3 p = o->transform()->position(), s = o->transform()->lossyScale();
    const engine::Quat r = o->transform()->rotation();
    // Compares with == and no tolerance, so the pose must round exactly as the getters do, not
    // merely come close.
    EXPECT_TRUE(pose.position == p && pose.scale == s && pose.rotation == r) << "depth " << depth;
    const Vec3 corner{0.21f, -0.4f, 0};
    // Using the pose to place a point must also give the same bits as the transform's own method.
    EXPECT_TRUE(pose.TransformPoint(corner) == o->transform()->TransformPoint(corner)) << "depth " << depth;
    parent = o;
  }
}

}  // namespace
