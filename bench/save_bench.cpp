// The save store as play uses it: every coin taken rewrites Coin.json, every emoji face reads
// Expression.json. Both must allocate nothing once warm. A Write is what the frame pays (the text
// queued for the save writer); BM_CoinSaveToDisk waits for the disk too.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "game/core/coin.h"
#include "game/core/expression.h"
#include "game/core/game_const.h"
#include "game/core/level_term.h"
#include "game/core/local_save.h"
#include "game/core/random_level.h"
#include "tools/alloc_counter/alloc_counter.h"

namespace {

// A fresh data folder for one benchmark, removed afterwards.
class TemporaryDataFolder {
 public:
  TemporaryDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "siren-save-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
    engine::Application::SetPersistentDataPath(path_);
  }
  ~TemporaryDataFolder() {
    game::LocalSave::Flush();
    std::filesystem::remove_all(path_);
  }

 private:
  std::string path_;
};

void BM_CoinSave(benchmark::State& state) {
  TemporaryDataFolder folder;
  int32_t balance = 0;
  game::LocalSave::Write(game::GameConst::FileName_Coin, game::Coin{balance});  // warm up
  const uint64_t before = tools::AllocationCount();
  for (auto _ : state) game::LocalSave::Write(game::GameConst::FileName_Coin, game::Coin{++balance});
  state.counters["allocs"] = benchmark::Counter(double(tools::AllocationCount() - before) / double(state.iterations()));
  if (game::LocalSave::Get<game::Coin>(game::GameConst::FileName_Coin) != game::Coin{balance})
    state.SkipWithError("the last balance was not saved");
}
BENCHMARK(BM_CoinSave);

void BM_CoinSaveToDisk(benchmark::State& state) {
  TemporaryDataFolder folder;
  int32_t balance = 0;
  game::LocalSave::Write(game::GameConst::FileName_Coin, game::Coin{balance});
  game::LocalSave::Flush();
  const uint64_t before = tools::AllocationCount();
  for (auto _ : state) {
    game::LocalSave::Write(game::GameConst::FileName_Coin, game::Coin{++balance});
    game::LocalSave::Flush();
  }
  state.counters["allocs"] = benchmark::Counter(double(tools::AllocationCount() - before) / double(state.iterations()));
}
BENCHMARK(BM_CoinSaveToDisk)->Unit(benchmark::kMicrosecond);

void BM_ReadExpression(benchmark::State& state) {
  TemporaryDataFolder folder;
  game::LocalSave::Write(game::GameConst::FileName_Expression, game::Expression{3});
  benchmark::DoNotOptimize(game::LocalSave::Get<game::Expression>(game::GameConst::FileName_Expression));  // warm up
  const uint64_t before = tools::AllocationCount();
  int64_t sum = 0;
  for (auto _ : state) {
    auto saved = game::LocalSave::Get<game::Expression>(game::GameConst::FileName_Expression);
    sum += saved ? saved->expression : -1000;
  }
  state.counters["allocs"] = benchmark::Counter(double(tools::AllocationCount() - before) / double(state.iterations()));
  if (sum != 3 * int64_t(state.iterations())) state.SkipWithError("the saved expression was not read");
}
BENCHMARK(BM_ReadExpression);

// A run restart reads the pass counts and a pass writes them back: both into the list's own room.
void BM_LevelTermReadAndWrite(benchmark::State& state) {
  TemporaryDataFolder folder;
  std::vector<game::LevelTerm> terms = {{1, 5}, {2, 0}, {3, 1}, {4, 0}, {5, 0}};
  game::LocalSave::Write(game::GameConst::FileName_LevelTerm, terms);
  std::vector<game::LevelTerm> read;
  game::LocalSave::Read(game::GameConst::FileName_LevelTerm, read);  // warm up: the list gets its room
  const uint64_t before = tools::AllocationCount();
  int64_t sum = 0;
  for (auto _ : state) {
    game::LocalSave::Read(game::GameConst::FileName_LevelTerm, read);
    sum += read.size() == 5 ? read[0].LevelCount : -1000;
    game::LocalSave::Write(game::GameConst::FileName_LevelTerm, read);
  }
  state.counters["allocs"] = benchmark::Counter(double(tools::AllocationCount() - before) / double(state.iterations()));
  if (sum != 5 * int64_t(state.iterations())) state.SkipWithError("the pass counts were not read");
}
BENCHMARK(BM_LevelTermReadAndWrite);

// A pass draws the next goal kind from the bag: read, one kind moved, written back.
void BM_RandomLevelReadAndWrite(benchmark::State& state) {
  TemporaryDataFolder folder;
  using game::LevelType;
  const std::vector<LevelType> all = {LevelType::CollectCoin, LevelType::DestoryCar, LevelType::DestoryCarTenMin,
                                      LevelType::SpeedupTime, LevelType::SurviveTime};
  game::LocalSave::Write(game::GameConst::FileName_RandomLevel, game::RandomLevel{std::vector<LevelType>{}, all});
  game::RandomLevel bag;
  for (int warm = 0; warm < 6; ++warm) {  // the lists get their room
    game::LocalSave::Read(game::GameConst::FileName_RandomLevel, bag);
    bag.Use->push_back(all[size_t(warm) % all.size()]);
    game::LocalSave::Write(game::GameConst::FileName_RandomLevel, bag);
  }
  const uint64_t before = tools::AllocationCount();
  int64_t read = 0;
  for (auto _ : state) {
    read += game::LocalSave::Read(game::GameConst::FileName_RandomLevel, bag) && bag.All && bag.All->size() == 5;
    if (bag.Use->size() >= 5) bag.Use->clear();
    bag.Use->push_back(all[bag.Use->size()]);
    game::LocalSave::Write(game::GameConst::FileName_RandomLevel, bag);
  }
  state.counters["allocs"] = benchmark::Counter(double(tools::AllocationCount() - before) / double(state.iterations()));
  if (read != int64_t(state.iterations())) state.SkipWithError("the bag was not read");
}
BENCHMARK(BM_RandomLevelReadAndWrite);

}  // namespace
