/*
 * Opens the window, GL context, pad and sound, and runs the frame loop on them. Create builds
 * everything into one State and hands the engine two hooks, one that pumps events and one that
 * draws; Run then times each engine frame, presents it, and waits if it came early. Events become
 * pointer, menu-key and platform messages, while held keys and the pad's stick are polled after
 * the queue is empty. The hooks hold a bare pointer to State, so the destructor unhooks them
 * before it takes anything down, and GL objects go before their context.
 */
#include "engine/platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/audio/audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/input/keyboard_stick.h"
#include "engine/input/screen_resize.h"
#include "engine/input/virtual_joystick.h"
#include "engine/platform/frame_stats.h"
#include "engine/platform/platform_events.h"
#include "engine/platform/sdl/sdl_axis_keys.h"
#include "engine/platform/sdl/sdl_mixer_backend.h"
#include "engine/platform/vibration.h"
#include "engine/platform/window_point.h"
#include "engine/render/gl_context.h"
#include "engine/render/renderer.h"
#include "engine/ui/menu_focus.h"
#include "engine/ui/pointer_input.h"

namespace engine {
namespace {

// The keys that move through menus (Esc is handled with the pause).
std::optional<MenuKey> MenuKeyOf(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_UP: return MenuKey::Up;
    case SDLK_DOWN: return MenuKey::Down;
    case SDLK_LEFT: return MenuKey::Left;
    case SDLK_RIGHT: return MenuKey::Right;
    // Shift+Tab walks backwards, plain Tab forwards.
    case SDLK_TAB: return key.mod & KMOD_SHIFT ? MenuKey::Previous : MenuKey::Next;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return MenuKey::Submit;
    default: return std::nullopt;
  }
}

// The pad's d-pad and A (B is handled with the pause).
std::optional<MenuKey> MenuKeyOfPad(uint8_t button) {
  // Buttons without a menu meaning give nullopt, so the caller presses nothing.
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return MenuKey::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return MenuKey::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return MenuKey::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return MenuKey::Right;
    case SDL_CONTROLLER_BUTTON_A: return MenuKey::Submit;
    default: return std::nullopt;
  }
}

// The frame length that the limiter in Run aims for, about 16.7 ms.
constexpr double kTargetFrame = 1.0 / 60.0;
// Compared with the length of the stick's vector, where 1 is a full push along one axis.
constexpr float kStickDeadZone = 0.2f;

// Steady, so a change of the system time cannot bend a frame's length.
// SdlPlatformConfig::processStart must come from this same clock, as Run subtracts it from this
// value.
double Seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

}  // namespace

// All that the platform owns or remembers between frames. The engine and vibration hooks point
// straight at it, so it has to stay at one address for as long as they are set.
struct SdlPlatform::State {
  SdlPlatformConfig config;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // The one pad in use, owned here; null when none is open.
  SDL_GameController* pad = nullptr;
  std::unique_ptr<Renderer> renderer;
  // True once our mixer was installed, so that the destructor removes only a backend this platform
  // set.
  bool audio = false;
  bool quit = false;
  bool shotPending = false;  // F12 was pressed; the picture is taken after the frame
  bool vsync = false;
  bool deviceDirection = false;  // the keys or the pad deflect the stick
  // The view fills the drawable, in drawable pixels.
  int drawW = 1, drawH = 1;
  double firstFrameMs = 0;
  FrameStats stats;
  // The time, allocation count and frame count at which the current stats line began; LogStats
  // reports the differences from them and moves them on.
  double statsSince = 0;
  unsigned long long allocsAtStats = 0;
  long framesAtStats = 0;

  // Reads the size in pixels, which on a high-DPI display is larger than the window's size in
  // points. The floor of 1 keeps later sizes and scales above zero when the drawable is reported
  // as empty.
  void UpdateViewport() {
    SDL_GL_GetDrawableSize(window, &drawW, &drawH);
    drawW = std::max(drawW, 1);
    drawH = std::max(drawH, 1);
    ResizeScreen(drawW, drawH);
  }

  // Window coordinates (points, y down) to view pixels (y up).
  Vec2 ToView(int wx, int wy) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    // With a window of 540x960 points and a drawable of 1080x1920 pixels the scale is 2 both ways,
    // so 270 points across become 540 pixels.
    const Vec2 scale(float(drawW) / float(std::max(ww, 1)), float(drawH) / float(std::max(wh, 1)));
    return WindowPointToScreen(Vec2(float(wx), float(wy)), scale, drawH);
  }

  // A finger's place comes as a fraction of the window.
  void SendFinger(const SDL_TouchFingerEvent& f) {
    int ww = 1, wh = 1;
    // The fraction is turned into window points first, so that fingers go through the same ToView
    // as the mouse: 0.5 across a 540 point window is 270.
    SDL_GetWindowSize(window, &ww, &wh);
    const PointerPhase phase = f.type == SDL_FINGERDOWN   ? PointerPhase::Down
                               : f.type == SDL_FINGERMOTION ? PointerPhase::Move
                                                            : PointerPhase::Up;
    // Finger ids from 1, as in the browser; 0 is the mouse.
    const int pointer = int(f.fingerId & 0xffff) + 1;
    SendPointer(phase, ToView(int(std::lround(f.x * float(ww))), int(std::lround(f.y * float(wh)))), pointer);
  }

  // Looked up afresh on each call, so no pointer to a stick outlives its scene. Null when there is
  // no active scene or it has no stick.
  VirtualJoystick* Stick() const {
    Scene* scene = Engine::Instance().activeScene();
    return scene ? scene->FindObjectOfType<VirtualJoystick>() : nullptr;
  }

  // The index is SDL's device index, not an instance id. The first pad opened stays in use; more
  // pads, or a second notice of the same one, are ignored while it is open.
  void OpenPad(int index) {
    if (pad || !SDL_IsGameController(index)) return;
    pad = SDL_GameControllerOpen(index);
    if (pad) Debug::Log(std::string("gamepad: ") + SDL_GameControllerName(pad));
  }

  // Empties the event queue, then reads the held keys and the stick. That order matters: polling
  // events is also what brings SDL's keyboard state up to date.
  void Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          quit = true;
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) PlatformEvents::Send(PlatformEvent::FocusLost);
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) PlatformEvents::Send(PlatformEvent::FocusGained);
          // SIZE_CHANGED also comes when the program itself changes the size, so the F11 switch
          // below reaches UpdateViewport this way too.
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateViewport();
          break;
        case SDL_KEYDOWN:
          // A held key acts once: its repeats would flip fullscreen back and forth and run through
          // the menus.
          if (e.key.repeat) break;
          if (e.key.keysym.sym == SDLK_F11) {
            const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
            SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
          }
          // An open menu gets Esc first; only when PressMenuKey returns false does it become a
          // pause request.
          if (e.key.keysym.sym == SDLK_ESCAPE && !PressMenuKey(MenuKey::Cancel))
            PlatformEvents::Send(PlatformEvent::PauseRequested);
          if (auto key = MenuKeyOf(e.key.keysym)) PressMenuKey(*key);
          // Taken once this frame is drawn: an F12 before the first frame still gets a picture.
          if (e.key.keysym.sym == SDLK_F12 && !config.screenshotFile.empty()) shotPending = true;
          break;
        // SDL also makes mouse events of the first finger; those are left out, each finger comes
        // on its own below.
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
            SendPointer(PointerPhase::Down, ToView(e.button.x, e.button.y));
          break;
        case SDL_MOUSEMOTION:
          // Movement counts only with the left button down, so hovering sends nothing.
          if ((e.motion.state & SDL_BUTTON_LMASK) && e.motion.which != SDL_TOUCH_MOUSEID)
            SendPointer(PointerPhase::Move, ToView(e.motion.x, e.motion.y));
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
            SendPointer(PointerPhase::Up, ToView(e.button.x, e.button.y));
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
          SendFinger(e.tfinger);
          break;
        case SDL_CONTROLLERDEVICEADDED:
          OpenPad(e.cdevice.which);
          break;
        case SDL_CONTROLLERDEVICEREMOVED:
          // Removal names the pad by instance id, unlike the device index on arrival, so it is
          // matched through SDL's lookup. Clearing the pointer lets OpenPad take the next pad that
          // is plugged in.
          if (pad && SDL_GameControllerFromInstanceID(e.cdevice.which) == pad) {
            SDL_GameControllerClose(pad);
            pad = nullptr;
          }
          break;
        case SDL_CONTROLLERBUTTONDOWN:
          // Start requests the pause without asking the menus; B offers Cancel to them first, as
          // Esc does.
          if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START ||
              (e.cbutton.button == SDL_CONTROLLER_BUTTON_B && !PressMenuKey(MenuKey::Cancel)))
            PlatformEvents::Send(PlatformEvent::PauseRequested);
          if (auto key = MenuKeyOfPad(e.cbutton.button)) PressMenuKey(*key);
          break;
        default:
          break;
      }
    }
    // Both calls run once per pump, even when no event came, because they follow what is held down
    // rather than what changed.
    FeedAxisKeys(SDL_GetKeyboardState(nullptr));
    SteerFromDevices();
  }

  // Keys and the pad's left stick go through the same move event as the on-screen stick.
  void SteerFromDevices() {
    VirtualJoystick* stick = Stick();
    // A pointer holding the on-screen stick wins, and the devices leave it alone until it lets go.
    if (!stick || stick->pointerHeld()) return;
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    Vec2 d = StickFromKeys(
        keys[SDL_SCANCODE_UP] || keys[SDL_SCANCODE_W], keys[SDL_SCANCODE_DOWN] || keys[SDL_SCANCODE_S],
        keys[SDL_SCANCODE_LEFT] || keys[SDL_SCANCODE_A], keys[SDL_SCANCODE_RIGHT] || keys[SDL_SCANCODE_D]);
    // Keys come before the pad, which is read only when they give no direction. SDL's Y axis grows
    // downwards, hence the minus for a view with y up.
    if (d == Vec2(0) && pad) {
      Vec2 axis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX) / 32767.f,
                -SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY) / 32767.f);
      // The dead zone is round, and a push beyond it is passed on unscaled: an X reading of 3000
      // is about 0.09 and ignored, 10000 is about 0.31 and used as it is.
      if (glm::length(axis) > kStickDeadZone) d = axis;
    }
    // Called with a zero direction as well, so that the stick hears when the keys or the pad are
    // let go.
    SteerWithKeys(stick, d, deviceDirection);
  }

  // Covers the frames since the last line: 120 frames over a span of 2 seconds print as 60 fps.
  // Draw calls and quads are the renderer's current figures, not sums over the span.
  void LogStats(double now, long frames) {
    const double span = now - statsSince;
    const long count = frames - framesAtStats;
    const RenderStats& r = renderer->stats();
    const unsigned long long allocs = config.allocations ? config.allocations() : 0;
    char line[256];
    if (config.allocations)
      std::snprintf(line, sizeof line,
                    "stats: %.0f fps, draw calls %d, quads %d, frame ms p50 %.2f p90 %.2f p99 %.2f max %.2f, "
                    "allocations %llu/s",
                    double(count) / span, r.drawCalls, r.sprites, stats.Percentile(50), stats.Percentile(90),
                    stats.Percentile(99), stats.Max(), allocs - allocsAtStats);
    else
      std::snprintf(line, sizeof line,
                    "stats: %.0f fps, draw calls %d, quads %d, frame ms p50 %.2f p90 %.2f p99 %.2f max %.2f, "
                    "allocations not counted in this build",
                    double(count) / span, r.drawCalls, r.sprites, stats.Percentile(50), stats.Percentile(90),
                    stats.Percentile(99), stats.Max());
    std::printf("%s\n", line);
    // Flushed at once, so that a reader on a pipe sees each line as it is made.
    std::fflush(stdout);
    Debug::Log(line);
    stats.Reset();
    statsSince = now;
    framesAtStats = frames;
    // Read again rather than reusing allocs, so that whatever printing and logging allocated stays
    // out of the next line.
    allocsAtStats = config.allocations ? config.allocations() : 0;
  }
};

SdlPlatform::SdlPlatform() : s_(std::make_unique<State>()) {}

// Each step needs the one before: SDL, window, context, GL check, renderer, view size. Failure in
// any of these sets the error and gives nullptr; missing vsync, pad or sound does not stop the
// start.
std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlPlatformConfig& config, std::string& error) {
  // A variable that is set but empty counts as not set.
  const auto set = [](const char* name) {
    const char* v = SDL_getenv(name);
    return v && *v;
  };
  // Checked before SDL starts. Naming a driver in SDL_VIDEODRIVER passes this test even without a
  // display.
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
    error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return nullptr;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  // SDL falls back to drivers that show nothing (offscreen, dummy) when there is no display; a
  // player would see no window, so that counts as no display unless asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (!asked || !*asked) &&
      (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0 || SDL_strcmp(driver, "evdev") == 0)) {
    error = std::string("no display to open a window on (SDL found only its ") + driver + " driver)";
    // No SdlPlatform exists yet whose destructor would shut SDL down, so it is done by hand.
    SDL_Quit();
    return nullptr;
  }
  // From here on an early return destroys p, and its destructor closes whatever was opened so far,
  // so the failures below need no clean-up of their own.
  std::unique_ptr<SdlPlatform> p(new SdlPlatform());
  State& s = *p->s_;
  Debug::Log(std::string("video driver ") + (driver ? driver : "?"));
  // The struct is copied but its pointers are not followed: replayFrameTimes must stay alive while
  // Run reads it.
  s.config = config;
  // GL attributes take effect only on windows and contexts made after them, so they come before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  s.window = SDL_CreateWindow(
      config.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width, config.height,
      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (config.hidden ? SDL_WINDOW_HIDDEN : 0));
  if (!s.window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(s.window, 180, 320);
  s.context = SDL_GL_CreateContext(s.window);
  if (!s.context) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  std::string gl;
  if (!CheckGlContext(gl, error)) return nullptr;
  // Zero means the driver accepted the interval. The flag only goes to the log; Run decides by
  // measured time whether to wait.
  s.vsync = SDL_GL_SetSwapInterval(1) == 0;
  Debug::Log("GL " + gl + (s.vsync ? ", vsync" : ", frame limiter"));
  // Creating the context also made it current on this thread, which the renderer's GL calls depend
  // on.
  s.renderer = std::make_unique<Renderer>();
  if (!s.renderer->Init(config.atlas, error)) return nullptr;
  s.renderer->AddFonts(config.fonts);
  // Replaces the 1x1 starting size before the first frame, without waiting for a resize event.
  s.UpdateViewport();
  // Takes a pad that is already plugged in; later ones arrive as events in Pump.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) s.OpenPad(i);

  if (auto mixer = SdlMixerBackend::Open()) {
    AudioBackend::Set(std::move(mixer));
    s.audio = true;
  }
  State* raw = &s;
  Vibration::SetBackend([raw] {
    // The pad is looked up when the buzz happens, so one connected or removed later is handled.
    // Both motors run at about three quarters strength for 400 ms.
    if (raw->pad) SDL_GameControllerRumble(raw->pad, 0xC000, 0xC000, 400);
  });
  Engine::Instance().onInput = [raw] { raw->Pump(); };
  Engine::Instance().onRender = [raw] {
    raw->renderer->DrawFrame(Engine::Instance().activeScene(), raw->drawW, raw->drawH);
  };
  return p;
}

// Also runs on a half-built State when Create fails, hence the null checks.
SdlPlatform::~SdlPlatform() {
  // The hooks go first, since they point into the State that is being taken apart.
  Engine::Instance().onInput = nullptr;
  Engine::Instance().onRender = nullptr;
  Vibration::SetBackend(nullptr);
  // Sound is dropped while SDL still runs, because the mixer's own shutdown calls into SDL.
  if (s_->audio) AudioBackend::Set(nullptr);
  // Must come before the context is deleted, so that the renderer goes while GL can still be
  // called.
  s_->renderer.reset();
  if (s_->pad) SDL_GameControllerClose(s_->pad);
  if (s_->context) SDL_GL_DeleteContext(s_->context);
  if (s_->window) SDL_DestroyWindow(s_->window);
  SDL_Quit();
}

// Plays until the frame limit, a quit or the end of the replayed times, and returns the number of
// frames shown. A negative limit means none, and 0 shows nothing.
long SdlPlatform::Run(long frames) {
  State& s = *s_;
  // A Quit made before Run is forgotten here. One made during a frame lets that frame finish and
  // be shown, as the flag is read only at the top of the loop.
  s.quit = false;
  long n = 0;
  double last = Seconds();
  s.statsSince = last;
  s.allocsAtStats = s.config.allocations ? s.config.allocations() : 0;
  const std::vector<FrameTimeRun>* replayed = s.config.replayFrameTimes;
  size_t run = 0;
  uint32_t inRun = 0;
  while ((frames < 0 || n < frames) && !s.quit && !Engine::Instance().quitRequested()) {
    const double begin = Seconds();
    // A stall (a scene switch in a slow build, the window dragged) counts as one second at most:
    // play clamps far below it anyway.
    double seconds = s.config.fixedFrameSeconds > 0 ? s.config.fixedFrameSeconds : TapeFrameSeconds(std::min(begin - last, 1.0));
    if (replayed) {
      while (run < replayed->size() && inRun >= (*replayed)[run].count) ++run, inRun = 0;
      // With runs of 2 frames at 0.016 and 3 at 0.033, frames 1 and 2 take 0.016, frames 3 to 5
      // take 0.033, and the loop ends here before a sixth. Runs with a count of 0 are stepped
      // over.
      if (run >= replayed->size()) break;
      seconds = (*replayed)[run].seconds;
      ++inRun;
    }
    Engine::Instance().Frame(seconds);
    // The start of this frame, not its end, so the next step also covers the swap and the wait
    // below.
    last = begin;
    const double work = Seconds() - begin;  // the CPU side of the frame, before waiting for the swap
    PresentFrame();
    ++n;
    if (s.shotPending) {
      s.shotPending = false;
      s.renderer->SaveScreenshot(s.config.screenshotFile.c_str());
    }
    // Zero doubles as the mark for not measured yet, and the time is taken after the swap, once
    // the picture has been handed over.
    if (s.firstFrameMs == 0) {
      s.firstFrameMs = (Seconds() - s.config.processStart) * 1000.0;
      Debug::Log("first frame on screen " + std::to_string(int(s.firstFrameMs)) + " ms after start");
    }
    // Where vsync does not hold the rate (off, or a display that ignores it), wait out the rest.
    const double spent = Seconds() - begin;
    // A frame that took 5 ms sleeps 11 ms, the 11.67 left cut to whole milliseconds. The 0.9
    // leaves frames of 15 ms or more alone, so one that vsync already held back is not delayed
    // again.
    if (spent < kTargetFrame * 0.9) SDL_Delay(Uint32((kTargetFrame - spent) * 1000.0));
    s.stats.Add(float(work * 1000.0));
    // The line comes with the first frame that ends a second or more after the last one, so its
    // span is usually a little over a second.
    if (s.config.stats && Seconds() - s.statsSince >= 1.0) s.LogStats(Seconds(), n);
  }
  return n;
}

void SdlPlatform::Quit() { s_->quit = true; }

void SdlPlatform::PresentFrame() {
  // The view covers the whole drawable, so the same size is passed twice.
  s_->renderer->Present(0, 0, s_->drawW, s_->drawH, s_->drawW, s_->drawH);
  SDL_GL_SwapWindow(s_->window);
}

// Valid for the platform's whole life, since Create hands out none without a renderer.
Renderer& SdlPlatform::renderer() { return *s_->renderer; }
int SdlPlatform::viewWidth() const { return s_->drawW; }
int SdlPlatform::viewHeight() const { return s_->drawH; }

double SdlPlatform::firstFrameMs() const { return s_->firstFrameMs; }

bool SdlPlatform::SaveScreenshot(const char* file) { return s_->renderer->SaveScreenshot(file); }

}  // namespace engine
