// The batch orders quads by sorting layer, then order in layer, then submission.
#include "engine/render/sprite_batch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::QuadUv;
using engine::SpriteBatch;
using engine::TextureSlot;
using engine::Vec2;

// Fills small batches with AddRect, calls Build and reads the vertices in drawing order. Build
// does the sorting and writes six vertices for each quad, so the results are read only after it;
// the counts of kept and dropped quads are known as soon as quads are added.
TEST(SpriteBatch, HelloOneQuadIsTwoTriangles) {
  SpriteBatch batch(4);
  batch.AddRect(0, 0, {0, 0}, {2, 1}, {}, engine::Color::White(), TextureSlot::Solid);
  ASSERT_EQ(batch.Build(), 6u);
  const auto& v = batch.vertices();
  EXPECT_EQ(v[0].x, 0);
  EXPECT_EQ(v[2].x, 2);
  EXPECT_EQ(v[2].y, 1);
}

TEST(SpriteBatch, SortsByLayerThenOrderThenSubmission) {
  struct Quad {
    int layer, order;
  };
  // Submission index is the position in this list.
  const std::vector<Quad> submitted = {{0, 5}, {1, -3}, {0, -2}, {-1, 100}, {0, 5}, {1, -3}, {0, 0}};
  // Layer -1 comes first despite its order of 100 (3), then layer 0 by order -2, 0, 5, 5 (2, 6, 0,
  // 4), then layer 1 (1, 5). The equal pairs 0, 4 and 1, 5 keep their submission order.
  const std::vector<uint32_t> expected = {3, 2, 6, 0, 4, 1, 5};
  SpriteBatch batch(16);
  for (const Quad& q : submitted) batch.AddRect(q.layer, q.order, {0, 0}, {1, 1}, {}, {}, TextureSlot::Solid);
  batch.Build();
  std::vector<uint32_t> drawn;
  for (size_t i = 0; i < batch.quadCount(); ++i) drawn.push_back(batch.drawnIndex(i));
  EXPECT_EQ(drawn, expected);
}

TEST(SpriteBatch, VerticesFollowTheDrawOrderAndCarryTintAndSlot) {
  SpriteBatch batch(4);
  batch.AddRect(0, 9, {10, 0}, {11, 1}, {}, {1, 0, 0, 1}, TextureSlot::Glyphs);
  batch.AddRect(0, 1, {20, 0}, {21, 1}, {}, {0, 0, 1, 0.5f}, TextureSlot::Atlas);
  batch.Build();
  const auto& v = batch.vertices();
  ASSERT_EQ(v.size(), 12u);
  EXPECT_EQ(v[0].x, 20);  // order 1 before order 9
  EXPECT_EQ(v[0].b, 255);
  // Colours are stored as bytes: 0.5 × 255 = 127.5, rounded up.
  EXPECT_EQ(v[0].a, 128);
  EXPECT_EQ(v[0].slot, float(TextureSlot::Atlas));
  // The second quad drawn starts at vertex 6.
  EXPECT_EQ(v[6].x, 10);
  EXPECT_EQ(v[6].r, 255);
  EXPECT_EQ(v[6].slot, float(TextureSlot::Glyphs));
}

TEST(SpriteBatch, RotationTurnsAboutThePivotAndUvsStayOnTheirCorners) {
  SpriteBatch batch(4);
  const QuadUv uv{0.25f, 0.5f, 0.75f, 1.0f};
  // A quarter turn about the origin takes (x, y) to (-y, x).
  batch.AddRect(0, 0, {0, 0}, {2, 1}, uv, {}, TextureSlot::Atlas, 90, {0, 0});
  batch.Build();
  const auto& v = batch.vertices();
  // Lower-right corner (2, 0) turns a quarter to (0, 2); it keeps u1 and the bottom row v1.
  EXPECT_NEAR(v[1].x, 0, 1e-5f);
  EXPECT_NEAR(v[1].y, 2, 1e-5f);
  EXPECT_EQ(v[1].u, 0.75f);
  EXPECT_EQ(v[1].v, 1.0f);
  // Upper-left (0, 1) goes to (-1, 0) with u0, v0.
  EXPECT_NEAR(v[5].x, -1, 1e-5f);
  EXPECT_NEAR(v[5].y, 0, 1e-5f);
  EXPECT_EQ(v[5].u, 0.25f);
  EXPECT_EQ(v[5].v, 0.5f);
}

TEST(SpriteBatch, DropsWhatDoesNotFitAndClearStartsAfresh) {
  SpriteBatch batch(2);
  // Room for two, so three of the five are refused and counted, without disturbing those already
  // in.
  for (int i = 0; i < 5; ++i) batch.AddRect(0, i, {0, 0}, {1, 1}, {}, {}, TextureSlot::Solid);
  EXPECT_EQ(batch.quadCount(), 2u);
  EXPECT_EQ(batch.dropped(), 3u);
  batch.Clear();
  EXPECT_EQ(batch.dropped(), 0u);
  batch.AddRect(0, 0, {0, 0}, {1, 1}, {}, {}, TextureSlot::Solid);
  // Six vertices show that Clear removed the two old quads as well as the count of dropped ones.
  EXPECT_EQ(batch.Build(), 6u);
}

}  // namespace
