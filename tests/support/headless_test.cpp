/*
 * Gives each test an empty data folder and a seeded, quiet engine, then restores the time scale
 * and stderr logging for the next test. TearDown shuts the engine down before it deletes the
 * folder the engine was using.
 */
#include "support/headless_test.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/screen.h"
#include "engine/platform/vibration.h"

namespace testing_support {

std::filesystem::path MakeTempFolder(const char* prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  // mkdtemp fills in the X's in place; on failure the test is marked failed but goes on with the
  // returned path.
  if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temporary folder from " << pattern;
  return pattern;
}

std::string ReadFileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void HeadlessTest::SetUp() {
  dataDir = MakeTempFolder("siren-dash-test");
  engine::Application::SetPersistentDataPath(dataDir.string());
  engine::Random::InitState(seed_);
  engine::Screen::SetSize(540, 960);
  engine::Vibration::Reset();
  engine::Debug::SetStderrEnabled(false);
}

void HeadlessTest::TearDown() {
  engine::Engine::Instance().Shutdown();
  engine::Time::SetTimeScale(1);
  engine::Debug::SetStderrEnabled(true);
  // With an error code a failed removal is ignored instead of thrown.
  std::error_code ignored;
  std::filesystem::remove_all(dataDir, ignored);
}

}  // namespace testing_support
