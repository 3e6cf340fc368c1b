#pragma once
// Every frame of a long benchmark run timed as it comes, with the heap allocations and the file
// reads that fall inside it; the figures go on the benchmark's counters.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

namespace bench {

class FrameRecord {
 public:
  using Clock = std::chrono::steady_clock;

  explicit FrameRecord(size_t frames);

  // Times one frame (whatever FRAME does) from the end of the last one.
  template <typename Frame>
  void Time(Frame&& frame) {
    const Marks before = Now();
    frame();
    Add(before);
  }

  // Marks the frame timed last with what was going on in it, one bit per kind of frame.
  void Tag(uint32_t bits) { tags_.back() |= bits; }

  // mean/p50/p99/p999/worst in microseconds, the share over 25 us, `allocs` (the total),
  // `allocating_frames`, `file_reads` (files opened or checked for reading) and `frames`. For each
  // of `tagNames` (bit i for name i): the share of frames with the tag, their mean, the share of
  // those over 25 us, and the share of all frames over 25 us that carry it — which kinds of frame the slow
  // ones are.
  void Report(benchmark::State& state, std::span<const char* const> tagNames = {});

  uint64_t allocations() const { return allocs_; }
  uint64_t fileReads() const { return reads_; }

 private:
  struct Marks {
    uint64_t allocs, reads;
  };
  static Marks Now();
  void Add(const Marks& before);

  void ReportTags(benchmark::State& state, std::span<const char* const> tagNames) const;

  std::vector<Clock::duration> frames_;
  std::vector<uint32_t> tags_;  // one per frame
  Clock::time_point last_;
  uint64_t allocs_ = 0, allocatingFrames_ = 0, reads_ = 0, readingFrames_ = 0;
};

// The process's peak resident memory in MB since the last ResetPeakMemory (or its start, where
// the kernel cannot reset it).
double PeakMemoryMb();
void ResetPeakMemory();
// Resident now, in MB: what earlier benchmarks of the same process left is part of every peak.
double ResidentMemoryMb();

}  // namespace bench
