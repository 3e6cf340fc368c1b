#pragma once
// What the last drawn frame cost.
namespace engine {

struct RenderStats {
  int drawCalls = 0;
  int sprites = 0;  // quads queued, text glyphs and particles included
  int dropped = 0;  // quads that did not fit the batch
};

}  // namespace engine
