#pragma once
// A one-shot countdown on a scene object: once the scaled frame times summed since the start exceed
// the target, it calls its handler at the end of that frame and destroys itself. Time scale 0
// holds it; deactivating the object ends it for good (its routine stops, the handler never runs).
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/inline_function.h"
#include "engine/core/routine.h"
#include "game/core/timing.h"

namespace engine {
class SceneObject;
}

namespace game {

class GameTimer : public engine::Component, public Timing {
 public:
  using Handler = engine::InlineFunction<void()>;

  // A reference that notices when its timer is gone. The component's memory is reused once it is
  // destroyed, so whoever keeps a timer past the frame it may fire in keeps one of these.
  class Handle {
   public:
    Handle() = default;
    // The timer, or nullptr once it has fired, been removed or is being destroyed.
    GameTimer* get() const;
    explicit operator bool() const { return get() != nullptr; }

   private:
    friend class GameTimer;
    Handle(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
    uint32_t index_ = 0;
    uint32_t generation_ = 0;  // 0: no timer
  };

  GameTimer();
  ~GameTimer() override;

  // Adds a new timer to `obj` and starts it. On an inactive object nothing runs (the engine logs why).
  static GameTimer* AddTimer(engine::SceneObject* obj, float time, Handler handler);
  // Room made at load for `count` timers running at once: blocks for their components and
  // countdown frames wait in the free lists for the timers of play. Nothing is started; a probe
  // timer that never runs is added to `holder` for it and destroyed at the end of the frame.
  static void Reserve(engine::SceneObject* holder, int count);

  void StartHandle(float time, Handler handler);
  void AddTime(float time) override;
  void Cancle() override;
  // Destroys this timer at once as far as the game can tell: its routine stops, the handler never runs.
  void RemoveTimer();

  Handle handle() const { return {slot_, generation_}; }

  float targetTime = 0;  // seconds
  float accumulate = 0;  // seconds counted so far; never reset

 private:
  engine::Routine UpdateTime();

  engine::WaitForEndOfFrame wait;
  Handler _handler;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace game
