#include "engine/audio/audio_clip.h"

#include <fstream>

#include "engine/audio/audio_backend.h"
#include "engine/audio/wav_file.h"
#include "engine/core/regular_file.h"

namespace engine {

AudioClip::~AudioClip() { AudioBackend::Get().ReleaseClip(*this); }

float WavLength(const std::string& file) {
  if (!IsRegularFile(file)) return 0;
  std::ifstream in(file, std::ios::binary);
  WavFormat format;
  if (!ReadWavHeader(in, format) || format.byteRate == 0) return 0;
  return float(format.dataBytes) / float(format.byteRate);
}

void RegisterAudioLoaders(const std::string& subfolder) {
  auto load = [](const std::string& file) -> std::unique_ptr<Asset> {
    auto clip = std::make_unique<AudioClip>();
    clip->file = file;
    // Sources count a clip as playing for its length; the mixer decodes it only when it first plays.
    if (file.size() > 4 && file.compare(file.size() - 4, 4, ".wav") == 0) clip->length = WavLength(file);
    return clip;
  };
  Assets::RegisterLoader(".wav", load, subfolder);
  Assets::RegisterLoader(".ogg", load, subfolder);
}

}  // namespace engine
