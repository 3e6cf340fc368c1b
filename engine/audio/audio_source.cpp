#include "engine/audio/audio_source.h"

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/core/time.h"

namespace engine {

void AudioSource::Play() {
  StopClip();
  if (!clip || !isActiveAndEnabled()) return;
  AudioBackend& backend = AudioBackend::Get();
  voice_ = backend.Play(*clip, volume, loop);
  sentVolume_ = volume;
  playingClip_ = clip;
  playing_ = loop || clip->length > 0;
  if (!playing_) voice_ = 0;  // the backend plays it out; nothing left for us to track
}

void AudioSource::Stop() {
  for (AudioBackend::Voice& shot : oneShotVoices_) {
    if (shot) AudioBackend::Get().Stop(shot);
    shot = 0;
  }
  StopClip();
}

void AudioSource::StopClip() {
  if (voice_) AudioBackend::Get().Stop(voice_);
  voice_ = 0;
  playingClip_ = nullptr;
  position_ = 0;
  playing_ = paused_ = false;
}

void AudioSource::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  AudioBackend::Get().Pause(voice_);
}

void AudioSource::UnPause() {
  if (!playing_ || !paused_) return;
  paused_ = false;
  AudioBackend::Get().Resume(voice_);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return;
  oneShotVoices_[nextOneShot_] = AudioBackend::Get().PlayOneShot(*oneShot, volume * volumeScale);
  nextOneShot_ = (nextOneShot_ + 1) % kOneShotVoices;
  ++oneShots_;
  lastOneShot_ = oneShot;
}

// Sound runs on the device's clock, not the game's: unscaled time, so pausing the game (time scale
// 0) does not hold a clip that is really still playing.
void AudioSource::Update() {
  if (!isPlaying()) return;
  if (volume != sentVolume_) {
    AudioBackend::Get().SetVolume(voice_, volume);
    sentVolume_ = volume;
  }
  position_ += Time::unscaledDeltaTime();
  float length = playingClip_->length;
  if (position_ + 1e-5f < length) return;  // summed frame steps fall a hair short
  if (loop && length > 0)
    position_ = std::fmod(position_, length);
  else if (!loop)
    Stop();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
