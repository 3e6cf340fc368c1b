/*
 * Hands file texts from the calling thread to one worker through a fixed array of slots, all
 * guarded by mutex_. Put fills a slot and signals work_; Run copies the slot out, calls the writer
 * with the mutex released, then signals done_. Put, Forget and Flush sleep on done_ until the
 * slots they care about change. A slot is free when neither queued nor writing is set.
 */
#include "engine/core/write_behind.h"

#include <algorithm>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <pthread.h>
#include <sched.h>
#endif

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

WriteBehind::WriteBehind() {
  if (kThreads) worker_ = std::thread([this] { Run(); });
}

WriteBehind::~WriteBehind() {
  if (!worker_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  work_.notify_all();
  worker_.join();  // after the last queued text is written
}

// The caller must hold mutex_. A finished slot keeps its old path bytes, so the flags are tested
// first; otherwise a stale slot could match.
WriteBehind::Slot* WriteBehind::Find(std::string_view path) {
  for (Slot& s : slots_)
    if ((s.queued || s.writing) && s.Path() == path) return &s;
  return nullptr;
}

WriteBehind::Slot* WriteBehind::NextToWrite() {
  Slot* next = nullptr;
  for (Slot& s : slots_)
    if (s.queued && !s.writing && (!next || s.order < next->order)) next = &s;
  return next;
}

bool WriteBehind::Idle() const {
  return std::none_of(std::begin(slots_), std::end(slots_), [](const Slot& s) { return s.queued || s.writing; });
}

bool WriteBehind::Put(std::string_view path, std::string_view text, Writer writer, void* context) {
  if (!worker_.joinable() || path.size() > kPathBytes || text.size() > kTextBytes) {
    // Without this, an older queued text could land later, on top of what the caller writes
    // itself.
    Forget(path);
    return false;
  }
  std::unique_lock lock(mutex_);
  Slot* slot = Find(path);
  if (!slot) {
    auto isFree = [&] {
      slot = std::find_if(std::begin(slots_), std::end(slots_), [](const Slot& s) { return !s.queued && !s.writing; });
      return slot != std::end(slots_);
    };
    // The predicate also sets slot, and wait tests it before sleeping, so slot points to a free
    // entry on return.
    done_.wait(lock, isFree);  // sixteen files in flight at once: the disk sets the pace
    std::copy(path.begin(), path.end(), slot->path);
    slot->pathSize = path.size();
  }
  std::copy(text.begin(), text.end(), slot->text);
  slot->textSize = text.size();
  slot->writer = writer;
  slot->context = context;
  // A repeated put moves the file to the back: A=1, B=2, then A again=3 writes B before A, unless
  // A was already taken.
  slot->order = ++puts_;
  slot->queued = true;
  lock.unlock();
  work_.notify_one();
  return true;
}

bool WriteBehind::PendingText(std::string_view path, char (&out)[kTextBytes], size_t& size) const {
  std::lock_guard lock(mutex_);
  const Slot* slot = Find(path);
  if (!slot) return false;
  std::copy(slot->text, slot->text + slot->textSize, out);
  size = slot->textSize;
  return true;
}

void WriteBehind::Forget(std::string_view path) {
  std::unique_lock lock(mutex_);
  Slot* slot = Find(path);
  if (!slot) return;
  // Cleared before waiting, so the worker cannot pick the slot up again once the current write
  // ends.
  slot->queued = false;
  done_.wait(lock, [slot] { return !slot->writing; });
}

void WriteBehind::Flush() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return Idle(); });
}

namespace {

// The frame comes first: the writer runs when the frame thread leaves the core to it (between
// frames), and waking it to write does not take the core from the frame that put the text.
void YieldToTheFrame() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  sched_param param{};
  pthread_setschedparam(pthread_self(), SCHED_IDLE, &param);
#endif
}

}  // namespace

void WriteBehind::Run() {
  YieldToTheFrame();
  char path[kPathBytes];
  char text[kTextBytes];
  std::unique_lock lock(mutex_);
  for (;;) {
    Slot* slot = nullptr;
    // NextToWrite is asked before stopping_, so a stop request still drains the queue.
    work_.wait(lock, [&] { return (slot = NextToWrite()) != nullptr || stopping_; });
    if (!slot) return;  // stopping, and everything is written
    const size_t pathSize = slot->pathSize, textSize = slot->textSize;
    const Writer writer = slot->writer;
    void* const context = slot->context;
    std::copy(slot->path, slot->path + pathSize, path);
    std::copy(slot->text, slot->text + textSize, text);
    // Cleared before the write, not after: a Put during the write sets it again, and that newer
    // text gets its own turn.
    slot->queued = false;
    slot->writing = true;
    lock.unlock();
    writer({path, pathSize}, {text, textSize}, context);
    lock.lock();
    slot->writing = false;
    done_.notify_all();
  }
}

}  // namespace engine
