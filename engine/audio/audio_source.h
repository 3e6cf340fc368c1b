#pragma once
// Plays clips on a scene object. Play starts `clip` from its beginning; it counts as playing until
// Stop, or, unless looping, until the clip's length of unscaled time has passed (a clip of unknown
// length, 0, ends at once). Pause holds it (not playing) and UnPause goes on. One-shots overlap and
// change neither `clip` nor isPlaying; Stop cuts them short too, Play does not. Sources on inactive objects or disabled sources play nothing;
// disabling stops.
#include <array>

#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
 public:
  AudioClip* clip = nullptr;
  bool loop = false;
  float volume = 1;  // 0..1; a change reaches a playing sound on the next Update

  bool isPlaying() const { return playing_ && !paused_; }
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(AudioClip* clip, float volumeScale = 1);

  // What this source has done, for tests and debugging.
  int oneShotCount() const { return oneShots_; }
  AudioClip* lastOneShot() const { return lastOneShot_; }
  float playPosition() const { return position_; }  // seconds into the playing clip

  void Update() override;
  void OnDisable() override;

 private:
  // The latest one-shots, so Stop can silence them; older ones have long ended.
  static constexpr size_t kOneShotVoices = 8;

  void StopClip();

  AudioBackend::Voice voice_ = 0;
  std::array<AudioBackend::Voice, kOneShotVoices> oneShotVoices_{};
  size_t nextOneShot_ = 0;
  AudioClip* playingClip_ = nullptr;
  float position_ = 0;
  float sentVolume_ = 1;
  int oneShots_ = 0;
  AudioClip* lastOneShot_ = nullptr;
  bool playing_ = false;
  bool paused_ = false;
};

}  // namespace engine
