#pragma once
// Sound through SDL_mixer: each clip is decoded on its first play and kept until the clip goes.
// Every sound, looping music included, plays on a mixer channel; one-shots overlap on free ones.
#include <memory>

#include "engine/audio/audio_backend.h"

namespace engine {

class SdlMixerBackend : public AudioBackend {
 public:
  // Opens the audio device; nullptr (and a warning logged) when there is none.
  static std::unique_ptr<SdlMixerBackend> Open();
  ~SdlMixerBackend() override;

  Voice Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(Voice voice) override;
  void Pause(Voice voice) override;
  void Resume(Voice voice) override;
  void SetVolume(Voice voice, float volume) override;
  Voice PlayOneShot(const AudioClip& clip, float volume) override;
  void ReleaseClip(const AudioClip& clip) override;
  // Mixer channels sounding now, for tests.
  int playingCount() const;

  struct State;

 private:
  SdlMixerBackend();
  std::unique_ptr<State> state_;
};

}  // namespace engine
