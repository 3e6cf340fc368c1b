#pragma once
// What every headless game test starts from: a data folder of its own (made fresh by mkdtemp, so
// two checkouts running the tests at once never share one), the shared random source seeded, a
// portrait screen, no vibration left over and the log kept off stderr. TearDown shuts the engine
// down, puts the time scale back and removes the folder.
//
//   class MyTest : public testing_support::HeadlessTest {};   // seed 20240611
//   class Seeded : public testing_support::HeadlessTest { Seeded() : HeadlessTest(7) {} };
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace testing_support {

class HeadlessTest : public ::testing::Test {
 protected:
  static constexpr uint64_t kDefaultSeed = 20240611;

  explicit HeadlessTest(uint64_t seed = kDefaultSeed) : seed_(seed) {}

  void SetUp() override;
  void TearDown() override;

  std::filesystem::path dataDir;

 private:
  uint64_t seed_;
};

// A fresh, empty folder under the system's temporary folder, named after PREFIX; the test removes it.
std::filesystem::path MakeTempFolder(const char* prefix);
// The bytes of FILE, or "" when it cannot be read.
std::string ReadFileText(const std::filesystem::path& file);

}  // namespace testing_support
