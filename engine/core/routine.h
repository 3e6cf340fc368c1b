#pragma once
// Routines: step-wise tasks written as C++20 coroutines and resumed by the engine once per frame.
//
//   Routine Blink() { while (true) { Toggle(); co_await WaitForSeconds(0.2f); } }
//   StartCoroutine(Blink(), "Blink");
//
// A routine belongs to the component that started it. Its first step runs inside StartCoroutine;
// it then waits for one of: WaitForSeconds (scaled game time, frozen at time scale 0), NextFrame
// (after the next frame's Update), WaitForEndOfFrame (after rendering), WaitUntil(predicate)
// (checked once per frame). Frames come from BlockPool, so starting routines in play allocates nothing.
#include "engine/core/coroutine.h"
#include <cstdint>
#include <exception>
#include <string_view>

#include "engine/core/block_pool.h"
#include "engine/core/inline_function.h"

namespace engine {

enum class WaitKind : uint8_t { None, Seconds, NextFrame, EndOfFrame, Until };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double until = 0;   // game time, for Seconds
  int64_t frame = 0;  // frame of the yield
  uint64_t sequence = 0;
  InlineFunction<bool()> predicate;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) { BlockPool::Free(p, size); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = o.handle_;
      o.handle_ = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  Handle handle_;
};

// Stamps the wait into the promise; the scheduler decides when it is due.
void MarkYield(RoutineWait& wait, WaitKind kind);
double RoutineClock();

struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    MarkYield(h.promise().wait, WaitKind::Seconds);
    h.promise().wait.until = RoutineClock() + double(seconds);
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { MarkYield(h.promise().wait, WaitKind::NextFrame); }
  void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { MarkYield(h.promise().wait, WaitKind::EndOfFrame); }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  InlineFunction<bool()> predicate;
  template <class F>
  explicit WaitUntil(F f) : predicate(std::move(f)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    MarkYield(h.promise().wait, WaitKind::Until);
    h.promise().wait.predicate = std::move(predicate);
  }
  void await_resume() const noexcept {}
};

// Names a started routine; checks the generation so a recycled slot is never mistaken for it.
struct RoutineHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: no routine
  explicit operator bool() const { return generation != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
