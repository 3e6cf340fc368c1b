// The data folder's store against a real temporary folder: the session believes its own writes
// when the disk refuses them, two files changed together survive a stop at any step as the old
// pair or the new one, and a held folder keeps a second process out.
#include "engine/core/file_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/input/replay_file.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// Runs the process-wide file store against a fresh temporary folder and compares what the store
// answers with what is really on disk. Tests write through the store, flush so that its background
// writer has finished, and read the files again by other means. Failures are real ones: a file
// size limit stands in for a full disk, a forked child dies in the middle of a paired write, and a
// second descriptor holds the folder's lock. Forget followed by Recover plays the part of the next
// start.
class FileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "siren-store-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    Application::SetPersistentDataPath(folder_.string());
  }
  void TearDown() override {
    // The store outlives each test; pending writes must land before the path changes and the
    // folder is removed.
    store().Flush();
    Application::SetPersistentDataPath(fs::temp_directory_path().string());
    fs::remove_all(folder_);
  }
  static FileStore& store() { return FileStore::Instance(); }
  // Reads past the store, straight from disk. A file that cannot be opened gives an empty string.
  std::string Raw(const std::string& name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // As an earlier session left it.
  void Put(const std::string& name, const std::string& text) const {
    // Without this the store could go on answering from memory and never see the new file.
    store().Forget();
    std::ofstream(folder_ / name, std::ios::binary) << text;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder_;
};

// No file may grow, as on a full disk; undone by the destructor.
class FullDisk {
 public:
  FullDisk() {
    getrlimit(RLIMIT_FSIZE, &old_);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, the write
    // fails with an error instead, as it does on a full disk.
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit drops to 0. The hard limit stays, since an ordinary process could not
    // raise it again in the destructor.
    const rlimit none{0, old_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &none);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit old_{};
  void (*previous_)(int) = nullptr;
};

TEST_F(FileStoreTest, HelloAWriteIsReadBackAtOnceAndLandsWholeBehindTheFrame) {
  store().Write("a.json", "{\"n\":1}\n");
  // Read before the flush: the answer must not depend on the disk having caught up.
  EXPECT_EQ(store().Read("a.json"), "{\"n\":1}\n");
  store().Flush();
  EXPECT_EQ(Raw("a.json"), "{\"n\":1}\n");
  EXPECT_TRUE(store().AllLanded());
  EXPECT_EQ(Names(), std::vector<std::string>{"a.json"});
}

TEST_F(FileStoreTest, OnAFullDiskTheSessionKeepsWhatItWroteAndTheNextWriteTriesAgain) {
  Put("a.json", "old\n");
  ASSERT_EQ(store().Read("a.json"), "old\n");
  LogCapture log;
  {
    FullDisk full;
    store().Write("a.json", "new\n");
    // Flushed inside the block, so that the background write happens while the limit is in force.
    store().Flush();
  }
  EXPECT_EQ(store().Read("a.json"), "new\n") << "the session goes on with what the player did";
  EXPECT_EQ(Raw("a.json"), "old\n");
  EXPECT_FALSE(store().AllLanded());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(Names(), std::vector<std::string>{"a.json"}) << "no temporary file stays";

  store().Write("a.json", "newer\n");
  store().Flush();
  EXPECT_EQ(Raw("a.json"), "newer\n");
  EXPECT_TRUE(store().AllLanded());
}

TEST_F(FileStoreTest, AFolderAtTheTemporaryNameDoesNotBlockTheSave) {
  // The folder has something in it, so it cannot simply be removed or replaced by a file.
  fs::create_directories(folder_ / "a.json.tmp" / "inside");
  store().Write("a.json", "1\n");
  store().Flush();
  EXPECT_EQ(Raw("a.json"), "1\n");
  EXPECT_TRUE(store().AllLanded());
  EXPECT_TRUE(fs::is_directory(folder_ / "a.json.tmp" / "inside")) << "what someone put there stays";
}

// Where a WriteTogether in another process is stopped dead (its step, as the store reports it).
int gStopAt = -1;

// Runs WriteTogether of A and B in a child process that dies at step STOP (-1: never).
void WriteTogetherInAChild(int stop) {
  FileStore::Instance().Flush();  // the data writer is idle when the process is copied
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    gStopAt = stop;
    FileStore::Instance().SetStepObserver([](int step) {
      // _exit runs no destructors and no exit handlers, so nothing is tidied up after the chosen
      // step.
      if (step == gStopAt) _exit(0);
    });
    const FileStore::Change changes[] = {{"a.json", "new a\n"}, {"b.json", "new b\n"}};
    // Status 1 means that the write itself failed. A planned stop and a completed write both give
    // 0, which the parent expects.
    _exit(FileStore::Instance().WriteTogether(changes) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(FileStoreTest, TwoFilesChangedTogetherAreTheOldPairOrTheNewOneWhereverTheProcessStops) {
  struct Case {
    const char* when;
    int stop;
  } cases[] = {
      {"once the journal is durable, before either file is replaced", 0},
      {"between the two replacements", 1},
      {"after both, before the journal is removed", 2},
      {"never", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    Put("a.json", "old a\n");
    Put("b.json", "old b\n");
    // The store holds the old pair in memory when the child is forked, as in a running session.
    ASSERT_TRUE(store().Read("a.json") && store().Read("b.json"));
    WriteTogetherInAChild(c.stop);
    // The next start.
    store().Forget();
    // Recover comes before the first read, so a journal left by the child is applied before anyone
    // sees the old files.
    store().Recover();
    // The new pair is due even for a stop at step 0: from then on the journal alone is enough to
    // finish the change.
    EXPECT_EQ(store().Read("a.json"), "new a\n");
    EXPECT_EQ(store().Read("b.json"), "new b\n");
    EXPECT_EQ(Raw("a.json"), "new a\n");
    EXPECT_EQ(Raw("b.json"), "new b\n");
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.json", "b.json"})) << "no journal or temporary file stays";
  }
}

TEST_F(FileStoreTest, APrivateFileIsTheOwnersOnlyAndStaysOutOfAReplaysSaves) {
  // A fixed mask makes the result predictable: an ordinary file asked for with 0666 ends up as
  // 0644.
  const mode_t old = ::umask(022);
  store().Write("Coin.json", "{}\n");
  store().Write("account.private", "{\"token\":\"t\"}\n");
  store().Flush();
  // Written over a file that was readable by all: the replacement is not.
  ::chmod((folder_ / "account.private").c_str(), 0644);
  store().Write("account.private", "{\"token\":\"u\"}\n");
  store().Flush();
  ::umask(old);
  struct stat info;
  ASSERT_EQ(::stat((folder_ / "account.private").c_str(), &info), 0);
  // The mask drops the file type bits and leaves the permissions.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat((folder_ / "Coin.json").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  EXPECT_EQ(Raw("account.private"), "{\"token\":\"u\"}\n");

  std::vector<std::string> saved;
  for (const SavedFile& save : SnapshotSaves(folder_.string())) saved.push_back(save.name);
  EXPECT_EQ(saved, std::vector<std::string>{"Coin.json"});

  // A crash's leftover temporary of a private file goes at the next start like any other.
  std::ofstream(folder_ / "account.private.tmp") << "half";
  store().Recover();
  EXPECT_FALSE(fs::exists(folder_ / "account.private.tmp"));
}

TEST_F(FileStoreTest, AJournalCutShortWasNeverDurableAndTheOldPairStands) {
  Put("a.json", "old a\n");
  Put("b.json", "old b\n");
  // After the header line each file has its name, its length in bytes and its text: "new a" and a
  // newline are 6 bytes. The closing "end" line marks the journal as complete.
  const std::string whole = "siren-dash journal 1\na.json\n6\nnew a\n\nb.json\n6\nnew b\n\nend\n";
  // The cuts leave an empty file, half of the header line, everything up to the first length
  // without its text, and a journal that lacks only the last two bytes of its end mark.
  for (size_t cut : {size_t(0), size_t(10), size_t(30), whole.size() - 2}) {
    SCOPED_TRACE(cut);
    Put(FileStore::kJournalName, whole.substr(0, cut));
    store().Recover();
    EXPECT_EQ(store().Read("a.json"), "old a\n");
    EXPECT_EQ(store().Read("b.json"), "old b\n");
    // A journal that is turned down is removed as well, so it is not looked at again on a later
    // start.
    EXPECT_FALSE(fs::exists(folder_ / FileStore::kJournalName));
  }
  // The same text uncut is applied, which shows that only the cutting made the others fail.
  Put(FileStore::kJournalName, whole);
  store().Recover();
  EXPECT_EQ(Raw("a.json"), "new a\n");
  EXPECT_EQ(Raw("b.json"), "new b\n");
}

TEST_F(FileStoreTest, TwoFilesThatCannotBothBeWrittenChangeNeitherOnDiskNorInMemory) {
  struct Case {
    const char* why;
    std::function<void(const fs::path&)> spoil;  // after both were read
    bool beforeReading;
  } cases[] = {
      {"the second is a folder", [](const fs::path& f) { fs::create_directory(f / "b.json"); }, true},
      {"the second became a folder after it was read",
       [](const fs::path& f) {
         fs::remove(f / "b.json");
         fs::create_directory(f / "b.json");
       },
       false},
      {"the disk is full", [](const fs::path&) {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::error_code ec;
    // The previous case may have left b.json as a folder; remove_all takes either kind.
    fs::remove_all(folder_ / "b.json", ec);
    Put("a.json", "old a\n");
    if (c.beforeReading) c.spoil(folder_);
    else std::ofstream(folder_ / "b.json") << "old b\n";
    store().Read("a.json");
    store().Read("b.json");
    if (!c.beforeReading) c.spoil(folder_);
    LogCapture log;
    const FileStore::Change changes[] = {{"a.json", "new a\n"}, {"b.json", "new b\n"}};
    bool saved = true;
    if (std::string(c.why) == "the disk is full") {
      // The limit covers only this call, so that the setup before it and the checks after it work
      // normally.
      FullDisk full;
      saved = store().WriteTogether(changes);
    } else {
      saved = store().WriteTogether(changes);
    }
    EXPECT_FALSE(saved);
    EXPECT_GE(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(store().Read("a.json"), "old a\n");
    EXPECT_EQ(Raw("a.json"), "old a\n");
    // In two cases b.json is a folder by now, so the check is only that the new text did not get
    // in.
    EXPECT_NE(store().Read("b.json"), "new b\n");
    EXPECT_FALSE(fs::exists(folder_ / FileStore::kJournalName));
    for (const std::string& name : Names()) EXPECT_FALSE(name.ends_with(".tmp")) << name;
  }
}

TEST_F(FileStoreTest, AFolderHeldByAnotherProcessIsRefusedAndLeftAsItWas) {
  Put("a.json", "mine\n");
  const std::string lock = (folder_ / FileStore::kLockName).string();
  const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);  // a descriptor of its own: flock tells it from the store's
  // Taken once the lock file exists, so it is part of the list that must stay the same.
  const auto before = Names();
  const auto stamp = fs::last_write_time(folder_ / FileStore::kLockName);
  std::string error;
  EXPECT_FALSE(FileStore::LockDataFolder(error));
  EXPECT_NE(error.find("already running with the data folder " + folder_.string()), std::string::npos) << error;
  EXPECT_EQ(Names(), before);
  // The refused attempt must not even rewrite the lock file.
  EXPECT_EQ(fs::last_write_time(folder_ / FileStore::kLockName), stamp);
  ::close(fd);
  error.clear();
  // Closing the descriptor released its lock, so the same call now succeeds.
  EXPECT_TRUE(FileStore::LockDataFolder(error)) << error;
}

}  // namespace
