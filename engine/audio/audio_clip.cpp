#include "engine/audio/audio_clip.h"

#include "engine/audio/audio_backend.h"

namespace engine {

AudioClip::~AudioClip() { AudioBackend::Get().ReleaseClip(*this); }

void RegisterAudioLoaders() {
  auto load = [](const std::string& file) -> std::unique_ptr<Asset> {
    auto clip = std::make_unique<AudioClip>();
    clip->file = file;
    return clip;
  };
  Assets::RegisterLoader(".wav", load);
  Assets::RegisterLoader(".ogg", load);
}

}  // namespace engine
