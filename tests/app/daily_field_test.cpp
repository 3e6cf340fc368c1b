// The real program's daily chase on screens of every shape, and with a ghost beside it: a bot
// attempt recorded at the portrait reference size plays to the same daily score and state hash
// when its replay says it was played on a larger, a landscape or a taller screen, while a career
// session does not (the screen's shape is part of its play); and racing the day's ghost changes
// nothing of the attempt, nor does a damaged ghost file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/input/replay_file.h"
#include "game/core/simulation_version.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kDate = "2026-12-26";

struct Session {
  int status = -1;
  std::string line;  // stdout, the last line
};

// The program with ARGS (our own paths and flags, nothing from outside), stderr to ERRORS.
Session Play(const std::string& args, const fs::path& errors) {
  const std::string command = std::string(SIREN_GAME) + " " + args + " 2>" + errors.string();
  Session run;
  FILE* out = popen(command.c_str(), "r");
  if (!out) return run;
  std::array<char, 4096> chunk;
  std::string all;
  while (size_t n = fread(chunk.data(), 1, chunk.size(), out)) all.append(chunk.data(), n);
  run.status = pclose(out);
  while (!all.empty() && all.back() == '\n') all.pop_back();
  run.line = all.substr(all.rfind('\n') == std::string::npos ? 0 : all.rfind('\n') + 1);
  return run;
}

std::string Text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class DailyField : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/daily-field-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    career_ = root_ / "career";
    fs::create_directories(career_);
  }
  void TearDown() override { fs::remove_all(root_); }

  Session Attempt() { return Play("--headless --bot --daily " + std::string(kDate) + " --data-dir " + career_.string(), root_ / "attempt.txt"); }
  // REPLAY again as if recorded on a WIDTH × HEIGHT screen.
  Session ReplayAt(const fs::path& replay, int width, int height) {
    engine::Replay r;
    std::string error;
    EXPECT_TRUE(engine::ReadReplayFile(replay.string(), game::kSimulationVersion, r, error)) << error;
    r.screenWidth = width;
    r.screenHeight = height;
    const fs::path copy = root_ / ("at-" + std::to_string(width) + "x" + std::to_string(height) + ".replay");
    fs::remove(copy);
    EXPECT_TRUE(engine::WriteReplayFile(copy.string(), r, error)) << error;
    return Play("--replay " + copy.string(), root_ / "replay.txt");
  }
  fs::path Kept(int n, const char* suffix) const {
    return career_ / "daily" / (std::string(kDate) + "-" + std::to_string(n) + suffix);
  }

  fs::path root_, career_;
};

TEST_F(DailyField, AnAttemptPlaysTheSameOnEveryScreenShapeWhereTheCareerDoesNot) {
  const Session attempt = Attempt();
  ASSERT_EQ(attempt.status, 0) << Text(root_ / "attempt.txt");
  ASSERT_NE(attempt.line.find("\"daily_score\":{\"seconds\":"), std::string::npos) << attempt.line;
  ASSERT_TRUE(fs::exists(Kept(1, ".replay")));
  struct Shape {
    int width, height;
  };
  for (Shape s : {Shape{540, 960}, Shape{1080, 1920}, Shape{960, 540}, Shape{540, 1260}}) {
    const Session replayed = ReplayAt(Kept(1, ".replay"), s.width, s.height);
    EXPECT_EQ(replayed.status, 0) << Text(root_ / "replay.txt");
    EXPECT_EQ(replayed.line, attempt.line) << "replayed at " << s.width << "x" << s.height;
  }
  // The same rewrite of a career session does reach its play: the landscape view shows more.
  const fs::path career = root_ / "career.replay";
  const Session recorded = Play("--headless --bot --seed 3 --frames 5400 --record " + career.string() + " --data-dir " +
                                (root_ / "seed3").string(),
                            root_ / "career.txt");
  ASSERT_EQ(recorded.status, 0) << Text(root_ / "career.txt");
  EXPECT_EQ(ReplayAt(career, 540, 960).line, recorded.line);
  EXPECT_NE(ReplayAt(career, 960, 540).line, recorded.line);
}

TEST_F(DailyField, RacingTheDaysGhostOrADamagedOneChangesNothingOfTheAttempt) {
  const Session first = Attempt();
  ASSERT_EQ(first.status, 0) << Text(root_ / "attempt.txt");
  ASSERT_TRUE(fs::exists(Kept(1, ".ghost")));
  const std::string log = (career_ / "siren-dash.log").string();
  EXPECT_EQ(Text(log).find("racing the ghost"), std::string::npos) << "the day's first attempt has none to race";

  const Session second = Attempt();
  EXPECT_EQ(second.status, 0) << Text(root_ / "attempt.txt");
  EXPECT_EQ(second.line, first.line);
  EXPECT_NE(Text(log).find("racing the ghost of the day's best attempt"), std::string::npos) << Text(log);
  // The same inputs drove the same path: the second ghost is the first, byte for byte.
  EXPECT_EQ(Text(Kept(2, ".ghost")), Text(Kept(1, ".ghost")));

  // Both ghosts damaged: the attempt plays without one, says why, and still keeps its replay.
  std::string cut = Text(Kept(1, ".ghost"));
  std::ofstream(Kept(1, ".ghost"), std::ios::binary | std::ios::trunc) << cut.substr(0, cut.size() / 2);
  std::ofstream(Kept(2, ".ghost"), std::ios::binary | std::ios::trunc) << "not a ghost";
  const Session third = Attempt();
  EXPECT_EQ(third.status, 0) << Text(root_ / "attempt.txt");
  EXPECT_EQ(third.line, first.line);
  EXPECT_NE(Text(log).find(Kept(1, ".ghost").string() + " cannot be used (damaged (checksum))"), std::string::npos)
      << Text(log);
  EXPECT_NE(Text(log).find(Kept(2, ".ghost").string() + " cannot be used (not a ghost file)"), std::string::npos);
  EXPECT_TRUE(fs::exists(Kept(3, ".replay")));
  EXPECT_TRUE(fs::exists(Kept(3, ".ghost")));
}

}  // namespace
