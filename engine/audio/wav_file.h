#pragma once
// PCM .wav files: the header walk and the samples, for backends that are handed raw sound (the
// browser's OpenAL) and for a clip's length.
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace engine {

struct WavFormat {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  uint32_t byteRate = 0;
  uint32_t dataBytes = 0;
};

// Reads the chunks up to "data" and leaves `in` at the first sample; false when it is not a PCM wav.
bool ReadWavHeader(std::istream& in, WavFormat& format);

struct WavSound {
  WavFormat format;
  std::vector<uint8_t> samples;  // as stored: little-endian, channels interleaved
};

// The whole file; false with the reason in `error` (not a wav, not 8/16-bit PCM, cut short).
bool LoadWav(const std::string& file, WavSound& out, std::string& error);

}  // namespace engine
