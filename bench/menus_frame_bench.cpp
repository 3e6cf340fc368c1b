// A full frame of the headless game with menus up: the start screen and, above it, the shop, its
// pager gliding between pages and, every two seconds, a swipe through the event system.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/bench_scene.h"
#include "engine/core/scene_object.h"
#include "engine/platform/headless_platform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/scroll_page.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_shop.h"
#include "game/ui/ui_start.h"
#include "tools/alloc_counter/alloc_counter.h"

namespace {

constexpr int kSwipeEvery = 120;  // frames

void BM_FrameMenus(benchmark::State& state) {
  bench::LoadGameSceneOnLevel(10, 11);
  game::UIManager* ui = game::UIManager::Instance();
  ui->Show<game::UIStart>(true);
  game::UIShop* shop = ui->Show<game::UIShop>(true);
  engine::Rect view = engine::WidgetScreenRect(*shop->ScrollView->gameObject(), engine::ScreenSize());
  engine::EventSystem* events = engine::EventSystem::current();
  engine::HeadlessPlatform::Step(60);  // the pictures loaded, the pager started
  uint64_t allocs = 0, frames = 0;
  float direction = -1;
  std::vector<double> times;
  times.reserve(size_t(state.max_iterations));
  for (auto _ : state) {
    uint64_t before = tools::AllocationCount();
    auto start = std::chrono::steady_clock::now();
    if (++frames % kSwipeEvery == 0) {
      // A swipe to the next page, back at either end.
      int page = shop->ScrollView->currentPage();
      if (page <= 0) direction = -1;
      if (page >= int(shop->ScrollView->pages.size()) - 1) direction = 1;
      engine::Vec2 from = view.center(), to = from + engine::Vec2(direction * view.width * 0.6f, 0);
      events->PointerDown(from);
      events->PointerMove((from + to) * 0.5f);
      events->PointerMove(to);
      events->PointerUp(to);
    }
    engine::HeadlessPlatform::Step(1);
    times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    allocs += tools::AllocationCount() - before;
  }
  std::sort(times.begin(), times.end());
  state.counters["allocs"] = double(allocs) / double(frames);
  state.counters["p99_us"] = times.empty() ? 0 : times[times.size() * 99 / 100];
  state.counters["worst_us"] = times.empty() ? 0 : times.back();
  state.counters["page"] = shop->ScrollView->currentPage();
  bench::UnloadGameScene();
}
BENCHMARK(BM_FrameMenus)
    ->Name("frame_menus")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(6000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
