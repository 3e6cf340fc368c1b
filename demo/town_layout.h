#pragma once
// The small town of the game scene as plain data: a grid of streets between blocks of buildings,
// parked cars along the kerbs, the walls round it, and where the player and the police start.
// Drawn from the shared random source, so a seed gives the same town.
#include <vector>

#include "engine/core/math.h"
#include "engine/nav/nav_mesh.h"

namespace demo {

struct PlacedCar {
  engine::Vec3 position;
  float yaw;  // degrees
};

struct TownLayout {
  static constexpr int kBlocks = 5;          // per side
  static constexpr float kBlockSize = 40;    // metres
  static constexpr float kStreetWidth = 16;  // metres
  static constexpr float kPitch = kBlockSize + kStreetWidth;
  static constexpr float kHalfSize = (kBlocks * kPitch + kStreetWidth) / 2;

  engine::NavBox ground;
  std::vector<engine::NavBox> buildings;
  std::vector<engine::NavBox> walls;
  std::vector<PlacedCar> parkedCars;
  std::vector<PlacedCar> policeStarts;
  PlacedCar playerStart;

  // Centre lines of the streets, the same along x and z.
  static float StreetLine(int k) { return -kHalfSize + kStreetWidth / 2 + float(k) * kPitch; }
  static constexpr int kStreetLines = kBlocks + 1;

  static TownLayout Make();
  // Everything that blocks the way, for the navigation mesh.
  std::vector<engine::NavBox> Obstacles() const;
};

}  // namespace demo
