/*
 * Keeps coroutines in reusable slots and resumes each one when its wait is due. Start takes a slot
 * and runs the first step at once; later the two Resume passes scan the slots and hand those due
 * to Step, which passes a routine that ended, failed or was told to stop on to Finish. Every wait
 * is stamped by MarkYield with the frame and a number from one sequence shared by all schedulers,
 * so a pass can tell the waits made before it from those made during it.
 */
#include "engine/core/routine_scheduler.h"

#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {
uint64_t& Sequence() {
  static uint64_t sequence = 0;
  return sequence;
}
}  // namespace

void MarkYield(RoutineWait& wait, WaitKind kind) {
  wait.kind = kind;
  wait.frame = Time::frameCount();
  wait.sequence = ++Sequence();
  // Drops the last wait's predicate; WaitUntil must therefore store its own after this call.
  wait.predicate.Reset();
}

double RoutineClock() { return Time::timeAsDouble(); }

RoutineScheduler::RoutineScheduler() {
  // Enough for steady play; the vectors only grow past this when a scene runs very many routines.
  records_.reserve(512);
  free_.reserve(512);
}

// Owners are not touched here: a scene releases its components before its scheduler goes.
RoutineScheduler::~RoutineScheduler() {
  for (Record& r : records_)
    if (r.alive && r.handle) r.handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine, std::string_view name) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = uint32_t(records_.size());
    records_.push_back({});
  }
  Record& r = records_[index];
  r.handle = h;
  r.owner = owner;
  r.name = name;
  // Zero means no routine, so the count wraps from 4294967295 to 1.
  r.generation = r.generation + 1 == 0 ? 1 : r.generation + 1;
  r.alive = true;
  r.running = false;
  r.stopRequested = false;
  ++live_;
  if (owner) ++owner->routineCount_;
  // Made before the step, which may start other routines and move the records. The routine may
  // already be over when the handle is returned; IsRunning then says false.
  RoutineHandle handle{index, r.generation};
  Step(index);
  return handle;
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
  if (!h || h.index >= records_.size()) return false;
  const Record& r = records_[h.index];
  return r.alive && !r.stopRequested && r.generation == h.generation;
}

void RoutineScheduler::Stop(RoutineHandle h) {
  if (!IsRunning(h)) return;
  Record& r = records_[h.index];
  if (r.running)
    r.stopRequested = true;  // it is on the stack; finish once it yields
  else
    Finish(h.index);
}

void RoutineScheduler::StopNamed(Component* owner, std::string_view name) {
  // A null owner has no count to consult, so routines without an owner are searched for in every
  // slot.
  if (owner && owner->routineCount_ == 0) return;
  for (uint32_t i = 0; i < records_.size(); ++i) {
    Record& r = records_[i];
    if (r.alive && !r.stopRequested && r.owner == owner && r.name == name) Stop({i, r.generation});
  }
}

void RoutineScheduler::StopAll(Component* owner) {
  if (owner && owner->routineCount_ == 0) return;
  for (uint32_t i = 0; i < records_.size(); ++i) {
    Record& r = records_[i];
    if (r.alive && !r.stopRequested && r.owner == owner) Stop({i, r.generation});
  }
}

void RoutineScheduler::Step(uint32_t index) {
  {
    Record& r = records_[index];
    r.running = true;
    // An exception in the routine does not escape from here: the promise stores it, and it is
    // logged below so that the other routines carry on.
    r.handle.resume();
  }
  Record& r = records_[index];  // the vector may have grown during the step
  r.running = false;
  auto& promise = r.handle.promise();
  if (promise.error) {
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& e) {
      Debug::LogError("routine " + std::string(r.name) + " failed: " + e.what());
    } catch (...) {
      Debug::LogError("routine " + std::string(r.name) + " failed");
    }
    promise.error = nullptr;
    Finish(index);
    return;
  }
  if (r.handle.done() || r.stopRequested) Finish(index);
}

void RoutineScheduler::Finish(uint32_t index) {
  Record& r = records_[index];
  // Only a suspended coroutine may be destroyed, which is why Stop merely flags a running one. A
  // finished one is still suspended at its end, so its frame is freed here.
  r.handle.destroy();
  r.handle = {};
  r.alive = false;
  r.stopRequested = false;
  if (r.owner) --r.owner->routineCount_;
  r.owner = nullptr;
  --live_;
  free_.push_back(index);
}

bool RoutineScheduler::Due(const Record& r, uint64_t limit) const {
  const RoutineWait& w = r.handle.promise().wait;
  // A wait made in this frame is not due until a later one, even WaitForSeconds(0) or a condition
  // that already holds.
  if (w.sequence >= limit || w.frame >= Time::frameCount()) return false;
  switch (w.kind) {
    case WaitKind::NextFrame:
      return true;
    case WaitKind::Seconds:
      return Time::timeAsDouble() >= w.until;
    case WaitKind::Until:
      return !w.predicate || w.predicate();
    default:
      return false;
  }
}

void RoutineScheduler::ResumeDue() {
  if (live_ == 0) return;
  uint64_t limit = Sequence() + 1;
  // Slots added during the pass lie past n and are left for a later one.
  size_t n = records_.size();
  for (uint32_t i = 0; i < n; ++i) {
    Record& r = records_[i];
    if (r.alive && !r.running && !r.stopRequested && Due(r, limit)) Step(i);
  }
}

void RoutineScheduler::ResumeEndOfFrame() {
  if (live_ == 0) return;
  uint64_t limit = Sequence() + 1;
  size_t n = records_.size();
  for (uint32_t i = 0; i < n; ++i) {
    Record& r = records_[i];
    if (!r.alive || r.running || r.stopRequested) continue;
    const RoutineWait& w = r.handle.promise().wait;
    // The frame is not compared, so a wait made in this frame's Update ends after its rendering.
    // If the sequence stands at 41, the limit is 42: a routine started during the pass in a reused
    // slot stamps 42 or more and waits for the next pass.
    if (w.kind == WaitKind::EndOfFrame && w.sequence < limit) Step(i);
  }
}

}  // namespace engine
