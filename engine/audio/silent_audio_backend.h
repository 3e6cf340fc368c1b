#pragma once
// The null backend (headless runs and tests): accepts everything, plays nothing, hands out distinct
// voice ids.
#include "engine/audio/audio_backend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
 public:
  Voice Play(const AudioClip& clip, float volume, bool loop) override { return ++lastVoice_; }
  void Stop(Voice voice) override {}
  void Pause(Voice voice) override {}
  void Resume(Voice voice) override {}
  void SetVolume(Voice voice, float volume) override {}
  Voice PlayOneShot(const AudioClip& clip, float volume) override { return 0; }

 private:
  Voice lastVoice_ = 0;
};

}  // namespace engine
