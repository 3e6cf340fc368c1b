// Drawing one frame of steady level-10 play, CPU side: the drawables' quads (sprites, particles,
// trails, text) batched, sorted and submitted to GL. Needs a display (Xvfb will do).
// Also: process start to the first frame on screen, from the real program.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_scene.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/platform/asset_root.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_atlas.h"
#include "game/bot/bot_driver.h"
#include "game/scene/tuning.h"
#include "support/test_atlas.h"
#include "tools/alloc_counter/alloc_counter.h"

namespace {

namespace fs = std::filesystem;

fs::path ProgramDir() {
  std::error_code ec;
  return fs::read_symlink("/proc/self/exe", ec).parent_path();
}

// The built art when the asset step has run, else the code-drawn test atlas.
std::string AssetFolder() {
  std::string root = engine::FindAssetRoot();
  if (!root.empty() && fs::exists(fs::path(root) / "atlas.json")) return root;
  fs::path scratch = fs::temp_directory_path() / ("siren-bench-assets-" + std::to_string(::getpid()));
  testing_support::WriteTestAtlas(scratch.string(), testing_support::GamePictures());
  return scratch.string();
}

void BM_RenderFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run (./scripts/bench does)");
    return;
  }
  std::string error;
  auto atlas = engine::TextureAtlas::LoadIndex(AssetFolder(), error);
  if (!atlas || !atlas->DecodeImage(error)) {
    state.SkipWithError(("no atlas: " + error).c_str());
    return;
  }
  atlas->RegisterSprites(game::tuning::kArtPixelsPerUnit);
  engine::SdlPlatformConfig config;
  config.hidden = true;
  config.atlas = atlas.get();
  config.fonts = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
  auto window = engine::SdlPlatform::Create(config, error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  // The game steps without drawing; only the drawing is timed.
  engine::Engine::Instance().onRender = nullptr;
  bench::LoadGameSceneOnLevel(10, 11);
  engine::Scene* scene = engine::Engine::Instance().activeScene();
  scene->CreateObject("Bot")->AddComponent<game::BotDriver>();
  bench::StartRun();
  engine::HeadlessPlatform::Step(60 * 20);
  engine::Renderer& renderer = window->renderer();
  const int w = window->viewWidth(), h = window->viewHeight();
  // Buffers settle and the glyphs of every text are made, as in the first seconds of a session.
  for (int i = 0; i < 30 || (renderer.glyphsPending() && i < 60 * 60); ++i) renderer.DrawFrame(scene, w, h);
  uint64_t allocs = 0, frames = 0, drawCalls = 0, quads = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::HeadlessPlatform::Step(1);
    window->PresentFrame();  // the swap waits for the GPU, so frames never pile up
    state.ResumeTiming();
    const uint64_t before = tools::AllocationCount();
    renderer.DrawFrame(engine::Engine::Instance().activeScene(), w, h);
    allocs += tools::AllocationCount() - before;
    ++frames;
    drawCalls += uint64_t(renderer.stats().drawCalls);
    quads += uint64_t(renderer.stats().sprites);
  }
  state.counters["allocs"] = double(allocs) / double(frames);
  state.counters["draw_calls"] = double(drawCalls) / double(frames);
  state.counters["quads"] = double(quads) / double(frames);
  bench::UnloadGameScene();
  window.reset();
  engine::Assets::Clear();
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMicrosecond);

// Our share of it without the GL driver: the drawables' quads and the sorted batches (particles
// and trails have moved in the frame's update, outside the timing). Headless, from the same
// level-10 play.
void BM_RenderFramePrepare(benchmark::State& state) {
  // A renderer never initialised has no device: Prepare touches no GL.
  engine::Renderer renderer;
  std::string error;
  renderer.AddFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", error);
  auto atlas = engine::TextureAtlas::LoadIndex(AssetFolder(), error);
  if (atlas) atlas->RegisterSprites(game::tuning::kArtPixelsPerUnit);
  bench::LoadGameSceneOnLevel(10, 11);
  engine::Scene* scene = engine::Engine::Instance().activeScene();
  scene->CreateObject("Bot")->AddComponent<game::BotDriver>();
  bench::StartRun();
  engine::HeadlessPlatform::Step(60 * 20);
  for (int i = 0; i < 30 || (renderer.glyphsPending() && i < 60 * 60); ++i) renderer.Prepare(scene);
  uint64_t allocs = 0, frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::HeadlessPlatform::Step(1);
    state.ResumeTiming();
    const uint64_t before = tools::AllocationCount();
    renderer.Prepare(engine::Engine::Instance().activeScene());
    allocs += tools::AllocationCount() - before;
    ++frames;
  }
  state.counters["allocs"] = double(allocs) / double(frames);
  bench::UnloadGameScene();
  engine::Assets::Clear();
}
BENCHMARK(BM_RenderFramePrepare)->Unit(benchmark::kMicrosecond);

// The real program from exec to its first frame on screen, as it logs it.
void BM_StartupToFirstFrame(benchmark::State& state) {
  const fs::path game = ProgramDir().parent_path() / "app" / "siren-dash";
  if (!std::getenv("DISPLAY") || !fs::exists(game)) {
    state.SkipWithError("needs a display and the built app/siren-dash");
    return;
  }
  const fs::path data = fs::temp_directory_path() / ("siren-bench-start-" + std::to_string(::getpid()));
  const std::string command = "SDL_AUDIODRIVER=dummy '" + game.string() + "' --frames 1 --verbose --assets '" +
                              AssetFolder() + "' --data-dir '" + data.string() + "' 2>&1";
  double total = 0;
  int runs = 0;
  for (auto _ : state) {
    FILE* out = popen(command.c_str(), "r");
    char line[512];
    double ms = -1;
    while (out && std::fgets(line, sizeof line, out))
      if (std::sscanf(line, "first frame on screen %lf ms", &ms) == 1) break;
    while (out && std::fgets(line, sizeof line, out)) {
    }
    if (out) pclose(out);
    if (ms < 0) {
      state.SkipWithError("the program logged no first frame");
      break;
    }
    state.SetIterationTime(ms / 1000.0);
    total += ms;
    ++runs;
  }
  if (runs) state.counters["first_frame_ms"] = total / runs;
  fs::remove_all(data);
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
