/*
 * Plays music, one-shot effects and a police siren through separate audio sources, with clips
 * fetched through a cache. Init sets the track paths that Initialize preloads and PlayMusic picks
 * from, so it has to come first. The volume levels asked for are kept apart from the player's
 * scales, and a change of either recomputes what the sources play at. The siren is a coroutine
 * that wakes at intervals and looks whether an enemy is out.
 */
#include "game/flow/sound_manager.h"

#include <algorithm>
#include <optional>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/core/game_const.h"
#include "game/core/local_save.h"
#include "game/core/save_sound_and_music.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"

namespace game {

void SoundManager::Awake() {
  // A manager made on demand has no configured players; give it its own so it still plays.
  if (!Music) Music = gameObject()->AddComponent<engine::AudioSource>();
  if (!Sound) Sound = gameObject()->AddComponent<engine::AudioSource>();
}

void SoundManager::Init() { musicPath = {"Sound/BG/1", "Sound/BG/2", "Sound/BG/3", "Sound/BG/4"}; }

void SoundManager::Initialize() {
  Music->loop = true;
  audioDic = ResourceLoader{};
  LoadClips();
  if (Police) PlayPoliceSoundWithPath(kPolice);
}

void SoundManager::SetSoundLv(float volume) {
  soundLv_ = volume;
  // Clamped first, scaled second: a level of 1 with effects at half gives 0.5 * 0.5 = 0.25, so the
  // player's scale works over its whole range.
  Sound->volume = std::clamp(volume, 0.f, kMaxVolume) * effectsScale_;
  SetPoliceSoundLv(volume);  // the siren is a sound effect: it follows the sound toggle
}

void SoundManager::SetMusicLv(float volume) {
  musicLv_ = volume;
  Music->volume = std::clamp(volume, 0.f, kMaxVolume) * musicScale_;
}

void SoundManager::SetPoliceSoundLv(float volume) {
  if (Police) Police->volume = std::clamp(volume, 0.f, kMaxVolume) * effectsScale_;
}

void SoundManager::SetVolumeScales(float music, float effects) {
  musicScale_ = std::clamp(music, 0.f, 1.f);
  effectsScale_ = std::clamp(effects, 0.f, 1.f);
  // The stored levels are the unscaled ones, so setting them again applies the new scales without
  // compounding the old.
  SetSoundLv(soundLv_);
  SetMusicLv(musicLv_);
}

void SoundManager::PlaySoundWithPath(std::string_view path) {
  engine::AudioClip* clip = getAudioClip(path);
  if (Sound->isPlaying() && Sound->clip == clip) return;
  if (!clip) return;
  Sound->PlayOneShot(clip, 1);
}

void SoundManager::PlayPoliceSoundWithPath(std::string_view path) {
  // The old loop has to go first, or two of them would drive the same player.
  if (PoliceCortinue) StopCoroutine(PoliceCortinue);
  PoliceCortinue = {};
  isPolicePlay = false;
  if (Police) Police->Stop();
  // Tested after the stop, so calling with an empty path simply turns the siren off.
  if (!Police || path.empty() || !gameObject()->activeInHierarchy()) return;
  isPolicePlay = true;
  PoliceCortinue = StartCoroutine(PoliceLoop(path), "PoliceCortinue");
}

// Silences the players only. The siren routine lives on, and EnemyChasing decides when it may
// sound again.
void SoundManager::StopPlay() {
  Music->Stop();
  Sound->Stop();
  if (Police) Police->Stop();
}

void SoundManager::ContinuePlay() { Music->Play(); }

void SoundManager::PlayMusic() {
  int index = LevelManager::Instance()->Level == 1 ? 0 : engine::Random::Range(0, int(musicPath.size()));
  PlayMusicWithPath(musicPath[size_t(index)]);
}

void SoundManager::PlayMusicWithPath(std::string_view path) {
  engine::AudioClip* clip = getAudioClip(path);
  // A missing clip is assigned too, so a later ContinuePlay cannot bring back the previous track.
  Music->clip = clip;
  if (clip) Music->Play();
}

void SoundManager::LoadClips() {
  for (std::string_view path :
       {kGet, kGetLiquor, kSpeed, kBoom, kNoPassLevel, kPassLevel, kPolice, kClick, kBuy, kShoot, kCrash})
    getAudioClip(path);
  for (std::string_view path : musicPath) getAudioClip(path);
}

engine::AudioClip* SoundManager::getAudioClip(std::string_view path) {
  if (path.empty()) return nullptr;
  return audioDic.LoadResource<engine::AudioClip>(path);
}

engine::Routine SoundManager::InitSM() {
  std::optional<SaveSoundAndMusic> saved = LocalSave::Get<SaveSoundAndMusic>(GameConst::FileName_SoundManager);
  if (saved) {
    Sound->volume = saved->Sound ? 1.f : 0.f;
    Music->volume = saved->Sound ? 0.6f : 0.f;
  } else {
    Sound->volume = 1;
    Music->volume = 0.5f;
  }
  co_await engine::WaitForEndOfFrame{};
}

// One siren clip at a time, and only while play runs with an enemy out; checked every `delay`
// seconds of game time, so a pause holds it.
engine::Routine SoundManager::PoliceLoop(std::string_view path) {
  while (true) {
    co_await engine::WaitForSeconds(delay);
    if (!EnemyChasing()) continue;
    engine::AudioClip* clip = getAudioClip(path);
    if (!clip) continue;
    Police->clip = clip;
    Police->loop = false;
    Police->Play();
    // Covers the clip's length so it is not restarted over itself; with the default values a full
    // round takes 5 + 19.43 = 24.43 seconds.
    co_await engine::WaitForSeconds(wait);
  }
}

bool SoundManager::EnemyChasing() {
  GameManager* game = GameManager::Instance();
  if (!game || !game->CheckGameStart()) return false;
  return game->scene()->FindWithTag(GameConst::enemy_Tag) != nullptr;
}

}  // namespace game
