// Sending one event to three handlers: the cost every pickup, hit and skill change pays.
#include <benchmark/benchmark.h>

#include "game/core/event_manger.h"
#include "tools/alloc_counter/alloc_counter.h"

namespace {

struct Listener {
  int received = 0;
  // The value is read as int32_t, the type send puts in. With 1 sent to three listeners, each send
  // adds 3 to the total.
  void OnCoin(const game::BaseEventMsg& msg) { received += msg.Params[0].Get<int32_t>(); }
};

void BM_EventSendToThreeHandlers(benchmark::State& state) {
  game::EventManger bus;
  Listener a, b, c;
  bus.RegisterEvent(game::GameEventType::UIMain_Life, game::EventHandler::Bind<&Listener::OnCoin>(&a));
  bus.RegisterEvent(game::GameEventType::UIMain_Life, game::EventHandler::Bind<&Listener::OnCoin>(&b));
  bus.RegisterEvent(game::GameEventType::UIMain_Life, game::EventHandler::Bind<&Listener::OnCoin>(&c));
  // The message is built anew for each send, so its cost is part of the measured time.
  auto send = [&] {
    game::BaseEventMsg msg;
    msg.MsgType = game::GameEventType::UIMain_Life;
    msg.Params = {int32_t(1)};
    bus.SendEvent(game::GameEventType::UIMain_Life, msg);
  };
  // One-time allocations of the first sends happen here, before the counter is read.
  for (int i = 0; i < 16; ++i) send();  // warm up
  uint64_t before = tools::AllocationCount();
  for (auto _ : state) send();
  state.counters["allocs"] = benchmark::Counter(double(tools::AllocationCount() - before) / double(state.iterations()));
  // Using the sums keeps the compiler from dropping the handlers' work.
  benchmark::DoNotOptimize(a.received + b.received + c.received);
}
BENCHMARK(BM_EventSendToThreeHandlers);

}  // namespace
