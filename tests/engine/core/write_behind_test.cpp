// Files written behind the frame: readers see their own writes at once, the disk gets each file's
// texts in put order with superseded ones skipped, and nothing put is ever lost.
#include "engine/core/write_behind.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
namespace {

// A writer that records what it was given and can be held inside a write.
struct Disk {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> written;  // "path=text", in the order written
  bool holding = false;
  bool inWrite = false;

  static Disk& Get() {
    static Disk disk;
    return disk;
  }
  static void Write(std::string_view path, std::string_view text, void*) {
    Disk& d = Get();
    std::unique_lock lock(d.mutex);
    d.inWrite = true;
    d.changed.notify_all();
    d.changed.wait(lock, [&] { return !d.holding; });
    d.written.push_back(std::string(path) + "=" + std::string(text));
    d.inWrite = false;
  }
  void Hold() {
    std::lock_guard lock(mutex);
    holding = true;
  }
  void WaitInWrite() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return inWrite; });
  }
  void Release() {
    std::lock_guard lock(mutex);
    holding = false;
    changed.notify_all();
  }
  std::vector<std::string> Written() {
    std::lock_guard lock(mutex);
    return written;
  }
};

class WriteBehindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Disk& d = Disk::Get();
    std::lock_guard lock(d.mutex);
    d.written.clear();
    d.holding = false;
  }
  std::string Pending(std::string_view path) {
    char text[WriteBehind::kTextBytes];
    size_t size = 0;
    return writer.PendingText(path, text, size) ? std::string(text, size) : "(none)";
  }
  Disk& disk = Disk::Get();
  WriteBehind writer;
};

TEST_F(WriteBehindTest, AReaderSeesTheNewestTextUntilItIsWrittenAndSupersededTextsAreSkipped) {
  disk.Hold();
  ASSERT_TRUE(writer.Put("a", "1", Disk::Write));
  disk.WaitInWrite();  // "a=1" is being written
  EXPECT_EQ(Pending("a"), "1") << "the disk does not hold it yet";
  ASSERT_TRUE(writer.Put("a", "2", Disk::Write));
  ASSERT_TRUE(writer.Put("b", "x", Disk::Write));
  ASSERT_TRUE(writer.Put("a", "3", Disk::Write));
  EXPECT_EQ(Pending("a"), "3");
  EXPECT_EQ(Pending("b"), "x");
  EXPECT_EQ(Pending("c"), "(none)");
  disk.Release();
  writer.Flush();
  // "a=2" was never taken; "a=3", put after "b", follows it.
  EXPECT_EQ(disk.Written(), (std::vector<std::string>{"a=1", "b=x", "a=3"}));
  EXPECT_EQ(Pending("a"), "(none)");
}

TEST_F(WriteBehindTest, ForgetDropsAQueuedTextAndWaitsForTheOneBeingWritten) {
  disk.Hold();
  writer.Put("other", "0", Disk::Write);
  disk.WaitInWrite();                 // the worker is busy with "other"
  writer.Put("a", "1", Disk::Write);  // so this one is only queued
  writer.Forget("a");
  EXPECT_EQ(Pending("a"), "(none)");
  disk.Release();
  writer.Flush();
  EXPECT_EQ(disk.Written(), (std::vector<std::string>{"other=0"})) << "the queued text was dropped";

  disk.Hold();
  writer.Put("a", "2", Disk::Write);
  disk.WaitInWrite();  // "a=2" is being written
  size_t writtenWhenForgetReturned = 0;
  std::thread deleter([&] {  // the one caller while the test thread lets the disk go
    writer.Forget("a");
    writtenWhenForgetReturned = disk.Written().size();
  });
  disk.Release();
  deleter.join();
  EXPECT_EQ(writtenWhenForgetReturned, 2u) << "Forget returned only once the write in progress had ended";
}

TEST_F(WriteBehindTest, MoreFilesThanItsRoomAndTextsTooLongLoseNothing) {
  disk.Hold();
  writer.Put("held", "0", Disk::Write);
  disk.WaitInWrite();
  std::thread release([&] { disk.Release(); });
  // Past its room Put waits for the writer instead of dropping a file.
  std::vector<std::string> expected{"held=0"};
  for (size_t i = 0; i < 2 * WriteBehind::kFiles; ++i) {
    const std::string path = "f" + std::to_string(i);
    ASSERT_TRUE(writer.Put(path, "t", Disk::Write));
    expected.push_back(path + "=t");
  }
  release.join();
  // A text too long is refused, and an older one of that file is dropped, for the caller writes
  // the newer one itself.
  writer.Put("long", "old", Disk::Write);
  EXPECT_FALSE(writer.Put("long", std::string(WriteBehind::kTextBytes + 1, 'x'), Disk::Write));
  EXPECT_EQ(Pending("long"), "(none)");
  writer.Flush();
  std::vector<std::string> written = disk.Written();
  std::erase(written, "long=old");  // may have been taken before the refusal
  EXPECT_EQ(written, expected);
}

TEST(WriteBehind, ItsEndWritesEverythingStillQueued) {
  Disk& disk = Disk::Get();
  {
    std::lock_guard lock(disk.mutex);
    disk.written.clear();
  }
  {
    WriteBehind writer;
    for (int i = 0; i < 5; ++i) writer.Put("f" + std::to_string(i), "t", Disk::Write);
  }
  EXPECT_EQ(disk.Written().size(), 5u);
}

}  // namespace
}  // namespace engine
