#include "engine/audio/audio_backend.h"

#include "engine/audio/silent_audio_backend.h"

namespace engine {
namespace {

// Never destroyed at exit: clips held by the asset registry's static table release themselves
// through it during static destruction, in an order we do not control. The platform puts the silent
// backend back (Set(nullptr)) when it closes its device.
AudioBackend*& Current() {
  static AudioBackend* backend = new SilentAudioBackend;
  return backend;
}

}  // namespace

AudioBackend& AudioBackend::Get() { return *Current(); }

void AudioBackend::Set(std::unique_ptr<AudioBackend> backend) {
  AudioBackend* old = Current();
  Current() = backend ? backend.release() : new SilentAudioBackend;
  delete old;
}

}  // namespace engine
