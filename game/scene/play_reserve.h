#pragma once
// Made last in the game scene: while the scene loads, it makes what play would otherwise make
// the first time it needs it, so that steady play, restarts included, takes nothing from the
// heap. It draws no random numbers and leaves nothing running.
#include "engine/core/component.h"

namespace game {

class PlayReserve : public engine::Component {
 public:
  // Timers alive at once at the most: one on each of the 80 pooled bullets, a hide countdown on
  // each of the 32 pooled enemies, the car's four faces and its ability countdowns, with room.
  static constexpr int kTimers = 128;

  void Awake() override;

 private:
  // Every emoji picture of every folder: faces are picked at random during play, so any of
  // them may be the first.
  static void LoadExpressions();
  static void ReserveAbilities();
  // Every record's text into the data folder's store, so no frame of play reads the disk.
  static void ReadSaves();
};

}  // namespace game
