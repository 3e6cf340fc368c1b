// The free lists behind components and routine frames: a freed block is handed out again for the
// next request of its size, large ones included, so steady play allocates nothing.
#include "engine/core/block_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/headless_platform.h"
#include "tests/engine/core/hook_recorder.h"

namespace {

using engine::BlockPool;

// Sizes about the largest the game uses (under 300 bytes) up to well past any of them.
class BlockReuse : public ::testing::TestWithParam<std::size_t> {};

TEST_P(BlockReuse, AFreedBlockServesTheNextRequestOfItsSize) {
  const std::size_t size = GetParam();
  void* first = BlockPool::Allocate(size);
  BlockPool::Free(first, size);
  void* again = BlockPool::Allocate(size);
  EXPECT_EQ(again, first);
  BlockPool::Free(again, size);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BlockReuse, ::testing::Values(24, 288, 2016, 2048, 2049, 3000, 9000, 65536),
                         [](const auto& info) { return std::to_string(info.param) + "Bytes"; });

// A load reserves room for what play holds at once; play then takes it without the heap.
TEST(BlockReserve, ReservedBlocksStayFreeUntilTakenAndComeBackWhenFreed) {
  constexpr std::size_t kSize = 1500;
  BlockPool::Reserve(kSize, 40);
  const long before = BlockPool::available(kSize);
  ASSERT_GE(before, 40);
  std::vector<void*> taken;
  for (int i = 0; i < 40; ++i) taken.push_back(BlockPool::Allocate(kSize));
  EXPECT_EQ(BlockPool::available(kSize), before - 40);
  std::sort(taken.begin(), taken.end());
  EXPECT_EQ(std::adjacent_find(taken.begin(), taken.end()), taken.end()) << "a block handed out twice";
  for (void* b : taken) BlockPool::Free(b, kSize);
  EXPECT_EQ(BlockPool::available(kSize), before);
  BlockPool::Reserve(kSize, 10);  // already there: nothing more is made
  EXPECT_EQ(BlockPool::available(kSize), before);
}

// Kinds of one size class held together: each kind's room adds up, so taking all of them at once
// finds every block free and makes none.
TEST(BlockReserve, SizesOfOneClassReservedTogetherAddUp) {
  constexpr std::size_t kSizes[] = {1825, 1830, 1840};  // one 32-byte class
  constexpr int kEach = 3;
  // Empty the class first, so the reserve alone decides what is free.
  std::vector<void*> drained;
  while (BlockPool::available(kSizes[0]) > 0) drained.push_back(BlockPool::Allocate(kSizes[0]));
  BlockPool::ReserveEach({kSizes[0], kSizes[1], kSizes[2]}, kEach);
  EXPECT_EQ(BlockPool::available(kSizes[0]), long(std::size(kSizes)) * kEach);
  std::vector<std::pair<void*, std::size_t>> taken;
  for (std::size_t size : kSizes)
    for (int i = 0; i < kEach; ++i) taken.emplace_back(BlockPool::Allocate(size), size);
  EXPECT_EQ(BlockPool::available(kSizes[0]), 0) << "the reserve made more than asked, or a block came from elsewhere";
  for (auto [block, size] : taken) BlockPool::Free(block, size);
  for (void* b : drained) BlockPool::Free(b, kSizes[0]);
}

// A class that runs dry is refilled by a batch, not one block at a time.
TEST(BlockReserve, ADryClassIsRefilledByABatch) {
  constexpr std::size_t kSize = 1700;
  std::vector<void*> taken{BlockPool::Allocate(kSize)};
  while (BlockPool::available(kSize) > 0) taken.push_back(BlockPool::Allocate(kSize));
  taken.push_back(BlockPool::Allocate(kSize));
  EXPECT_GT(BlockPool::available(kSize), 0);
  for (void* b : taken) BlockPool::Free(b, kSize);
}

template <std::size_t N>
struct Bulky : engine::Component {
  std::array<char, N> payload{};
};

using LargeBlocks = engine_test::SceneTest;

TEST_F(LargeBlocks, ABigComponentReusesItsBlockAfterADestroy) {
  engine::SceneObject* holder = nullptr;
  Load([&](engine::Scene& s) { holder = s.CreateObject("holder"); });
  auto* first = holder->AddComponent<Bulky<3000>>();
  holder->scene()->Destroy(first);
  engine::HeadlessPlatform::Step(1);
  EXPECT_EQ(static_cast<void*>(holder->AddComponent<Bulky<3000>>()), static_cast<void*>(first));
}

struct BigFrames : engine::Component {
  const void* local = nullptr;
  engine::Routine Hold() {
    std::array<char, 3000> scratch{};  // lives across the wait, so it sits in the frame
    local = scratch.data();
    co_await engine::NextFrame{};
    scratch[0] = 1;
  }
};

TEST_F(LargeBlocks, ABigRoutineFrameReusesItsBlock) {
  BigFrames* host = nullptr;
  Load([&](engine::Scene& s) { host = s.CreateObject("host")->AddComponent<BigFrames>(); });
  host->StartCoroutine(host->Hold());
  const void* first = host->local;
  engine::HeadlessPlatform::Step(2);  // finishes, and its frame goes back
  host->StartCoroutine(host->Hold());
  EXPECT_EQ(host->local, first);
}

}  // namespace
