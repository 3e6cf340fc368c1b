#pragma once
// What actually makes sound. The engine starts with SilentAudioBackend; the desktop platform puts
// an SDL_mixer one in before play starts. Backends never throw and never fail loudly: a clip that
// cannot be played is simply not heard.
#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

class AudioBackend {
 public:
  using Voice = uint32_t;  // names one playing sound; 0 is none

  virtual ~AudioBackend() = default;

  // Starts `clip` from its beginning; volume 0..1.
  virtual Voice Play(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void Stop(Voice voice) = 0;
  virtual void Pause(Voice voice) = 0;
  virtual void Resume(Voice voice) = 0;
  virtual void SetVolume(Voice voice, float volume) = 0;
  // Overlaps whatever else plays; the voice lets its owner cut it short (0: not heard).
  virtual Voice PlayOneShot(const AudioClip& clip, float volume) = 0;
  // The clip is going away; drop anything decoded from it.
  virtual void ReleaseClip(const AudioClip& clip) {}

  static AudioBackend& Get();
  // Replaces the backend; nullptr puts the silent one back. Voices of the old backend are forgotten.
  static void Set(std::unique_ptr<AudioBackend> backend);
};

}  // namespace engine
