#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <cstring>
#include <fstream>

#include "engine/audio/audio_backend.h"

namespace engine {

AudioClip::~AudioClip() { AudioBackend::Get().ReleaseClip(*this); }

float WavLength(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  char riff[12];
  if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return 0;
  uint32_t byteRate = 0;
  // Walk the chunks: "fmt " gives the bytes per second, "data" the size of the sound.
  for (int guard = 0; guard < 64; ++guard) {
    char head[8];
    if (!in.read(head, 8)) return 0;
    uint32_t size = 0;
    std::memcpy(&size, head + 4, 4);  // little-endian, as this machine is
    if (std::memcmp(head, "fmt ", 4) == 0 && size >= 16) {
      char fmt[16];
      if (!in.read(fmt, 16)) return 0;
      std::memcpy(&byteRate, fmt + 8, 4);
      in.seekg(std::streamoff(size - 16 + (size & 1)), std::ios::cur);
    } else if (std::memcmp(head, "data", 4) == 0) {
      return byteRate ? float(size) / float(byteRate) : 0.f;
    } else {
      in.seekg(std::streamoff(size + (size & 1)), std::ios::cur);
    }
  }
  return 0;
}

void RegisterAudioLoaders() {
  auto load = [](const std::string& file) -> std::unique_ptr<Asset> {
    auto clip = std::make_unique<AudioClip>();
    clip->file = file;
    // Sources count a clip as playing for its length; the mixer decodes it only when it first plays.
    if (file.size() > 4 && file.compare(file.size() - 4, 4, ".wav") == 0) clip->length = WavLength(file);
    return clip;
  };
  Assets::RegisterLoader(".wav", load);
  Assets::RegisterLoader(".ogg", load);
}

}  // namespace engine
