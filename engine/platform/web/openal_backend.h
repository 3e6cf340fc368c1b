#pragma once
// Sound in the browser through emscripten's OpenAL (Web Audio underneath): each clip becomes an
// OpenAL buffer on its first play, kept until the clip goes; a fixed set of sources plays them, so
// one-shots overlap until every source is busy.
#include <memory>

#include "engine/audio/audio_backend.h"

namespace engine {

class OpenAlBackend : public AudioBackend {
 public:
  // Opens the default device; nullptr (and a warning logged) when the browser has no Web Audio.
  static std::unique_ptr<OpenAlBackend> Open();
  ~OpenAlBackend() override;

  Voice Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(Voice voice) override;
  void Pause(Voice voice) override;
  void Resume(Voice voice) override;
  void SetVolume(Voice voice, float volume) override;
  Voice PlayOneShot(const AudioClip& clip, float volume) override;
  void ReleaseClip(const AudioClip& clip) override;

  struct State;

 private:
  OpenAlBackend();
  std::unique_ptr<State> state_;
};

}  // namespace engine
