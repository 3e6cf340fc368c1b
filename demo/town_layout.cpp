/*
 * Builds the town as boxes and start positions from the shared random source. Make sets the
 * player's start before it places cars, because ParkedCar reads it to keep the first stretch of
 * road free. The order of the random draws decides what a seed gives, so adding or moving a draw
 * changes the town. Obstacles then flattens buildings, walls and cars into one list, leaving out
 * the ground.
 */
#include "demo/town_layout.h"

#include <cmath>

#include "engine/core/random.h"

namespace demo {

using engine::NavBox;
using engine::Random;
using engine::Vec3;

namespace {

constexpr float kParkedCarSize[3] = {2.0f, 1.5f, 4.4f};
constexpr int kParkedCars = 14;

// A block split into one or two buildings of random heights, standing on the ground.
void AddBlock(TownLayout& town, float x0, float z0) {
  const float s = TownLayout::kBlockSize;
  const float inset = 2;  // pavement
  auto add = [&](float x, float width, float height) {
    town.buildings.push_back({{x, height / 2, z0 + s / 2}, {width, height, s - 2 * inset}});
  };
  if (Random::Range(0, 2) == 0) {
    add(x0 + s / 2, s - 2 * inset, Random::Range(8.f, 30.f));
    return;
  }
  // Three insets, one at each side and one between, leave (40 - 6) / 2 = 17 metres per building;
  // the centres fall 10.5 and 29.5 metres from x0.
  const float half = (s - 3 * inset) / 2;
  for (int i = 0; i < 2; ++i) add(x0 + inset + half / 2 + float(i) * (half + inset), half, Random::Range(6.f, 24.f));
}

// A parked car at the kerb of a random street segment, clear of the crossings and of the
// player's first stretch of road.
PlacedCar ParkedCar(const TownLayout& town) {
  while (true) {
    const bool alongZ = Random::Range(0, 2) == 0;
    const int line = Random::Range(0, TownLayout::kStreetLines);
    const int segment = Random::Range(0, TownLayout::kBlocks);
    const float kerb = Random::Range(0, 2) == 0 ? -5.f : 5.f;
    // Segment 0 begins at -140 + 8 = -132, so with the 4 metre margins the car's centre lies
    // between -128 and -96.
    const float along = TownLayout::StreetLine(segment) + TownLayout::kStreetWidth / 2 +
                        Random::Range(4.f, TownLayout::kBlockSize - 4.f);
    const float across = TownLayout::StreetLine(line) + kerb;
    PlacedCar car{alongZ ? Vec3(across, 0, along) : Vec3(along, 0, across), alongZ ? 0.f : 90.f};
    const Vec3 start = town.playerStart.position;
    // Covers both kerbs of the player's street, since they lie 5 metres from its centre line and
    // the next street is 56 away.
    const bool onFirstStretch = alongZ && std::abs(across - start.x) < 8 && car.position.z > start.z - 10 &&
                                car.position.z < start.z + 2 * TownLayout::kPitch;
    if (!onFirstStretch) return car;
  }
}

}  // namespace

TownLayout TownLayout::Make() {
  TownLayout town;
  const float extent = 2 * kHalfSize + 20;
  town.ground = {{0, -0.5f, 0}, {extent, 1, extent}};
  for (int i = 0; i < kBlocks; ++i)
    for (int j = 0; j < kBlocks; ++j)
      AddBlock(town, StreetLine(i) + kStreetWidth / 2, StreetLine(j) + kStreetWidth / 2);
  // The walls are 2 metres thick, so their inner faces stand at kHalfSize, the outer edge of the
  // last street; the extra 4 metres of length close the corners.
  const float wallAt = kHalfSize + 1, wallLong = 2 * kHalfSize + 4;
  town.walls = {{{0, 2, wallAt}, {wallLong, 4, 2}},
                {{0, 2, -wallAt}, {wallLong, 4, 2}},
                {{wallAt, 2, 0}, {2, 4, wallLong}},
                {{-wallAt, 2, 0}, {2, 4, wallLong}}};
  town.playerStart = {{StreetLine(2), 0, StreetLine(1)}, 0};
  town.policeStarts = {{{StreetLine(2), 0, StreetLine(0)}, 0}, {{StreetLine(5), 0, StreetLine(4)}, 270}};
  for (int i = 0; i < kParkedCars; ++i) town.parkedCars.push_back(ParkedCar(town));
  return town;
}

std::vector<NavBox> TownLayout::Obstacles() const {
  std::vector<NavBox> all = buildings;
  all.insert(all.end(), walls.begin(), walls.end());
  for (const PlacedCar& c : parkedCars) {
    // ParkedCar gives a yaw of exactly 0 or 90, so the comparison holds; any other angle would be
    // boxed as if the car lay along x.
    const bool alongZ = c.yaw == 0;
    const Vec3 size = alongZ ? Vec3(kParkedCarSize[0], kParkedCarSize[1], kParkedCarSize[2])
                             : Vec3(kParkedCarSize[2], kParkedCarSize[1], kParkedCarSize[0]);
    all.push_back({c.position + Vec3(0, size.y / 2, 0), size});
  }
  return all;
}

}  // namespace demo
