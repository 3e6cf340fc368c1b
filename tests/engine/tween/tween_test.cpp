// Tweens run in a real scene, stepped frame by frame at 1/60 s.
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/platform/headless_platform.h"

namespace {

using engine::Ease;
using engine::Tweens;
using engine::Vec3;

// Starts tweens on a scene's transforms, steps the headless platform a set number of frames and
// checks where the values are. A frame is 1/60 s, so a tween of half a second ends on frame 30.
// Tweens start through static functions that return handles, and they advance during the steps,
// not when they are created. SetUp loads a scene whose callback fills scene and box, which the
// tests use at once; TearDown shuts the engine down, so the next test loads a scene of its own.
void Step(int frames) { engine::HeadlessPlatform::Step(frames); }

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& eng = engine::Engine::Instance();
    eng.RegisterScene(200, "Tweens", [this](engine::Scene& s) {
      scene = &s;
      box = s.CreateObject("box")->transform();
    });
    eng.LoadScene(200);
  }
  void TearDown() override {
    // The time scale is static, and a test that stopped while frozen would hand zero to the next.
    engine::Time::SetTimeScale(1);
    engine::Engine::Instance().Shutdown();
  }

  engine::Scene* scene = nullptr;
  engine::Transform* box = nullptr;
};

TEST_F(TweenTest, ScaleReachesItsEndOnTimeAndCompletesOnce) {
  int completions = 0;
  Vec3 scaleAtCompletion{0};
  // No ease is set, so OutQuad applies: after 29 of 30 frames it is at 1 - (1/30)^2, a scale of
  // about 1.999. The callback runs after the end value is written.
  auto tween = Tweens::Scale(box, Vec3(2), 0.5f).OnComplete([&] {
    ++completions;
    scaleAtCompletion = box->localScale();
  });
  Step(29);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_LT(box->localScale().x, 2.f);
  EXPECT_GT(box->localScale().x, 1.9f);  // OutQuad: nearly there
  Step(1);
  EXPECT_EQ(box->localScale(), Vec3(2));
  EXPECT_EQ(scaleAtCompletion, Vec3(2));
  EXPECT_FALSE(tween.IsActive());
  Step(10);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenTest, EasesShapeTheMiddleOfTheMove) {
  struct Case {
    Ease ease;
    float halfway;
  };
  for (Case c : {Case{Ease::Linear, 5}, {Ease::OutQuad, 7.5f}, {Ease::InQuad, 2.5f}, {Ease::InOutQuad, 5}}) {
    // The case before left the box at x 10, and a move starts from where the box is.
    box->SetLocalPosition(Vec3(0, 1, 0));
    Tweens::LocalMove(box, Vec3(10, 1, 0), 1).SetEase(c.ease);
    Step(30);
    EXPECT_NEAR(box->localPosition().x, c.halfway, 1e-3) << int(c.ease);
    EXPECT_EQ(box->localPosition().y, 1);
    Step(30);
    EXPECT_EQ(box->localPosition(), Vec3(10, 1, 0));
  }
  // Halfway, InOutQuad and Linear both give 5; at a quarter it is 2 * 0.25 * 0.25 = 0.125, where
  // Linear gives 0.25.
  EXPECT_NEAR(engine::Evaluate(Ease::InOutQuad, 0.25f), 0.125f, 1e-6);
}

TEST_F(TweenTest, FreezesAtTimeScaleZero) {
  bool done = false;
  Tweens::Scale(box, Vec3(3), 1).OnComplete([&] { done = true; });
  float floatValue = -1;
  Tweens::Float(0, 1, 1, [&](float v) { floatValue = v; });
  Step(30);
  Vec3 held = box->localScale();
  float heldFloat = floatValue;
  engine::Time::SetTimeScale(0);
  Step(120);
  EXPECT_EQ(box->localScale(), held);
  EXPECT_EQ(floatValue, heldFloat);
  // A frozen tween still counts as active.
  EXPECT_EQ(Tweens::activeCount(), 2);
  engine::Time::SetTimeScale(1);
  Step(30);
  EXPECT_TRUE(done);
  EXPECT_EQ(floatValue, 1);
}

TEST_F(TweenTest, ShakeStaysNearItsStartAndComesBack) {
  struct Case {
    bool snapping, fadeOut;
  };
  for (Case c : {Case{false, true}, {false, false}, {true, true}}) {
    // A fixed seed repeats the same shake from run to run, so the thresholds below hold steadily.
    engine::Random::InitState(7);
    const Vec3 start(3, 4, 5);
    box->SetPosition(start);
    const float strength = 2;
    Tweens::ShakePosition(box, 1, strength, 10, 90, c.snapping, c.fadeOut);
    std::vector<float> offsets;
    // 59 of the 60 frames; the last one puts the box back on its start.
    for (int frame = 0; frame < 59; ++frame) {
      Step(1);
      Vec3 offset = box->position() - start;
      EXPECT_EQ(offset.z, 0);
      EXPECT_LE(glm::length(offset), strength + 1e-4f);
      if (c.snapping) {
        EXPECT_EQ(offset, glm::round(offset));
      }
      offsets.push_back(glm::length(offset));
    }
    Step(1);
    EXPECT_EQ(box->position(), start);
    auto peak = [&](int from, int to) { return *std::max_element(offsets.begin() + from, offsets.begin() + to); };
    float early = peak(0, 20), late = peak(39, 59);
    EXPECT_GE(early, strength * 0.5f);
    // Snapping rounds to whole units, too coarse to measure the fading.
    if (c.fadeOut && !c.snapping) {
      EXPECT_LT(late, early * 0.5f);
    }
    if (!c.fadeOut) {
      EXPECT_GT(late, strength * 0.9f);
    }
  }
}

TEST_F(TweenTest, DeadHandlesStayDeadWhenTheirSlotIsReused) {
  int completions = 0;
  auto first = Tweens::Scale(box, Vec3(2), 1);
  first.Kill();
  EXPECT_FALSE(first.IsActive());
  auto second = Tweens::Scale(box, Vec3(3), 1);
  ASSERT_EQ(second.index, first.index);  // the slot came back
  // The index matches the new tween, yet these calls must not reach it: the callback would add 100
  // and Kill(true) would finish it.
  first.OnComplete([&] { completions += 100; }).SetEase(Ease::Linear);
  first.Kill(true);
  EXPECT_TRUE(second.IsActive());
  second.OnComplete([&] { ++completions; }).Kill(true);
  EXPECT_EQ(box->localScale(), Vec3(3));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(engine::TweenHandle{}.IsActive());

  // A zero duration still waits for a pass, then reports 5 once: 1 + 5 = 6.
  auto instant = Tweens::Float(0, 5, 0, [&](float v) { completions += int(v); });
  EXPECT_EQ(completions, 1);  // nothing before the next pass
  Step(1);
  EXPECT_EQ(completions, 6);
  EXPECT_FALSE(instant.IsActive());
}

TEST_F(TweenTest, ACallbackStartsTheNextTweenForTheNextPass) {
  Tweens::Scale(box, Vec3(2), 0.1f).OnComplete([this] { Tweens::Scale(box, Vec3(1), 0.1f).SetEase(Ease::Linear); });
  Step(6);
  // Six frames end the first tween; the one its callback starts is counted but has not moved yet.
  EXPECT_EQ(box->localScale(), Vec3(2));
  EXPECT_EQ(Tweens::activeCount(), 1);
  Step(3);
  EXPECT_NEAR(box->localScale().x, 1.5f, 1e-4);
  Step(3);
  EXPECT_EQ(box->localScale(), Vec3(1));
}

TEST_F(TweenTest, KillAllEndsOnlyTheTargetsTweens) {
  engine::Transform* other = scene->CreateObject("other")->transform();
  int completions = 0;
  Tweens::Scale(box, Vec3(2), 1).OnComplete([&] { ++completions; });
  Tweens::LocalMove(box, Vec3(5, 0, 0), 1).OnComplete([&] { ++completions; });
  auto others = Tweens::Scale(other, Vec3(4), 1);
  Tweens::KillAll(box, true);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(box->localScale(), Vec3(2));
  EXPECT_EQ(box->localPosition(), Vec3(5, 0, 0));
  EXPECT_TRUE(others.IsActive());
  // Without true the tween stops where it is; no frame has run, so the scale is still 1.
  Tweens::KillAll(other);
  EXPECT_EQ(Tweens::activeCount(), 0);
  EXPECT_EQ(other->localScale(), Vec3(1));
}

// The targets' memory goes at the end of the frame; a tween left behind would write into it.
TEST_F(TweenTest, TweensDieWithTheirObjectButRunOnWhileItIsInactive) {
  engine::SceneObject* parent = scene->CreateObject("parent");
  engine::SceneObject* child = scene->CreateObject("child", parent);
  engine::SceneObject* sleeper = scene->CreateObject("sleeper");
  bool completed = false;
  Tweens::Scale(child->transform(), Vec3(2), 1).OnComplete([&] { completed = true; });
  Tweens::ShakePosition(parent->transform(), 1);
  // A float tween has no target transform, so the link ties it to the child.
  Tweens::Float(0, 1, 1, [](float) {}).SetLink(child->transform());
  auto sleeping = Tweens::LocalMove(sleeper->transform(), Vec3(1, 0, 0), 0.5f);
  sleeper->SetActive(false);
  Step(10);
  scene->Destroy(parent);
  Step(1);
  // Destroying the parent takes the child along, so the scale, the shake and the linked float go,
  // without OnComplete; the sleeper's move is left.
  EXPECT_EQ(Tweens::activeCount(), 1);
  EXPECT_TRUE(sleeping.IsActive());
  Step(30);
  EXPECT_FALSE(completed);
  EXPECT_EQ(sleeper->transform()->localPosition(), Vec3(1, 0, 0));
}

}  // namespace
