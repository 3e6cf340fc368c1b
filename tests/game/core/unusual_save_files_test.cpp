// Files that are not what a save should be, under both users of the data folder's store (the
// game's records and the demo's PlayerPrefs): nothing blocks, nothing is written over, the session
// goes on with what it wrote and does not claim it was saved.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/core/application.h"
#include "engine/core/file_store.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "game/core/coin.h"
#include "game/core/local_save.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

std::string ReadRaw(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// One user of the store: its file, a read (the default when absent) and a write of a number.
struct User {
  const char* name;
  const char* file;
  const char* text;  // a valid text of it holding 7
  std::function<int()> read;
  std::function<void(int)> write;
};

const User kUsers[] = {
    {"the game's balance", "Coin.json", "{\"CoinCount\":7}\n",
     [] {
       auto coin = game::LocalSave::Get<game::Coin>("Coin.json");
       return coin ? coin->CoinCount : -1;
     },
     [](int n) { game::LocalSave::Write("Coin.json", game::Coin{n}); }},
    {"the demo's preferences", "PlayerPrefs.json", "{\"selectedcar\":7}\n",
     [] { return engine::PlayerPrefs::GetInt("selectedcar", -1); },
     [](int n) { engine::PlayerPrefs::SetInt("selectedcar", n); }},
};

struct Shape {
  const char* name;
  std::function<void(const fs::path& file, const std::string& text)> make;
  bool readable;  // a link to a good file: read through, then replaced by a file of our own
};

const Shape kShapes[] = {
    {"a FIFO", [](const fs::path& p, const std::string&) { ASSERT_EQ(mkfifo(p.c_str(), 0666), 0); }, false},
    {"a link to a FIFO",
     [](const fs::path& p, const std::string&) {
       ASSERT_EQ(mkfifo(fs::path(p).concat(".pipe").c_str(), 0666), 0);
       fs::create_symlink(fs::path(p).concat(".pipe"), p);
     },
     false},
    {"a folder",
     [](const fs::path& p, const std::string& text) {
       fs::create_directory(p);
       std::ofstream(p / "inside") << text;
     },
     false},
    {"a file it may not read",
     [](const fs::path& p, const std::string& text) {
       std::ofstream(p) << text;
       fs::permissions(p, fs::perms::none);
     },
     false},
    {"a file far too large",
     [](const fs::path& p, const std::string& text) { std::ofstream(p) << std::string(2 << 20, ' ') + text; }, false},
    {"a link to a good file elsewhere",
     [](const fs::path& p, const std::string& text) {
       std::ofstream(p.parent_path().parent_path() / "elsewhere") << text;
       fs::create_symlink(p.parent_path().parent_path() / "elsewhere", p);
     },
     true},
};

// What is at PATH, to tell that it was not touched.
std::string Describe(const fs::path& path) {
  const fs::file_status status = fs::symlink_status(path);
  std::string d = std::to_string(int(status.type()));
  if (status.type() == fs::file_type::regular) d += ":" + ReadRaw(path);
  if (status.type() == fs::file_type::symlink) d += ":" + fs::read_symlink(path).string();
  if (status.type() == fs::file_type::directory) d += ":" + ReadRaw(path / "inside");
  return d;
}

TEST(UnusualSaveFiles, NeitherHangNorAreTouchedAndTheSessionKeepsItsWrites) {
  for (const User& user : kUsers) {
    for (const Shape& shape : kShapes) {
      SCOPED_TRACE(std::string(user.name) + " in " + shape.name);
      std::string pattern = (fs::temp_directory_path() / "siren-unusual-XXXXXX").string();
      ASSERT_NE(mkdtemp(pattern.data()), nullptr);
      const fs::path root = pattern, folder = root / "data", file = folder / user.file;
      fs::create_directories(folder);
      engine::Application::SetPersistentDataPath(folder.string());
      engine::PlayerPrefs::Reload();
      shape.make(file, user.text);
      const std::string before = Describe(file);

      engine::LogCapture log;
      int read = 0;
      {
        // Root reads anything; as nobody the file without permission is refused as for a player.
        const bool root = geteuid() == 0;
        if (root) fs::permissions(folder, fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
        if (root) fs::permissions(pattern, fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
        if (root) { ASSERT_EQ(seteuid(65534), 0); }
        read = user.read();
        if (root) { ASSERT_EQ(seteuid(0), 0); }
      }
      EXPECT_EQ(read, shape.readable ? 7 : -1);
      user.write(5);
      user.write(6);
      EXPECT_EQ(user.read(), 6) << "the session goes on with what it wrote";
      engine::FileStore::Instance().Flush();
      if (shape.readable) {
        EXPECT_EQ(fs::symlink_status(file).type(), fs::file_type::regular);
        EXPECT_EQ(ReadRaw(root / "elsewhere"), user.text) << "a link is replaced, never written through";
        EXPECT_TRUE(engine::FileStore::Instance().AllLanded());
      } else {
        std::error_code ec;  // back to readable, to compare its text
        fs::permissions(file, fs::perms::owner_read, fs::perm_options::add, ec);
        EXPECT_EQ(Describe(file), before);
        EXPECT_FALSE(engine::FileStore::Instance().AllLanded()) << "nothing may claim it was saved";
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_FALSE(fs::exists(fs::path(file).concat(".corrupt")));
      }
      engine::Application::SetPersistentDataPath(fs::temp_directory_path().string());
      engine::PlayerPrefs::Reload();
      fs::remove_all(root);
    }
  }
}

}  // namespace
