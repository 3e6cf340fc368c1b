#pragma once
// Holds the running routines of one scene and resumes those that are due.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

class Component;

class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();

  RoutineHandle Start(Component* owner, Routine routine, std::string_view name);
  void Stop(RoutineHandle handle);
  void StopNamed(Component* owner, std::string_view name);
  void StopAll(Component* owner);
  bool IsRunning(RoutineHandle handle) const;
  int count() const { return live_; }

  // After Update: time, next-frame and condition waits that are due.
  void ResumeDue();
  // After rendering: end-of-frame waits made before this pass began.
  void ResumeEndOfFrame();

 private:
  struct Record {
    Routine::Handle handle;
    Component* owner = nullptr;
    std::string_view name;
    uint32_t generation = 0;
    bool alive = false;
    bool running = false;
    bool stopRequested = false;
  };
  void Step(uint32_t index);
  void Finish(uint32_t index);
  bool Due(const Record& r, uint64_t sequenceLimit) const;

  std::vector<Record> records_;
  std::vector<uint32_t> free_;
  int live_ = 0;
};

}  // namespace engine
