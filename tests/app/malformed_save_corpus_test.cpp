// The game against every save file it reads, in every bad shape a disk or a player can leave:
// the texts of tests/data/saves/bad, and files that exist but cannot be read (a FIFO, a link to
// one, a folder, a device, one far too large, no read permission). The real program plays
// with the bot; each run must end normally, name the file in a warning of its log, play as if
// the file were absent and keep the bad bytes (in the file itself or in NAME.corrupt). The
// texts of tests/data/saves/edge are valid records at the edges of their range: the game plays
// on without undefined behaviour and never loses a level.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The saves the game reads in the first minutes of play. "shop.json" is read only when the bot
// happens to open the shop; the save store's own tests and fuzz targets cover it.
const std::vector<std::string> kSaveFiles = {"Coin.json",       "Lead.json",          "LocalLevel.json",
                                             "LevelTerm.json",  "RandomLevel.json",   "CarIdFile.json",
                                             "Expression.json", "SoundAndMusic.json", "Exhaust.json"};
constexpr const char* kFrames = "8000";  // long enough for the bot to tap through the start and pass a level
constexpr const char* kSeed = "7";

std::string ReadRaw(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// How the game is started: as the user nobody (root reads every file, a player does not), on a
// full disk (no file may grow: writes fail as they do when the disk is full).
struct Conditions {
  bool asNobody = false;
  bool fullDisk = false;
};

// The game's exit status, playing headless with the bot in FOLDER; its stderr goes to ERRORS.
int Play(const fs::path& folder, Conditions conditions = {}, std::string* errors = nullptr) {
  const std::string dir = folder.string();
  const char* argv[] = {SIREN_GAME, "--headless", "--bot",      "--frames",  kFrames,
                        "--seed",   kSeed,        "--data-dir", dir.c_str(), nullptr};
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(pipeEnds[1], 2);
    close(pipeEnds[0]);
    if (conditions.asNobody && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(126);
    if (conditions.fullDisk) {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit none{0, 0};
      setrlimit(RLIMIT_FSIZE, &none);
    }
    execv(SIREN_GAME, const_cast<char**>(argv));
    _exit(127);
  }
  close(pipeEnds[1]);
  std::string text;
  char chunk[4096];
  for (ssize_t n; (n = read(pipeEnds[0], chunk, sizeof chunk)) != 0;)
    if (n > 0)
      text.append(chunk, size_t(n));
    else if (errno != EINTR)
      break;
  close(pipeEnds[0]);
  if (errors) *errors = std::move(text);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Every save the game left in FOLDER, by name.
std::map<std::string, std::string> Saves(const fs::path& folder) {
  std::map<std::string, std::string> saves;
  for (const std::string& name : kSaveFiles)
    if (fs::is_regular_file(fs::symlink_status(folder / name))) saves[name] = ReadRaw(folder / name);
  return saves;
}

// Whether the log in FOLDER has a line of LEVEL that names FILE.
bool LogNames(const fs::path& folder, const std::string& level, const std::string& file) {
  std::istringstream log(ReadRaw(folder / "siren-dash.log"));
  for (std::string line; std::getline(log, line);)
    if (line.starts_with(level + ": ") && line.find(folder.string() + "/" + file) != std::string::npos) return true;
  return false;
}

std::vector<std::string> Listed(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(SIREN_TEST_DATA) / folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

class SaveCorpus : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "siren-corpus-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    ASSERT_EQ(Play(Folder("clean")), 0);
    clean_ = Saves(root_ / "clean");
    ASSERT_TRUE(clean_.contains("LocalLevel.json")) << "the bot should have passed a level";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  fs::path Folder(const std::string& name) {
    fs::path folder = root_ / name;
    fs::create_directories(folder);
    return folder;
  }

  fs::path root_;
  std::map<std::string, std::string> clean_;
};

using BadText = SaveCorpus;

// The text of tests/data/saves/bad/SHAPE, or one far too large, as each save file in turn.
TEST_P(BadText, EverySaveFileHoldingItPlaysAsAbsentAndKeepsItsBytes) {
  const std::string text = ReadRaw(fs::path(SIREN_TEST_DATA) / "saves/bad" / GetParam());
  for (const std::string& file : kSaveFiles) {
    SCOPED_TRACE(file);
    const fs::path folder = Folder(file);
    std::ofstream(folder / file, std::ios::binary) << text;
    ASSERT_EQ(Play(folder), 0);
    EXPECT_TRUE(LogNames(folder, "warning", file));
    // The bad bytes survive: the game left the file alone or copied it aside first.
    if (ReadRaw(folder / file) != text) { EXPECT_EQ(ReadRaw(fs::path(folder / file).concat(".corrupt")), text); }
    // Played as if absent: every save is what the clean run made, byte for byte.
    std::map<std::string, std::string> saves = Saves(folder);
    if (!clean_.contains(file)) saves.erase(file);
    EXPECT_EQ(saves, clean_);
    EXPECT_FALSE(fs::exists(fs::path(folder / file).concat(".tmp")));
  }
}

INSTANTIATE_TEST_SUITE_P(Saves, BadText, ::testing::ValuesIn(Listed("saves/bad")), TestName);

using UnreadableFile = SaveCorpus;

// Files that exist but are not for reading: the game must not block on them, must say so, and
// must leave them exactly as they are.
TEST_P(UnreadableFile, EverySaveFileOfThisKindIsLeftUntouched) {
  const std::map<std::string, std::function<void(const fs::path&)>> makers = {
      {"fifo", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0666), 0); }},
      {"link-to-fifo",
       [](const fs::path& p) {
         const fs::path fifo = fs::path(p).concat(".pipe");
         ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
         fs::create_symlink(fifo, p);
       }},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"too-large", [](const fs::path& p) { std::ofstream(p) << std::string(3 << 20, ' ') + "{}"; }},
      {"no-permission",
       [](const fs::path& p) {
         std::ofstream(p) << R"({"CoinCount":120})";
         fs::permissions(p, fs::perms::none);
       }},
  };
  const bool root = geteuid() == 0;
  for (const std::string& file : kSaveFiles) {
    SCOPED_TRACE(file);
    const fs::path folder = Folder(file);
    makers.at(GetParam())(folder / file);
    const fs::file_status before = fs::symlink_status(folder / file);
    // As root the game would read a file without permission: play as nobody, in a folder it owns.
    const bool asNobody = root && GetParam() == "no-permission";
    if (asNobody) { ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0); }
    ASSERT_EQ(Play(folder, {.asNobody = asNobody}), 0);
    EXPECT_TRUE(LogNames(folder, "warning", file));
    EXPECT_TRUE(LogNames(folder, "error", file));
    EXPECT_EQ(fs::symlink_status(folder / file).type(), before.type());
    if (GetParam() == "too-large") { EXPECT_EQ(fs::file_size(folder / file), (3u << 20) + 2); }
    if (GetParam() == "no-permission") {
      fs::permissions(folder / file, fs::perms::owner_read);
      EXPECT_EQ(ReadRaw(folder / file), R"({"CoinCount":120})");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Saves, UnreadableFile,
                         ::testing::Values("fifo", "link-to-fifo", "folder", "device", "too-large", "no-permission"),
                         TestName);

using UnwritableFolder = SaveCorpus;

// A data folder the game cannot write to, or a full disk: every old save stays as it was, the game
// plays on, and each failed save is an error that reaches stderr (the log file may be the first
// thing the disk refuses).
TEST_P(UnwritableFolder, KeepsEveryOldSave) {
  const fs::path folder = Folder("old");
  for (const auto& [name, text] : clean_) std::ofstream(folder / name, std::ios::binary) << text;
  // An older run's saves: the same files, but the level and the balance of a player further on.
  std::ofstream(folder / "LocalLevel.json", std::ios::binary) << "{\"level\":12,\"levelType\":0,\"nextType\":3}\n";
  std::ofstream(folder / "Coin.json", std::ios::binary) << "{\"CoinCount\":120}\n";
  const std::map<std::string, std::string> before = Saves(folder);
  Conditions conditions;
  if (GetParam() == "read-only-folder") {
    if (geteuid() == 0)
      conditions.asNobody = true;  // root writes anywhere; nobody cannot write the root-owned folder
    else
      fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  } else {
    conditions.fullDisk = true;
  }
  std::string errors;
  ASSERT_EQ(Play(folder, conditions, &errors), 0);
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(Saves(folder), before);
  EXPECT_NE(errors.find("error: cannot write " + folder.string() + "/Coin.json"), std::string::npos) << errors;
  // The session went on with its own progress, and does not claim it was saved.
  EXPECT_NE(errors.find("coins (NOT all saved"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("(saved in"), std::string::npos) << errors;
  for (const auto& entry : fs::directory_iterator(folder))
    EXPECT_FALSE(entry.path().string().ends_with(".tmp")) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Saves, UnwritableFolder, ::testing::Values("read-only-folder", "full-disk"), TestName);

using EdgeValue = SaveCorpus;

// Valid records at the edges of their range (tests/data/saves/edge/FILE.CASE): the game plays on,
// and the level it saves is never below the one it was given.
TEST_P(EdgeValue, PlaysOnAndNeverLosesALevel) {
  const std::string name = GetParam();
  const std::string file = name.substr(0, name.rfind('.'));
  const fs::path folder = Folder(name);
  fs::copy_file(fs::path(SIREN_TEST_DATA) / "saves/edge" / name, folder / file);
  ASSERT_EQ(Play(folder), 0);
  if (file != "LocalLevel.json") return;
  const std::string given = ReadRaw(fs::path(SIREN_TEST_DATA) / "saves/edge" / name);
  const std::string saved = ReadRaw(folder / file);
  auto level = [](const std::string& text) { return std::stoll(text.substr(text.find(':') + 1)); };
  EXPECT_GE(level(saved), std::max<long long>(level(given), 1)) << saved;
}

INSTANTIATE_TEST_SUITE_P(Saves, EdgeValue, ::testing::ValuesIn(Listed("saves/edge")), TestName);

}  // namespace
