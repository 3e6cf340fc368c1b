// The tape's bit stream: every number comes back as itself whatever its size, in codes that grow
// with it, and the reader refuses bits that are not there or not in their one spelling.
#include "engine/input/tape_bits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Small and large, in runs and in swings, up to the largest: what a finger's misses and a clock's
// steps look like, and what a hostile file may hold.
const std::vector<uint64_t> kNumbers = {0,  1,   2,     3,      5,      1000,          1001,         999,
                                        0,  0,   70000, 1,      UINT64_MAX, uint64_t(1) << 63, 12345678901ull, 7,
                                        31, 32,  33,    0,      UINT32_MAX, 4,             uint64_t(1) << 40, 0};

TEST(TapeBitsTest, EveryNumberReadsBackAsItselfInEveryCode) {
  engine::BitWriter w;
  engine::RiceWidth writing;
  for (uint64_t v : kNumbers) {
    w.Rice(v, writing);
    w.Long(v);
    w.Bit(v & 1);
    w.Bits(v, 13);
  }
  engine::BitReader r(w.bytes());
  engine::RiceWidth reading;
  for (uint64_t v : kNumbers) {
    uint64_t rice = 0, whole = 0, low = 0;
    bool bit = false;
    ASSERT_TRUE(r.Rice(rice, reading) && r.Long(whole) && r.Bit(bit) && r.Bits(low, 13)) << v;
    EXPECT_EQ(rice, v);
    EXPECT_EQ(whole, v);
    EXPECT_EQ(bit, bool(v & 1));
    EXPECT_EQ(low, v & 0x1fff);
  }
  EXPECT_TRUE(r.AtEnd());
  uint64_t more = 0;
  EXPECT_FALSE(r.Bits(more, 8)) << "nothing is read past the end";
}

TEST(TapeBitsTest, SmallNumbersTakeFewBitsAndSignedOnesStaySmall) {
  engine::BitWriter w;
  engine::RiceWidth width;
  for (int i = 0; i < 800; ++i) w.Rice(engine::ZigZag(i % 2 ? -3 : 2), width);
  EXPECT_LE(w.bytes().size(), 800u * 5 / 8) << "a few bits a number, where a byte code takes eight";
  for (int64_t v : {int64_t(0), int64_t(-1), int64_t(1), INT64_MIN, INT64_MAX}) EXPECT_EQ(engine::UnZigZag(engine::ZigZag(v)), v);
}

TEST(TapeBitsTest, ALongNumberInAWiderFormThanItNeedsIsRefused) {
  engine::BitWriter w;
  w.Bits(9, 7);  // nine bits announced
  w.Bits(5, 9);  // for a number of three
  engine::BitReader r(w.bytes());
  uint64_t v = 0;
  EXPECT_FALSE(r.Long(v));
  engine::BitWriter wide;
  wide.Bits(65, 7);  // wider than any number
  engine::BitReader tooWide(wide.bytes());
  EXPECT_FALSE(tooWide.Long(v));
}

}  // namespace
