#pragma once
// Music and sound effects through two audio players: `Music` loops the run's track, `Sound` plays
// effects as overlapping one-shots. Each clip is loaded once by asset path and kept. A third,
// optional player `Police` plays the police siren while enemies chase the car during play.
//
// The scene sets Music and Sound (and Police for the siren). Init and Initialize are called by the
// game controller.
#include <array>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/scene_singleton.h"
#include "game/core/resource_loader.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class SoundManager : public engine::Component,
                     public engine::SceneSingleton<SoundManager, engine::SingletonSlot::kMadeOnDemand> {
 public:
  // Effects the game plays.
  static constexpr std::string_view kGet = "Sound/GetGoods/get";
  static constexpr std::string_view kGetLiquor = "Sound/GetGoods/getLiq";
  static constexpr std::string_view kSpeed = "Sound/GetGoods/Speed";
  static constexpr std::string_view kBoom = "Sound/GetGoods/boom";
  static constexpr std::string_view kNoPassLevel = "Sound/NoPassLevel";
  static constexpr std::string_view kPassLevel = "Sound/PassLevel";
  static constexpr std::string_view kPolice = "Sound/Police";
  static constexpr std::string_view kClick = "Sound/UI/Click";   // any button pressed
  static constexpr std::string_view kBuy = "Sound/UI/Buy";       // a shop purchase
  static constexpr std::string_view kShoot = "Sound/Game/Shoot"; // each gun shot
  static constexpr std::string_view kCrash = "Sound/Game/Crash"; // the car hits an enemy
  // Volumes above this are too loud on phones.
  static constexpr float kMaxVolume = 0.5f;

  // Instance(): the registered manager, or a new one on a new object of the active scene.
  static constexpr const char* kObjectName = "SoundManager";  // the object Instance() makes

  engine::AudioSource* Music = nullptr;
  engine::AudioSource* Sound = nullptr;
  engine::AudioSource* Police = nullptr;        // optional: no siren without it
  ResourceLoader audioDic;                      // the clip cache
  engine::RoutineHandle PoliceCortinue;         // the siren routine
  float wait = 19.43f;                          // seconds: one siren clip
  float delay = 5;                              // seconds between siren checks
  bool isPolicePlay = false;                    // the siren routine runs
  std::array<std::string_view, 4> musicPath{};  // set by Init

  // Gives a manager made without configured players its own.
  void Awake() override;

  // The four music tracks.
  void Init();
  // Music loops; the clip cache emptied and filled with every clip the game plays (so the first
  // play of each in a run loads nothing); starts the siren routine when there is a Police player.
  void Initialize();
  // Both clamp to [0, kMaxVolume], then scale by the player's effects or music volume. The sound
  // volume also sets the siren's.
  void SetSoundLv(float volume);
  void SetMusicLv(float volume);
  // The player's volumes, 0..1 (full by default); they scale what the sound toggle sets.
  void SetVolumeScales(float music, float effects);
  void SetPoliceSoundLv(float volume);
  void PlaySoundWithPath(std::string_view path);
  // Stops the running siren routine, then (with a Police player and a path) starts a new one that
  // plays PATH whenever an enemy is out during play.
  void PlayPoliceSoundWithPath(std::string_view path);
  // Stops music, effects' player and siren.
  void StopPlay();
  // The music again, from the start of its track.
  void ContinuePlay();
  // Level 1: the first track; otherwise any of the four.
  void PlayMusic();
  void PlayMusicWithPath(std::string_view path);
  // Cached: a clip is loaded from the assets once; a missing one is looked up again next time.
  engine::AudioClip* getAudioClip(std::string_view path);
  // Applies the saved sound setting straight to the players (nothing starts it; the start screen's
  // toggle does this job).
  engine::Routine InitSM();

 private:
  engine::Routine PoliceLoop(std::string_view path);
  void LoadClips();
  static bool EnemyChasing();

  float soundLv_ = 1, musicLv_ = 0.5f;  // the levels last asked for, before the scales
  float musicScale_ = 1, effectsScale_ = 1;
};

}  // namespace game
