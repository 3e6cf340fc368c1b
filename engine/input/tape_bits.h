#pragma once
// The bit stream a replay's tape is packed in. Most of a tape is small numbers (a finger's miss
// from where its path was heading, a frame's time against the one before), so they go in codes
// that grow with the number (Rice codes whose width follows the recent sizes) instead of in
// whole bytes. The reader is given hostile bits too: every read says whether it was there.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The width a Rice code takes from the numbers seen so far; writer and reader keep one each and
// show it the same numbers, so they agree without the width ever being written.
class RiceWidth {
 public:
  int bits() const;
  void Saw(uint64_t value);

 private:
  uint64_t mean_ = 16;
};

class BitWriter {
 public:
  void Bit(bool b);
  void Bits(uint64_t value, int count);  // the low COUNT bits, COUNT up to 64
  void Long(uint64_t value);             // any number, in 7 + its own width bits
  void Rice(uint64_t value, RiceWidth& width);
  // The bits so far, the last byte filled with zeros.
  const std::string& bytes() const { return out_; }

 private:
  std::string out_;
  int used_ = 8;  // bits of the last byte taken
};

class BitReader {
 public:
  explicit BitReader(std::string_view in) : in_(in) {}
  bool Bit(bool& b);
  bool Bits(uint64_t& value, int count);
  bool Long(uint64_t& value);
  bool Rice(uint64_t& value, RiceWidth& width);
  size_t bitsLeft() const { return in_.size() * 8 - at_; }
  // True when only the last byte's zero filling is left.
  bool AtEnd() const;

 private:
  std::string_view in_;
  size_t at_ = 0;  // in bits
};

// Signed numbers as unsigned ones, small either way: 0, -1, 1, -2, ...
inline uint64_t ZigZag(int64_t v) { return (uint64_t(v) << 1) ^ uint64_t(v >> 63); }
inline int64_t UnZigZag(uint64_t v) { return int64_t(v >> 1) ^ -int64_t(v & 1); }

}  // namespace engine
