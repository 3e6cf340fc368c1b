// What a save costs with and without a disk flush before its rename: the choice the save store
// makes (see game/core/local_save.h). Each variant writes a Coin.json-sized text to a temporary
// file in a real data folder and renames it over the old file, as a save does.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

enum class Flush { kNone, kFile, kFileAndFolder };

void Save(const std::string& folder, int folderFd, std::string_view text, Flush flush) {
  const std::string path = folder + "/Coin.json";
  const std::string temporary = path + ".tmp";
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
  int balance = 0;
  for (auto _ : state) {
    const std::string text = "{\"CoinCount\":" + std::to_string(++balance) + "}\n";
    Save(pattern, folderFd, text, flush);
  }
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
