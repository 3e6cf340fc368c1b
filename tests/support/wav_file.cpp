/*
 * Writes a sawtooth as a mono 16-bit WAV, header first, then samples, with numbers in the
 * machine's own byte order, which must be little-endian.
 */
#include "support/wav_file.h"

#include <cstdint>
#include <fstream>

namespace testing_support {

void WriteTone(const std::filesystem::path& file, float seconds) {
  const uint32_t rate = 22050, samples = uint32_t(float(rate) * seconds), bytes = samples * 2;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(rate), u32(rate * 2);
  u16(2), u16(16), out.write("data", 4), u32(bytes);
  // Each 50-sample ramp climbs from -10000 to 9600, giving 22050 / 50 = 441 Hz.
  for (uint32_t i = 0; i < samples; ++i) u16(uint16_t(int16_t((i % 50) * 400 - 10000)));
}

}  // namespace testing_support
