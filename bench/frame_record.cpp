/*
 * Keeps the time of each frame of a run and reports percentiles, slow frames, allocations and file
 * opens as benchmark counters. Marks taken by Now before a frame go to Add after it, which counts
 * what changed in between. Report sorts the frames in place, so tags no longer match them
 * afterwards and it has to be the last call on a record.
 */
#include "bench/frame_record.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/regular_file.h"
#include "tools/alloc_counter/alloc_counter.h"

namespace bench {
namespace {

double Microseconds(FrameRecord::Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// The frame time below which `fraction` of the frames fall (nearest rank).
double Percentile(const std::vector<FrameRecord::Clock::duration>& sorted, double fraction) {
  // For 200 frames and 0.999 the rank is ceil(199.8) = 200, so index 199, the slowest frame. The
  // list must not be empty, which Report checks first.
  size_t rank = size_t(std::ceil(fraction * double(sorted.size())));
  return Microseconds(sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1]);
}

}  // namespace

FrameRecord::FrameRecord(size_t frames) : last_(Clock::now()) {
  // Reserved ahead, because growing the vectors inside Add would cost time that is charged to the
  // next frame.
  frames_.reserve(frames);
  tags_.reserve(frames);
}

FrameRecord::Marks FrameRecord::Now() { return {tools::AllocationCount(), engine::RegularFileOpenCount()}; }

void FrameRecord::Add(const Marks& before) {
  // The clock is read before the counters. A frame lasts from the previous Add's reading to this
  // one, so Add's own bookkeeping falls into the next frame.
  const Clock::time_point now = Clock::now();
  const Marks after = Now();
  frames_.push_back(now - last_);
  // One tag per frame, at the same index as its time; ReportTags relies on that.
  tags_.push_back(0);
  last_ = now;
  if (after.allocs != before.allocs) ++allocatingFrames_;
  if (after.reads != before.reads) ++readingFrames_;
  allocs_ += after.allocs - before.allocs;
  reads_ += after.reads - before.reads;
}

void FrameRecord::ReportTags(benchmark::State& state, std::span<const char* const> tagNames) const {
  const auto slow = std::chrono::microseconds(25);
  uint64_t slowFrames = 0;
  for (Clock::duration d : frames_) slowFrames += d > slow;
  for (size_t bit = 0; bit < tagNames.size(); ++bit) {
    uint64_t tagged = 0, taggedSlow = 0;
    Clock::duration taggedTime{0};
    for (size_t i = 0; i < frames_.size(); ++i) {
      // Bit N belongs to tagNames[N]: a tag of 5 counts under names 0 and 2, so shares can add up
      // to more than 1.
      if (!(tags_[i] >> bit & 1)) continue;
      ++tagged;
      taggedSlow += frames_[i] > slow;
      taggedTime += frames_[i];
    }
    const std::string name = tagNames[bit];
    // With 1000 frames, 20 of them slow, and 50 tagged, 10 of those slow: share is 0.05, over_25us
    // 0.2 and of_slow 0.5.
    state.counters[name + "_share"] = double(tagged) / double(frames_.size());
    state.counters[name + "_mean_us"] = tagged ? Microseconds(taggedTime) / double(tagged) : 0;
    state.counters[name + "_over_25us"] = tagged ? double(taggedSlow) / double(tagged) : 0;
    state.counters[name + "_of_slow"] = slowFrames ? double(taggedSlow) / double(slowFrames) : 0;
  }
}

void FrameRecord::Report(benchmark::State& state, std::span<const char* const> tagNames) {
  if (frames_.empty()) return;
  ReportTags(state, tagNames);  // before the sort loses which frame was which
  const double n = double(frames_.size());
  Clock::duration total{0};
  for (Clock::duration d : frames_) total += d;
  std::sort(frames_.begin(), frames_.end());
  state.counters["mean_us"] = Microseconds(total) / n;
  state.counters["p50_us"] = Percentile(frames_, 0.50);
  state.counters["p99_us"] = Percentile(frames_, 0.99);
  state.counters["p999_us"] = Percentile(frames_, 0.999);
  state.counters["worst_us"] = Microseconds(frames_.back());
  // upper_bound skips frames of exactly 25 us, matching the strict comparison in ReportTags.
  state.counters["over_25us"] =
      double(frames_.end() - std::upper_bound(frames_.begin(), frames_.end(), std::chrono::microseconds(25))) / n;
  state.counters["allocs"] = double(allocs_);
  state.counters["allocating_frames"] = double(allocatingFrames_);
  state.counters["file_reads"] = double(reads_);
  state.counters["reading_frames"] = double(readingFrames_);
  state.counters["frames"] = n;
}

namespace {

// A "NAME: N kB" line of /proc/self/status, in MB.
double StatusMb(const char* format) {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return 0;
  char line[256];
  long kb = 0;
  // sscanf returns 1 only on the line whose label matches the format; if none does, kb stays 0.
  while (std::fgets(line, sizeof line, status))
    if (std::sscanf(line, format, &kb) == 1) break;
  std::fclose(status);
  return double(kb) / 1024.0;
}

}  // namespace

double PeakMemoryMb() { return StatusMb("VmHWM: %ld kB"); }
double ResidentMemoryMb() { return StatusMb("VmRSS: %ld kB"); }

void ResetPeakMemory() {
  // "5" resets the peak resident size to the current one.
  if (FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", refs);
    std::fclose(refs);
  }
}

}  // namespace bench
