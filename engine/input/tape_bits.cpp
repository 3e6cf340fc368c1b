#include "engine/input/tape_bits.h"

#include <algorithm>
#include <bit>

namespace engine {
namespace {

// Past this many ones a Rice code gives up on its width and carries the number whole.
constexpr uint64_t kMaxRiceOnes = 24;

}  // namespace

int RiceWidth::bits() const { return mean_ < 2 ? 0 : std::min(int(std::bit_width(mean_)) - 1, 56); }

void RiceWidth::Saw(uint64_t value) {
  // Mostly the last two: a finger's misses swing from frame to frame, and a width that follows
  // them closely packs tighter than a steadier one. Kept in range whatever the numbers.
  const uint64_t capped = value < (uint64_t(1) << 56) ? value : uint64_t(1) << 56;
  mean_ = mean_ / 2 + capped / 2;
}

void BitWriter::Bit(bool b) {
  if (used_ == 8) {
    out_.push_back('\0');
    used_ = 0;
  }
  if (b) out_.back() = char(uint8_t(out_.back()) | uint8_t(1u << used_));
  ++used_;
}

void BitWriter::Bits(uint64_t value, int count) {
  for (int i = 0; i < count; ++i) Bit((value >> i) & 1);
}

void BitWriter::Long(uint64_t value) {
  const int width = int(std::bit_width(value));
  Bits(uint64_t(width), 7);
  Bits(value, width);
}

void BitWriter::Rice(uint64_t value, RiceWidth& width) {
  const int k = width.bits();
  const uint64_t ones = value >> k;
  if (ones < kMaxRiceOnes) {
    for (uint64_t i = 0; i < ones; ++i) Bit(true);
    Bit(false);
    Bits(value, k);
  } else {
    for (uint64_t i = 0; i < kMaxRiceOnes; ++i) Bit(true);
    Long(value);
  }
  width.Saw(value);
}

bool BitReader::Bit(bool& b) {
  if (at_ >= in_.size() * 8) return false;
  b = (uint8_t(in_[at_ / 8]) >> (at_ % 8)) & 1;
  ++at_;
  return true;
}

bool BitReader::Bits(uint64_t& value, int count) {
  if (bitsLeft() < size_t(count)) return false;
  value = 0;
  for (int i = 0; i < count; ++i) {
    bool b = false;
    Bit(b);
    value |= uint64_t(b) << i;
  }
  return true;
}

bool BitReader::Long(uint64_t& value) {
  uint64_t width = 0;
  if (!Bits(width, 7) || width > 64 || !Bits(value, int(width))) return false;
  // The shortest form only, so one number has one spelling.
  return std::bit_width(value) == width;
}

bool BitReader::Rice(uint64_t& value, RiceWidth& width) {
  uint64_t ones = 0;
  bool b = true;
  while (ones < kMaxRiceOnes) {
    if (!Bit(b)) return false;
    if (!b) break;
    ++ones;
  }
  if (ones == kMaxRiceOnes) {
    if (!Long(value) || (value >> width.bits()) < kMaxRiceOnes) return false;
  } else {
    uint64_t low = 0;
    if (!Bits(low, width.bits())) return false;
    value = (ones << width.bits()) | low;
  }
  width.Saw(value);
  return true;
}

bool BitReader::AtEnd() const {
  if (bitsLeft() >= 8) return false;
  for (size_t at = at_; at < in_.size() * 8; ++at)
    if ((uint8_t(in_[at / 8]) >> (at % 8)) & 1) return false;
  return true;
}

}  // namespace engine
