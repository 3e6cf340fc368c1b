#pragma once
// Small files written behind the frame. Put hands the whole new text of a file to a worker
// thread, which writes it with the writer function given with it; the frame pays for a copy, not
// for the disk. Texts are written in the order of their puts, and a newer text of a
// file replaces one of it not yet taken, so the disk only ever holds texts that were put, each
// file's in the order they were put. PendingText gives a file's newest text until the writer has
// finished with it, so a reader sees its own writes at once.
//
// Flush waits until every text put has been written; the destructor flushes too, so a normal
// exit loses nothing. The data folder's writer is Application::DataWriter(), which is flushed
// when the engine shuts down and before the data folder changes. A crash loses at most the texts still queued.
// Without threads (the browser build) nothing is queued: Put says no and the caller writes itself.
//
// The worker only takes a core the frames leave idle: sharing one with the frame thread, it waits
// for the gap between frames instead of preempting a frame to write (which made the slow frames).
// A game that keeps every core busy writes late: at the latest when Put needs room, on Flush and
// at exit.
//
// Every call is made from one thread; only the writer function runs on the worker. Room is fixed:
// nothing here allocates after construction.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <thread>

namespace engine {

class WriteBehind {
 public:
  static constexpr size_t kFiles = 16;  // files queued at once; a Put waits for room past that
  static constexpr size_t kPathBytes = 1024;
  static constexpr size_t kTextBytes = 4096;
  // CONTEXT is handed back as it was given with the newest put of the file.
  using Writer = void (*)(std::string_view path, std::string_view text, void* context);

  WriteBehind();
  ~WriteBehind();
  WriteBehind(const WriteBehind&) = delete;
  WriteBehind& operator=(const WriteBehind&) = delete;

  // Queues TEXT as the new content of PATH, for WRITER to write. False when it cannot be queued
  // (too long, or no threads): PATH then has nothing queued or being written, so the caller may
  // write it itself.
  bool Put(std::string_view path, std::string_view text, Writer writer, void* context = nullptr);
  // Copies PATH's newest text not yet written into OUT; false when there is none.
  bool PendingText(std::string_view path, char (&out)[kTextBytes], size_t& size) const;
  // Drops PATH's text not yet taken and waits for one being written (before PATH is deleted).
  void Forget(std::string_view path);
  // Waits until everything put has been written.
  void Flush();

 private:
  struct Slot {
    char path[kPathBytes];
    char text[kTextBytes];
    size_t pathSize = 0;
    size_t textSize = 0;
    Writer writer = nullptr;
    void* context = nullptr;
    uint64_t order = 0;    // of its newest put
    bool queued = false;   // holds a text not yet taken
    bool writing = false;  // its text, or an older one, is being written
    std::string_view Path() const { return {path, pathSize}; }
  };

  Slot* Find(std::string_view path);
  const Slot* Find(std::string_view path) const { return const_cast<WriteBehind*>(this)->Find(path); }
  Slot* NextToWrite();
  bool Idle() const;
  void Run();

  Slot slots_[kFiles];
  uint64_t puts_ = 0;
  bool stopping_ = false;
  mutable std::mutex mutex_;
  std::condition_variable work_;  // a text was queued, or the worker is to stop
  std::condition_variable done_;  // a write finished
  std::thread worker_;
};

}  // namespace engine
