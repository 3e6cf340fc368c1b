#pragma once
// The settings toggles; saved in "SoundAndMusic.json".

namespace game {

struct SaveSoundAndMusic {
  bool Sound = false;  // sound and music on
  bool Shake = false;  // vibration on

  friend bool operator==(const SaveSoundAndMusic&, const SaveSoundAndMusic&) = default;
};

}  // namespace game
