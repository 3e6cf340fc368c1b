#pragma once
// What runs the engine's frames: the headless backend (tests, the bot, --headless) or a window
// (engine/platform/sdl). The game never sees which one it has.
namespace engine {

class Platform {
 public:
  virtual ~Platform() = default;
  // Runs frames until the player quits or `frames` have run (forever when negative).
  // Returns the frames run.
  virtual long Run(long frames) = 0;
  // Ends Run after the current frame.
  virtual void Quit() = 0;
  // Writes the last drawn frame as a PNG; false (with the reason logged) when nothing was drawn.
  virtual bool SaveScreenshot(const char* file) = 0;
};

}  // namespace engine
