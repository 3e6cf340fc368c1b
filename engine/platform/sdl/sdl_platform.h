#pragma once
// The desktop: an SDL2 window (portrait, resizable, the view filling it whatever its shape, high-DPI aware,
// F11 for fullscreen) with a GL 3.3 core context, the event pump, the audio device and the
// gamepad. Frames follow vsync, with a frame limiter where vsync does not hold the rate.
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input_tape.h"
#include "engine/platform/platform.h"

namespace engine {

class Renderer;
class TextureAtlas;

struct SdlPlatformConfig {
  int width = 540;
  int height = 960;
  const char* title = "Siren Dash";
  const TextureAtlas* atlas = nullptr;  // pixels decoded; may be null
  std::vector<std::string> fonts;       // the glyph fallback chain, in order
  bool stats = false;                   // a line of frame statistics once a second
  bool hidden = false;                  // no visible window (benchmarks)
  std::string screenshotFile;           // F12 writes the frame on screen here (when set)
  // Seconds of game time per frame instead of the wall clock's, for checks that must play the same
  // however busy the machine is; 0 follows the clock.
  double fixedFrameSeconds = 0;
  // A replay shown in the window: each frame takes its recorded time, and the run ends with them.
  const std::vector<FrameTimeRun>* replayFrameTimes = nullptr;
  // Start of the process on the steady clock, in seconds, for the first-frame time.
  double processStart = 0;
  // Allocation counter for the stats line; null when the build does not count.
  unsigned long long (*allocations)() = nullptr;
};

class SdlPlatform : public Platform {
 public:
  // nullptr with one line in `error` when there is no display or no GL 3.3.
  static std::unique_ptr<SdlPlatform> Create(const SdlPlatformConfig& config, std::string& error);
  ~SdlPlatform() override;

  long Run(long frames) override;
  void Quit() override;
  bool SaveScreenshot(const char* file) override;

  // For benchmarks: the renderer, the view size, and showing what it drew.
  Renderer& renderer();
  int viewWidth() const;
  int viewHeight() const;
  void PresentFrame();

  // Milliseconds from process start to the first picture on screen; 0 before it.
  double firstFrameMs() const;

  struct State;

 private:
  SdlPlatform();
  std::unique_ptr<State> s_;
};

}  // namespace engine
