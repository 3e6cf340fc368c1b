#pragma once
// One ground tile of the 3 × 3 block under the player car. A getter and a setter each over the
// public fields: OldIndex / CurrentIndex / OldPosition over oldIndex / index /
// oldPosition; Position() reads the tile's world position and SetPosition moves the tile there and
// stores the point in `position`.
//
// The tile template sets SR (its sprite renderer, 7 × 7 units, drawn below the cars).
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

class BackGround : public engine::Component {
 public:
  engine::SpriteRenderer* SR = nullptr;
  int oldIndex = 0;             // grid index before the latest re-centring
  int index = 0;                // grid index now, 0..8 row by row from the top left
  engine::Vec3 oldPosition{0};  // world position before the latest re-centring
  engine::Vec3 position{0};     // the last point given to SetPosition

  int OldIndex() const { return oldIndex; }
  void SetOldIndex(int v) { oldIndex = v; }
  int CurrentIndex() const { return index; }
  void SetCurrentIndex(int v) { index = v; }
  engine::Vec3 OldPosition() const { return oldPosition; }
  void SetOldPosition(engine::Vec3 v) { oldPosition = v; }
  engine::Vec3 Position() const;
  // Always moves the tile, even to the point stored last, so the stored point never goes stale.
  void SetPosition(engine::Vec3 p);

  // Shows SP when the tile has a sprite renderer.
  void ChangeSprite(engine::Sprite* sp);
};

}  // namespace game
