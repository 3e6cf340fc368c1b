// Event parameters are read by position and as the kind they hold; nothing is converted.
#include "game/core/event_params.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <variant>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace game {
namespace {

// Values that would silently turn into a bool or an int do not compile.
static_assert(!std::is_constructible_v<EventParam, double>);
static_assert(!std::is_constructible_v<EventParam, uint32_t>);
static_assert(!std::is_constructible_v<EventParam, const char*>);
static_assert(!std::is_constructible_v<EventParam, int*>);
static_assert(std::is_constructible_v<EventParam, engine::SceneObject*>);

TEST(EventParams, EachElementReadsOnlyAsItsOwnKind) {
  engine::Scene scene;
  engine::SceneObject* enemy = scene.CreateObject("enemy");
  const EventParams skills{0.5f, int32_t(9), LevelType::SurviveTime, SkinID::Exhaust2};
  const EventParams others{true, enemy};

  EXPECT_EQ(skills.size(), 4);
  EXPECT_EQ(skills[0].Get<float>(), 0.5f);
  EXPECT_EQ(skills[1].Get<int32_t>(), 9);
  EXPECT_EQ(skills[2].Get<LevelType>(), LevelType::SurviveTime);
  EXPECT_EQ(skills[3].Get<SkinID>(), SkinID::Exhaust2);
  EXPECT_EQ(others[0].Get<bool>(), true);
  EXPECT_EQ(others[1].Get<engine::SceneObject*>(), enemy);

  EXPECT_THROW(skills[0].Get<int32_t>(), std::bad_variant_access);
  EXPECT_THROW(skills[1].Get<float>(), std::bad_variant_access);
  EXPECT_THROW(skills[1].Get<SkinID>(), std::bad_variant_access);
  EXPECT_THROW(skills[3].Get<int32_t>(), std::bad_variant_access);
  EXPECT_THROW(others[1].Get<bool>(), std::bad_variant_access);
  // A receiver that tolerates another kind asks first.
  EXPECT_EQ(skills[1].TryGet<engine::SceneObject*>(), nullptr);
  EXPECT_TRUE(others[1].Is<engine::SceneObject*>());
}

TEST(EventParams, AbsentAndShortArraysHaveNothingToRead) {
  const EventParams absent;
  const EventParams one{int32_t(4)};
  EXPECT_FALSE(absent.present());
  EXPECT_EQ(absent.size(), 0);
  EXPECT_THROW(absent[0], std::out_of_range);
  EXPECT_TRUE(one.present());
  EXPECT_THROW(one[1], std::out_of_range);
  EXPECT_THROW(one[-1], std::out_of_range);
  EXPECT_THROW((EventParams{true, true, true, true, true}), std::length_error);
}

}  // namespace
}  // namespace game
