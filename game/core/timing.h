#pragma once
// What the owner of a running countdown may do with it: lengthen it or end it early.

namespace game {

class Timing {
 public:
  virtual ~Timing() = default;
  // Adds `time` seconds to the target time.
  virtual void AddTime(float time) = 0;
  // Ends the countdown at its next check (its handler still runs).
  virtual void Cancle() = 0;
};

}  // namespace game
