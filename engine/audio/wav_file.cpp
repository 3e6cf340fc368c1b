/*
 * Walks the chunks of a RIFF stream, collecting the format and stopping where the samples begin.
 * LoadWav depends on that position: it reads the sample bytes straight after ReadWavHeader, once
 * it has checked the format.
 */
#include "engine/audio/wav_file.h"

#include <cstring>
#include <fstream>

#include "engine/core/regular_file.h"

namespace engine {
namespace {

uint16_t U16(const char* p) {
  // Copied rather than cast, since p may point at an address not aligned for the integer.
  uint16_t v;
  std::memcpy(&v, p, 2);  // little-endian, as every machine we build for is
  return v;
}

uint32_t U32(const char* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

}  // namespace

bool ReadWavHeader(std::istream& in, WavFormat& format) {
  char riff[12];
  if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return false;
  bool haveFormat = false;
  // The limit ends the walk on a file that strings together many chunks without reaching "data".
  for (int guard = 0; guard < 64; ++guard) {
    char head[8];
    if (!in.read(head, 8)) return false;
    const uint32_t size = U32(head + 4);
    if (std::memcmp(head, "fmt ", 4) == 0 && size >= 16) {
      char fmt[16];
      if (!in.read(fmt, 16)) return false;
      if (U16(fmt) != 1) return false;  // not PCM
      format.channels = U16(fmt + 2);
      format.sampleRate = int(U32(fmt + 4));
      format.byteRate = U32(fmt + 8);
      format.bitsPerSample = U16(fmt + 14);
      haveFormat = true;
      // RIFF pads chunks to an even length, so an odd size skips one byte more. A size of 18 skips
      // the 2 bytes left after the 16 read.
      in.seekg(std::streamoff(size - 16 + (size & 1)), std::ios::cur);
    } else if (std::memcmp(head, "data", 4) == 0) {
      format.dataBytes = size;
      // False when "data" comes before "fmt ", as nothing would then describe the samples.
      return haveFormat;
    } else {
      in.seekg(std::streamoff(size + (size & 1)), std::ios::cur);
    }
  }
  return false;
}

bool LoadWav(const std::string& file, WavSound& out, std::string& error) {
  if (!IsRegularFile(file)) return error = "cannot open " + file + ": not a regular file", false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return error = "cannot open " + file, false;
  if (!ReadWavHeader(in, out.format)) return error = file + " is not a PCM wav file", false;
  const WavFormat& f = out.format;
  if ((f.bitsPerSample != 8 && f.bitsPerSample != 16) || f.channels < 1 || f.channels > 2 || f.sampleRate <= 0)
    return error = file + ": only 8- or 16-bit mono or stereo sound is played", false;
  out.samples.resize(f.dataBytes);
  if (!in.read(reinterpret_cast<char*>(out.samples.data()), std::streamsize(f.dataBytes)))
    return error = file + " is cut short", false;
  return true;
}

}  // namespace engine
