// What a save costs with and without a disk flush before its rename: the choice the save store
// makes (see game/core/local_save.h). Each variant writes a Coin.json-sized text to a temporary
// file in a real data folder and renames it over the old file, as a save does.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "tools/alloc_counter/alloc_counter.h"

namespace {

enum class Flush { kNone, kFile, kFileAndFolder };

void Save(const std::string& path, const std::string& temporary, int folderFd, std::string_view text, Flush flush) {
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0 || ::write(fd, text.data(), text.size()) != ssize_t(text.size())) std::abort();
  if (flush != Flush::kNone && ::fsync(fd) != 0) std::abort();
  ::close(fd);
  if (::rename(temporary.c_str(), path.c_str()) != 0) std::abort();
  if (flush == Flush::kFileAndFolder && ::fsync(folderFd) != 0) std::abort();
}

void BM_SaveDurability(benchmark::State& state) {
  const Flush flush = Flush(state.range(0));
  // The data folder's disk, not a memory file system: beside the build, under the working folder.
  std::string pattern = (std::filesystem::current_path() / "siren-durability-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  const int folderFd = ::open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const std::string path = pattern + "/Coin.json", temporary = path + ".tmp";
  int balance = 0;
  const uint64_t before = tools::AllocationCount();
  for (auto _ : state) {
    char text[32];
    const int size = std::snprintf(text, sizeof text, "{\"CoinCount\":%d}\n", ++balance);
    Save(path, temporary, folderFd, std::string_view(text, size_t(size)), flush);
  }
  state.counters["allocs"] = benchmark::Counter(double(tools::AllocationCount() - before) / double(state.iterations()));
  ::close(folderFd);
  std::filesystem::remove_all(pattern);
  state.SetLabel(flush == Flush::kNone   ? "rename only"
                 : flush == Flush::kFile ? "fsync, rename"
                                         : "fsync, rename, fsync folder");
}
BENCHMARK(BM_SaveDurability)
    ->Arg(int(Flush::kNone))
    ->Arg(int(Flush::kFile))
    ->Arg(int(Flush::kFileAndFolder))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
