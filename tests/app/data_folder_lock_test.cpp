// One game per data folder, through the real programs: a second copy on a folder that is held says
// so, exits with an error and changes no file; with two real copies started, the second is refused.
// And the demo's own file in that folder, when it is not a file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadRaw(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every file in FOLDER (recursively) with its text and time of change.
std::map<std::string, std::tuple<std::string, fs::file_time_type>> Snapshot(const fs::path& folder) {
  std::map<std::string, std::tuple<std::string, fs::file_time_type>> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    files[fs::relative(entry.path(), folder).string()] = {entry.is_regular_file() ? ReadRaw(entry.path()) : "",
                                                          entry.last_write_time()};
  return files;
}

// Starts PROGRAM on FOLDER with EXTRA flags; its stderr goes to the file ERRORS.
pid_t Start(const char* program, const fs::path& folder, const fs::path& errors, std::vector<std::string> extra) {
  std::vector<std::string> args = {program, "--headless", "--data-dir", folder.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const int null = open("/dev/null", O_WRONLY);
  const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(null, 1);
  dup2(err, 2);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  execv(program, argv.data());
  _exit(127);
}

int Wait(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class DataFolderLock : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "siren-lock-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    folder_ = root_ / "data";
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_, folder_;
};

TEST_F(DataFolderLock, ASecondCopyOnAHeldFolderSaysSoAndChangesNothing) {
  // A folder with saves and a log in it, as a session leaves it.
  std::ofstream(folder_ / "Coin.json") << "{\"CoinCount\":120}\n";
  std::ofstream(folder_ / "PlayerPrefs.json") << "{\"selectedcar\":2}\n";
  std::ofstream(folder_ / "saves.journal.tmp") << "a leftover the holder may still be writing";
  const int fd = open((folder_ / "siren-dash.lock").c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  const auto before = Snapshot(folder_);
  for (const char* program : {SIREN_GAME, SIREN_DRIVE}) {
    SCOPED_TRACE(program);
    const fs::path errors = root_ / "errors.txt";
    EXPECT_EQ(Wait(Start(program, folder_, errors, {"--bot", "--frames", "300"})), 3);
    EXPECT_NE(ReadRaw(errors).find("already running with the data folder " + folder_.string()), std::string::npos)
        << ReadRaw(errors);
    EXPECT_EQ(Snapshot(folder_), before);
  }
  close(fd);
}

// Whether some process holds FOLDER's lock now.
bool Held(const fs::path& folder) {
  const int fd = open((folder / "siren-dash.lock").c_str(), O_RDWR);
  if (fd < 0) return false;
  const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);
  return held;
}

TEST_F(DataFolderLock, OfTwoCopiesStartedOnOneFolderTheSecondIsRefused) {
  const pid_t first = Start(SIREN_GAME, folder_, root_ / "first.txt", {"--bot", "--frames", "100000000"});
  for (int i = 0; i < 3000 && !Held(folder_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(Held(folder_)) << ReadRaw(root_ / "first.txt");
  const fs::path errors = root_ / "second.txt";
  EXPECT_EQ(Wait(Start(SIREN_GAME, folder_, errors, {"--bot", "--frames", "300"})), 3);
  EXPECT_NE(ReadRaw(errors).find("already running"), std::string::npos) << ReadRaw(errors);
  kill(first, SIGKILL);
  Wait(first);
  // Free again once the first is gone, whatever way it went.
  EXPECT_EQ(Wait(Start(SIREN_GAME, folder_, errors, {"--frames", "10"})), 0) << ReadRaw(errors);
}

// The demo's preferences on the same store: a FIFO or a folder named "PlayerPrefs.json" neither
// hangs the demo (it would wait for a writer for ever) nor is touched.
TEST_F(DataFolderLock, TheDemoNeitherHangsOnNorTouchesAPreferenceFileThatIsNotAFile) {
  for (const bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "a FIFO" : "a folder");
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    const fs::path prefs = folder_ / "PlayerPrefs.json";
    if (fifo) {
      ASSERT_EQ(mkfifo(prefs.c_str(), 0666), 0);
    } else {
      fs::create_directory(prefs);
      std::ofstream(prefs / "inside") << "keep";
    }
    const pid_t pid = Start(SIREN_DRIVE, folder_, root_ / "errors.txt", {"--bot", "--frames", "300"});
    int status = 0;
    pid_t done = 0;
    for (int i = 0; i < 6000 && done == 0; ++i) {  // a minute at most
      done = waitpid(pid, &status, WNOHANG);
      if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (done == 0) {
      kill(pid, SIGKILL);
      Wait(pid);
      FAIL() << "the demo hung";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(fs::symlink_status(prefs).type(), fifo ? fs::file_type::fifo : fs::file_type::directory);
    if (!fifo) { EXPECT_EQ(ReadRaw(prefs / "inside"), "keep"); }
    EXPECT_FALSE(fs::exists(fs::path(prefs).concat(".corrupt")));
  }
}

}  // namespace
