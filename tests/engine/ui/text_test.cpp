#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace {

// A score rewritten every frame must not allocate once it has been its longest.
TEST(Text, SetTextReusesTheStringsStorage) {
  engine::Scene scene("Hud");
  auto* score = scene.CreateObject("score")->AddComponent<engine::Text>();
  score->SetText("Score: 1234567890123456789012345");
  const char* storage = score->text.data();
  for (const char* value : {"Score: 0", "Score: 99999", "得分: 12"}) {
    score->SetText(value);
    EXPECT_EQ(score->text, value);
    EXPECT_EQ(score->text.data(), storage);
  }
}

}  // namespace
