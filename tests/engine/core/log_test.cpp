// The debug log's file: capped and rotated, repeats thinned out, errors never lost to a full disk.
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Each test writes its log into a fresh temporary folder and compares the bytes on disk with what
// was said. Debug keeps its open file, its repeat counts and its stderr switch in static state, so
// SetUp and TearDown reset them around each test. Tests close the log before reading the file
// back, and stderr is off so that only deliberate fallback output can appear there.
class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "siren-log-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so the string holds the real folder name only after
    // this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    Debug::ForgetRepeats();
    Debug::SetStderrEnabled(false);
  }
  void TearDown() override {
    Debug::CloseLogFile();
    Debug::SetStderrEnabled(true);
    Debug::ForgetRepeats();
    fs::remove_all(folder_);
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static int Lines(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }

  fs::path folder_;
};

TEST_F(LogFileTest, TheFileIsCappedAndRotatedToOneOlderFile) {
  const fs::path log = folder_ / "game.log";
  ASSERT_TRUE(Debug::OpenLogFile(log.string(), 1000));
  // The lines add up to 70 + 720 + 3600 = 4390 bytes, more than four times the cap, so the log
  // rotates repeatedly and the oldest lines are dropped.
  for (int i = 0; i < 500; ++i) Debug::Log("line " + std::to_string(i));
  Debug::CloseLogFile();

  EXPECT_LE(fs::file_size(log), 1000u);
  // The older file may pass the cap by a little, because the line that reaches the cap is still
  // written whole before the rotation.
  EXPECT_LE(fs::file_size(folder_ / "game.log.1"), 1100u);
  EXPECT_GE(fs::file_size(folder_ / "game.log.1"), 1000u);
  EXPECT_FALSE(fs::exists(folder_ / "game.log.1.1"));
  // The newest lines are in the newest file, in order, none lost between the two.
  const std::string newest = Read(log);
  EXPECT_NE(newest.find("line 499\n"), std::string::npos);
  const std::string older = Read(folder_ / "game.log.1");
  const int firstNewest = std::stoi(newest.substr(5));
  EXPECT_NE(older.find("line " + std::to_string(firstNewest - 1) + "\n"), std::string::npos);

  // A log already over its cap at start is rotated before anything is added.
  ASSERT_TRUE(Debug::OpenLogFile(log.string(), 10));
  Debug::Log("fresh");
  Debug::CloseLogFile();
  EXPECT_EQ(Read(log), "fresh\n");
  EXPECT_EQ(Read(folder_ / "game.log.1"), newest);
}

TEST_F(LogFileTest, ALineSaidAgainAndAgainIsThinnedOutButEveryErrorIsKept) {
  const fs::path log = folder_ / "game.log";
  ASSERT_TRUE(Debug::OpenLogFile(log.string()));
  LogCapture capture;
  for (int i = 0; i < 1000; ++i) {
    // The two warnings alternate with an error, so no line directly follows itself: repeats have
    // to be counted per text, not by comparing with the previous line.
    Debug::LogWarning("设置速度");
    Debug::LogWarning("设置生命值");
    Debug::LogError("cannot write Coin.json: No space left on device");
  }
  Debug::Log("设置速度");  // a plain line of the same text is another line
  Debug::CloseLogFile();

  EXPECT_EQ(capture.lines.size(), 3001u) << "tests still see every line";
  const std::string text = Read(log);
  std::string expected;
  // A repeated warning is written the first three times as it is, then only at the 10th, 100th and
  // 1000th, which makes six lines for 1000 calls.
  for (const char* said : {"", "", "", " (said 10 times)", " (said 100 times)", " (said 1000 times)"})
    expected += std::string("warning: 设置速度") + said + "\n";
  EXPECT_NE(text.find("warning: 设置速度 (said 100 times)\n"), std::string::npos);
  EXPECT_NE(text.find("warning: 设置生命值 (said 1000 times)\n"), std::string::npos);
  EXPECT_EQ(text.find("(said 4 times)"), std::string::npos);
  // Six lines for each of two warnings, 1000 errors and one plain line make 1013.
  EXPECT_EQ(Lines(text), 2 * 6 + 1000 + 1);
  std::string speeds;
  // Each match is copied up to and including its newline, and the search resumes at that newline.
  // The plain line lacks the "warning: " prefix and is not collected.
  for (size_t at = 0; (at = text.find("warning: 设置速度", at)) != std::string::npos; at = text.find('\n', at))
    speeds += text.substr(at, text.find('\n', at) + 1 - at);
  EXPECT_EQ(speeds, expected);
}

TEST_F(LogFileTest, ErrorsReachStderrWhenTheDiskIsFull) {
  // On Linux this device opens normally but fails each write with "no space left". SetUp turned
  // stderr off, so the errors captured below come from the fallback for failed writes.
  ASSERT_TRUE(Debug::OpenLogFile("/dev/full"));
  ::testing::internal::CaptureStderr();
  Debug::LogWarning("a warning the full disk swallows");
  Debug::LogError("cannot write Coin.json: No space left on device");
  Debug::LogError("cannot write Coin.json: No space left on device");
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err,
            "error: cannot write Coin.json: No space left on device\n"
            "error: cannot write Coin.json: No space left on device\n");
}

TEST_F(LogFileTest, TheLogIsNeverOpenedThroughALinkOrOnAFifo) {
  const fs::path victim = folder_ / "victim.txt";
  std::ofstream(victim) << "keep me";
  fs::create_symlink(victim, folder_ / "linked.log");
  // Opening a FIFO for writing normally blocks until a reader appears, so a log that did not
  // refuse it could hang here.
  ASSERT_EQ(mkfifo((folder_ / "fifo.log").c_str(), 0666), 0);
  for (const char* name : {"linked.log", "fifo.log"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Debug::OpenLogFile((folder_ / name).string()));
    Debug::LogError("a line that must not land anywhere");
    Debug::CloseLogFile();
  }
  EXPECT_EQ(Read(victim), "keep me");
  EXPECT_TRUE(fs::is_symlink(folder_ / "linked.log"));
  // An ordinary name in the same folder still opens, which shows that the refusals come from the
  // kind of file and not from the folder.
  EXPECT_TRUE(Debug::OpenLogFile((folder_ / "plain.log").string()));
}

}  // namespace
}  // namespace engine
