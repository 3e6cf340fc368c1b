#pragma once
// The browser: the page's canvas as the window (the view filling the page whatever its shape, the
// page's safe-area insets as the screen's, device-pixel-ratio aware, fullscreen on F or F11), a
// WebGL 2 context for the shared renderer, vibration through navigator.vibrate where there is one,
// touch, mouse and keyboard through emscripten's HTML5 events, OpenAL sound (Web Audio, resumed on
// the first touch, click or key), the browser's frame loop, and a pause when the page is hidden.
// The data folder is copied to IndexedDB after every save.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/platform.h"

namespace engine {

class TextureAtlas;

struct WebPlatformConfig {
  const char* canvas = "#canvas";
  const TextureAtlas* atlas = nullptr;  // pixels decoded; may be null
  std::vector<std::string> fonts;       // the glyph fallback chain, in order
  // Fetched from the page's folder and added to the chain only when a Chinese or Japanese text is
  // shown: too big for the first download.
  std::string lazyFont;
  std::string lazyFontUrl;
};

class WebPlatform : public Platform {
 public:
  // nullptr with one line in `error` when the browser gives no WebGL 2 context.
  static std::unique_ptr<WebPlatform> Create(const WebPlatformConfig& config, std::string& error);
  ~WebPlatform() override;

  // Hands the frames to the browser (one per animation frame) and does not return: the page
  // keeps running after main. With `frames` set, the loop stops after that many.
  long Run(long frames) override;
  void Quit() override;
  bool SaveScreenshot(const char* file) override;

  struct State;

 private:
  WebPlatform();
  std::unique_ptr<State> s_;
};

}  // namespace engine
