#pragma once
// The warning markers of chasers beyond the screen's edge, drawn on the HUD in front of its
// widgets. A marker is shown while the enemy spawner shows its enemy's "EnemyTip"; it sits where
// the line from the screen's middle to the enemy leaves this layer's rectangle (the play area
// below the HUD's top bars) inset by the marker's radius, so it is always whole and never under a
// bar; its arrow points at the enemy; and markers on one side fan out along it so that none
// hides another.
//
// Set `markers`: the pictures it places, one per shown marker (the HUD template makes them).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class Image;
}

namespace game {

class EdgeMarkers : public engine::Component {
 public:
  float radius = 28;  // canvas units
  float gap = 6;      // between fanned-out markers, canvas units
  std::vector<engine::Image*> markers;

  void LateUpdate() override;

  enum class Side { Left, Right, Bottom, Top };
  struct Placed {
    engine::Vec2 centre;  // canvas units
    Side side;
    float pointing = 0;  // degrees anticlockwise from up: towards its enemy
  };
  // Where the ray from FROM in DIRECTION leaves AREA, and through which side. FROM lies in AREA.
  static Placed Exit(engine::Vec2 from, engine::Vec2 direction, const engine::Rect& area);
  // Spreads the markers of each side along it, in place, at least 2 × radius + gap apart and
  // inside AREA, keeping their order along the side and moving each as little as it can.
  static void FanOut(std::vector<Placed>& placed, const engine::Rect& area, float spacing);

 private:
  std::vector<Placed> placed_;  // this frame's markers; reserved once
};

}  // namespace game
