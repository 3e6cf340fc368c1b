#include "engine/platform/web/web_platform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/audio/audio_backend.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/i18n/localization.h"
#include "engine/input/input_tape.h"
#include "engine/input/keyboard_stick.h"
#include "engine/input/screen_resize.h"
#include "engine/input/virtual_joystick.h"
#include "engine/platform/platform_events.h"
#include "engine/platform/vibration.h"
#include "engine/platform/web/openal_backend.h"
#include "engine/platform/window_point.h"
#include "engine/render/renderer.h"
#include "engine/ui/menu_focus.h"
#include "engine/ui/pointer_input.h"

// clang-format off
// The save folder is an IndexedDB mount (the page mounts it before main). Copies run one at a
// time; a save made while one runs is copied by a second one after it. A failed copy is logged
// and play goes on: the files stay in memory for this visit.
EM_JS(void, siren_web_sync_saves, (), {
  if (!Module.sirenSyncSaves) {
    Module.sirenSyncSaves = function() {
      if (Module.sirenSyncing) {
        Module.sirenSyncAgain = true;
        return;
      }
      Module.sirenSyncing = true;
      FS.syncfs(false, function(err) {
        Module.sirenSyncing = false;
        if (err) {
          console.error("siren-dash: cannot copy the saves to IndexedDB: " + err);
          Module["_siren_web_sync_failed"]();
        } else {
          Module.sirenSavesSynced = (Module.sirenSavesSynced || 0) + 1;
        }
        if (Module.sirenSyncAgain) {
          Module.sirenSyncAgain = false;
          Module.sirenSyncSaves();
        }
      });
    };
  }
  Module.sirenSyncSaves();
});

// Browsers start Web Audio only from a player's gesture; OpenAL made its context suspended.
EM_JS(void, siren_web_resume_audio, (), {
  if (typeof AL !== "undefined" && AL.currentCtx && AL.currentCtx.audioCtx.state === "suspended")
    AL.currentCtx.audioCtx.resume();
});

EM_JS(double, siren_web_page_width, (), { return window.innerWidth; });
EM_JS(double, siren_web_page_height, (), { return window.innerHeight; });
// The page's safe-area insets in CSS pixels (0 left, 1 right, 2 top, 3 bottom): the shell's
// #safe-area box is padded by env(safe-area-inset-*), so its computed padding is the inset.
EM_JS(double, siren_web_safe_inset, (int side), {
  const box = document.getElementById("safe-area");
  if (!box) return 0;
  const style = getComputedStyle(box);
  const v = parseFloat([style.paddingLeft, style.paddingRight, style.paddingTop, style.paddingBottom][side]);
  return isFinite(v) && v > 0 ? v : 0;
});
// One short buzz where the browser can (phones; not iOS Safari, not desktops).
EM_JS(void, siren_web_vibrate, (int ms), {
  if (typeof navigator.vibrate === "function") navigator.vibrate(ms);
});

// For the page and its tests: when the first picture was on screen, in ms since the page opened.
// The page may wait for it to start work of its own (its offline copy).
EM_JS(void, siren_web_first_frame, (double ms), {
  Module.sirenFirstFrameMs = ms;
  if (typeof Module.sirenOnFirstFrame === "function") Module.sirenOnFirstFrame();
});
// Whether a finger holds the stick, for the page's own checks.
EM_JS(void, siren_web_stick_held, (int held), { Module.sirenStickHeld = held != 0; });
EM_JS(void, siren_web_frames, (double n), { Module.sirenFrames = n; });
// clang-format on

extern "C" {
EMSCRIPTEN_KEEPALIVE void siren_web_sync_failed() {
  engine::Debug::LogError("cannot copy the saves to the browser's storage; they last for this visit only");
}
}

namespace engine {
namespace {

// A phone's standard short buzz; the desktop's rumble lasts 400 ms on a pad held in two hands.
constexpr int kVibrateMs = 200;

struct QueuedPointer {
  int id;
  PointerPhase phase;
  float x, y;  // canvas CSS pixels from the top-left
};

bool IsCjk(const std::string& language) {
  return language == "ChineseSimplified" || language == "Chinese" || language == "Japanese";
}

void SyncSaves() { siren_web_sync_saves(); }

}  // namespace

struct WebPlatform::State {
  WebPlatformConfig config;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  std::unique_ptr<Renderer> renderer;
  bool audio = false;
  bool audioResumed = false;
  // Canvas backing-store pixels (the view fills them) and its CSS size.
  int drawW = 1, drawH = 1;
  double cssW = 1, cssH = 1;
  // Events arrive between frames; they are handed to the engine at the start of the next one,
  // where the desktop handles its own. Full means dropped: the router ends a gesture whose
  // release was lost at the next press.
  std::array<QueuedPointer, 256> pointers{};
  int pointerCount = 0;
  bool keys[4] = {};  // up, down, left, right
  bool keyDirection = false;
  long frames = 0;
  long frameLimit = -1;
  double last = 0;
  bool firstFrameDone = false;
  bool lazyFontAsked = false;

  void UpdateViewport() {
    EmscriptenFullscreenChangeEvent fs{};
    emscripten_get_fullscreen_status(&fs);
    const char* canvas = config.canvas;
    if (!fs.isFullscreen) {
      // The canvas fills the page; its pixels follow the device's, so text stays sharp.
      const double dpr = emscripten_get_device_pixel_ratio();
      const double w = std::max(siren_web_page_width(), 1.0), h = std::max(siren_web_page_height(), 1.0);
      emscripten_set_element_css_size(canvas, w, h);
      emscripten_set_canvas_element_size(canvas, int(std::lround(w * dpr)), int(std::lround(h * dpr)));
    }
    emscripten_get_canvas_element_size(canvas, &drawW, &drawH);
    emscripten_get_element_css_size(canvas, &cssW, &cssH);
    drawW = std::max(drawW, 1);
    drawH = std::max(drawH, 1);
    const Vec2 scale = PixelsPerPoint();
    ResizeScreen(drawW, drawH,
                 {float(siren_web_safe_inset(0)) * scale.x, float(siren_web_safe_inset(1)) * scale.x,
                  float(siren_web_safe_inset(2)) * scale.y, float(siren_web_safe_inset(3)) * scale.y});
  }

  Vec2 PixelsPerPoint() const {
    return {float(drawW / std::max(cssW, 1.0)), float(drawH / std::max(cssH, 1.0))};
  }

  // Canvas CSS pixels (y down) to view pixels (y up).
  Vec2 ToView(float x, float y) const { return WindowPointToScreen({x, y}, PixelsPerPoint(), drawH); }

  void Queue(int id, PointerPhase phase, float x, float y) {
    if (pointerCount < int(pointers.size())) pointers[size_t(pointerCount++)] = {id, phase, x, y};
  }

  void ReleaseKeys() { std::fill(std::begin(keys), std::end(keys), false); }

  void ResumeAudio() {
    if (audio && !audioResumed) {
      siren_web_resume_audio();
      audioResumed = true;
    }
  }

  VirtualJoystick* Stick() const {
    Scene* scene = Engine::Instance().activeScene();
    return scene ? scene->FindObjectOfType<VirtualJoystick>() : nullptr;
  }

  void Pump() {
    VirtualJoystick* stick = Stick();
    for (int i = 0; i < pointerCount; ++i) {
      const QueuedPointer& p = pointers[size_t(i)];
      SendPointer(p.phase, ToView(p.x, p.y), p.id);
    }
    pointerCount = 0;
    SteerFromKeys(stick);
    if (!lazyFontAsked && !config.lazyFont.empty() && IsCjk(Localization::currentLanguage())) FetchLazyFont();
  }

  // Arrows and WASD go through the same move event as the on-screen stick.
  void SteerFromKeys(VirtualJoystick* stick) {
    SteerWithKeys(stick, StickFromKeys(keys[0], keys[1], keys[2], keys[3]), keyDirection);
  }

  void FetchLazyFont() {
    lazyFontAsked = true;
    Debug::Log("fetching " + config.lazyFontUrl + " for the Chinese and Japanese texts");
    emscripten_async_wget2(
        config.lazyFontUrl.c_str(), config.lazyFont.c_str(), "GET", "", this,
        [](unsigned, void* arg, const char* file) {
          auto* s = static_cast<State*>(arg);
          std::string error;
          if (s->renderer->AddFont(file, error))
            Debug::Log(std::string("added ") + file + " to the fonts");
          else
            Debug::LogWarning(error);
        },
        [](unsigned, void* arg, int status) {
          auto* s = static_cast<State*>(arg);
          Debug::LogWarning("cannot fetch " + s->config.lazyFontUrl + " (HTTP " + std::to_string(status) +
                            "); Chinese and Japanese texts are not drawn");
        },
        nullptr);
  }

  void Frame() {
    const double now = emscripten_get_now() / 1000.0;
    // A page that was hidden gets its frames back with a long gap; game time clamps it.
    Engine::Instance().Frame(TapeFrameSeconds(std::max(now - last, 0.0)));
    last = now;
    renderer->Present(0, 0, drawW, drawH, drawW, drawH);
    ++frames;
    siren_web_frames(double(frames));
    VirtualJoystick* stick = Stick();
    siren_web_stick_held(stick && stick->pointerHeld());
    if (!firstFrameDone) {
      firstFrameDone = true;
      const double ms = emscripten_get_now();
      siren_web_first_frame(ms);
      Debug::Log("first frame on screen " + std::to_string(int(ms)) + " ms after the page opened");
    }
    if (frameLimit >= 0 && frames >= frameLimit) emscripten_cancel_main_loop();
  }

  void Listen();
};

namespace {

const char* const kWindow = EMSCRIPTEN_EVENT_TARGET_WINDOW;

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
  auto* s = static_cast<WebPlatform::State*>(data);
  const PointerPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? PointerPhase::Down
                             : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? PointerPhase::Move
                                                                  : PointerPhase::Up;
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // Finger ids from 1; 0 is the mouse.
    if (t.isChanged) s->Queue(int(t.identifier & 0xffff) + 1, phase, float(t.targetX), float(t.targetY));
  }
  if (phase == PointerPhase::Up) s->ResumeAudio();  // a lifted finger counts as a gesture
  return EM_TRUE;                                   // no scrolling, zooming or mouse events made up from the touch
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* data) {
  auto* s = static_cast<WebPlatform::State*>(data);
  const float x = float(e->targetX), y = float(e->targetY);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0) {
    s->ResumeAudio();
    s->Queue(0, PointerPhase::Down, x, y);
  } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && (e->buttons & 1)) {
    s->Queue(0, PointerPhase::Move, x, y);
  } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0) {
    s->Queue(0, PointerPhase::Up, x, y);
  } else {
    return EM_FALSE;
  }
  return EM_TRUE;
}

int KeyIndex(const char* code) {
  static const char* const kCodes[4][2] = {
      {"ArrowUp", "KeyW"}, {"ArrowDown", "KeyS"}, {"ArrowLeft", "KeyA"}, {"ArrowRight", "KeyD"}};
  for (int i = 0; i < 4; ++i)
    if (std::strcmp(code, kCodes[i][0]) == 0 || std::strcmp(code, kCodes[i][1]) == 0) return i;
  return -1;
}

EM_BOOL OnCanvasResized(int, const void*, void* data) {
  static_cast<WebPlatform::State*>(data)->UpdateViewport();
  return EM_FALSE;
}

void ToggleFullscreen(WebPlatform::State& s) {
  EmscriptenFullscreenChangeEvent fs{};
  emscripten_get_fullscreen_status(&fs);
  if (fs.isFullscreen) {
    emscripten_exit_fullscreen();
    return;
  }
  EmscriptenFullscreenStrategy strategy{};
  strategy.scaleMode = EMSCRIPTEN_FULLSCREEN_SCALE_STRETCH;
  strategy.canvasResolutionScaleMode = EMSCRIPTEN_FULLSCREEN_CANVAS_SCALE_HIDEF;
  strategy.filteringMode = EMSCRIPTEN_FULLSCREEN_FILTERING_DEFAULT;
  strategy.canvasResizedCallback = OnCanvasResized;
  strategy.canvasResizedCallbackUserData = &s;
  emscripten_request_fullscreen_strategy(s.config.canvas, EM_TRUE, &strategy);
}

// The keys that move through menus, as the desktop has them (Escape is handled with the pause).
std::optional<MenuKey> MenuKeyOf(const EmscriptenKeyboardEvent& e) {
  static constexpr struct {
    const char* code;
    MenuKey key;
  } kKeys[] = {{"ArrowUp", MenuKey::Up},       {"ArrowDown", MenuKey::Down}, {"ArrowLeft", MenuKey::Left},
               {"ArrowRight", MenuKey::Right}, {"Enter", MenuKey::Submit},   {"NumpadEnter", MenuKey::Submit}};
  if (std::strcmp(e.code, "Tab") == 0) return e.shiftKey ? MenuKey::Previous : MenuKey::Next;
  for (const auto& k : kKeys)
    if (std::strcmp(e.code, k.code) == 0) return k.key;
  return std::nullopt;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
  auto* s = static_cast<WebPlatform::State*>(data);
  const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
  if (down) s->ResumeAudio();
  const std::optional<MenuKey> menu = MenuKeyOf(*e);
  if (down && !e->repeat && menu) PressMenuKey(*menu);
  if (const int k = KeyIndex(e->code); k >= 0) {
    s->keys[k] = down;
    return EM_TRUE;
  }
  if (menu) return EM_TRUE;  // Tab stays on the game instead of leaving the page's canvas
  if (!down || e->repeat) return EM_FALSE;
  if (std::strcmp(e->code, "Escape") == 0) {
    if (!PressMenuKey(MenuKey::Cancel)) PlatformEvents::Send(PlatformEvent::PauseRequested);
    return EM_TRUE;
  }
  if (std::strcmp(e->code, "F11") == 0 || std::strcmp(e->code, "KeyF") == 0) {
    ToggleFullscreen(*s);
    return EM_TRUE;
  }
  return EM_FALSE;
}

// A hidden page is a phone call on a phone: the game pauses at once, before the browser stops
// giving it frames.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
  if (e->hidden) {
    static_cast<WebPlatform::State*>(data)->ReleaseKeys();
    siren_web_sync_saves();  // the page may be closed next; nothing may wait in memory
  }
  PlatformEvents::Send(e->hidden ? PlatformEvent::FocusLost : PlatformEvent::FocusGained);
  return EM_FALSE;
}

// Keys let go of in another window never send their release here.
EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* data) {
  static_cast<WebPlatform::State*>(data)->ReleaseKeys();
  return EM_FALSE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* data) {
  static_cast<WebPlatform::State*>(data)->UpdateViewport();
  return EM_FALSE;
}

void Tick(void* data) { static_cast<WebPlatform::State*>(data)->Frame(); }

}  // namespace

void WebPlatform::State::Listen() {
  const char* c = config.canvas;
  emscripten_set_touchstart_callback(c, this, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(c, this, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(c, this, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(c, this, EM_TRUE, OnTouch);
  emscripten_set_mousedown_callback(c, this, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(c, this, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(c, this, EM_TRUE, OnMouse);
  emscripten_set_keydown_callback(kWindow, this, EM_TRUE, OnKey);
  emscripten_set_keyup_callback(kWindow, this, EM_TRUE, OnKey);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
  emscripten_set_resize_callback(kWindow, this, EM_FALSE, OnResize);
  emscripten_set_blur_callback(kWindow, this, EM_FALSE, OnBlur);
}

WebPlatform::WebPlatform() : s_(std::make_unique<State>()) {}

std::unique_ptr<WebPlatform> WebPlatform::Create(const WebPlatformConfig& config, std::string& error) {
  std::unique_ptr<WebPlatform> p(new WebPlatform());
  State& s = *p->s_;
  s.config = config;
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  // The frame is drawn off screen and blitted in; a multisampled page buffer cannot take a blit.
  attributes.antialias = EM_FALSE;
  attributes.depth = EM_FALSE;
  attributes.stencil = EM_FALSE;
  attributes.alpha = EM_FALSE;
  s.context = emscripten_webgl_create_context(config.canvas, &attributes);
  if (s.context <= 0 || emscripten_webgl_make_context_current(s.context) != EMSCRIPTEN_RESULT_SUCCESS) {
    error = "this browser gives no WebGL 2 context";
    return nullptr;
  }
  s.renderer = std::make_unique<Renderer>();
  if (!s.renderer->Init(config.atlas, error)) return nullptr;
  s.renderer->AddFonts(config.fonts);
  s.UpdateViewport();
  if (auto openal = OpenAlBackend::Open()) {
    AudioBackend::Set(std::move(openal));
    s.audio = true;
  }
  s.Listen();
  Application::SetDataFolderListener(SyncSaves);
  Vibration::SetBackend([] { siren_web_vibrate(kVibrateMs); });
  State* raw = &s;
  Engine::Instance().onInput = [raw] { raw->Pump(); };
  Engine::Instance().onRender = [raw] {
    raw->renderer->DrawFrame(Engine::Instance().activeScene(), raw->drawW, raw->drawH);
  };
  return p;
}

WebPlatform::~WebPlatform() {
  emscripten_html5_remove_all_event_listeners();
  Application::SetDataFolderListener(nullptr);
  Vibration::SetBackend(nullptr);
  Engine::Instance().onInput = nullptr;
  Engine::Instance().onRender = nullptr;
  if (s_->audio) AudioBackend::Set(nullptr);
  s_->renderer.reset();
  if (s_->context > 0) emscripten_webgl_destroy_context(s_->context);
}

long WebPlatform::Run(long frames) {
  State& s = *s_;
  s.frameLimit = frames;
  s.last = emscripten_get_now() / 1000.0;
  // 0 fps: the browser's animation frames. Main's stack is given up here, so everything the loop
  // touches lives on the heap (this platform's state).
  emscripten_set_main_loop_arg(Tick, &s, 0, EM_TRUE);
  return s.frames;  // not reached in the browser
}

void WebPlatform::Quit() { emscripten_cancel_main_loop(); }

bool WebPlatform::SaveScreenshot(const char* file) { return s_->renderer->SaveScreenshot(file); }

}  // namespace engine
