// What a submitted run must be before it is played again: a person's daily attempt of the date,
// from the daily start, no longer than an attempt can be, clocked as a real screen clocks frames.
#include "game/flow/daily_run_check.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/core/simulation_version.h"

namespace {

using game::DailyRunLimits;

const char* const kDate = "2026-12-26";

// A minute at 60 Hz on the day's seed from the daily start: a run the check lets through.
engine::Replay GoodRun() {
  engine::Replay r;
  r.simulationVersion = game::kSimulationVersion;
  r.seed = game::DailyDay::Of(kDate)->seed;
  r.daily = true;
  r.language = "English";
  r.screenWidth = 540;
  r.screenHeight = 960;
  r.saves = game::DailyChase::StartSaves();
  r.tape.frameTimes = {{1, 0.0}, {3600, 1.0 / 60}};
  r.tape.inputs.push_back({5, engine::InputKind::Pointer, engine::InputMoment::Poll, 0, 0, {270, 130}, false});
  return r;
}

std::string Why(const engine::Replay& r) {
  return game::WhyNotADailyRun(r, *game::DailyDay::Of(kDate), game::DailyChase::StartSaves());
}

TEST(DailyRunCheckTest, EachWayARunIsNotADailyAttemptIsNamed) {
  ASSERT_EQ(Why(GoodRun()), "");
  const struct {
    const char* name;
    std::function<void(engine::Replay&)> spoil;
    const char* reason;
  } cases[] = {
      {"not daily", [](engine::Replay& r) { r.daily = false; }, "not a daily chase attempt"},
      {"the bot", [](engine::Replay& r) { r.bot = true; }, "built-in bot"},
      {"another day's seed", [](engine::Replay& r) { r.seed = game::DailyDay::Of("2026-12-25")->seed; },
       "not the daily seed of 2026-12-26"},
      {"no screen", [](engine::Replay& r) { r.screenWidth = 0; }, "screen size"},
      {"coins to start with", [](engine::Replay& r) { r.saves.push_back({"Coin.json", "{\"CoinCount\":99999}\n"}); },
       "daily chase's saves"},
      {"another level", [](engine::Replay& r) { r.saves[1].bytes = "{\"level\":1,\"levelType\":0,\"nextType\":1}\n"; },
       "daily chase's saves"},
      {"too long a game", [](engine::Replay& r) { r.tape.frameTimes.push_back({uint32_t(21 * 3600), 1.0 / 60}); },
       "longer than a daily run"},
      {"too many frames", [](engine::Replay& r) { r.tape.frameTimes = {{uint32_t(DailyRunLimits::kMaxFrames + 1), 0.004}}; },
       "longer than a daily run"},
      {"a stalled frame", [](engine::Replay& r) { r.tape.frameTimes.push_back({1, 1.5}); }, "longer than any screen"},
      {"a racing clock", [](engine::Replay& r) { r.tape.frameTimes.push_back({200, 1.0 / 1000}); }, "not a real screen's"},
      {"a crawling clock", [](engine::Replay& r) { r.tape.frameTimes.push_back({200, 0.1}); }, "not a real screen's"},
  };
  for (const auto& c : cases) {
    engine::Replay r = GoodRun();
    c.spoil(r);
    EXPECT_NE(Why(r).find(c.reason), std::string::npos) << c.name << ": " << Why(r);
  }
}

TEST(DailyRunCheckTest, AFewHitchesPassAsARealScreenHasThemAndTheSavesMayComeInAnyOrder) {
  engine::Replay r = GoodRun();
  // A long first frame (the switch into the attempt, as a window makes it) and a handful of slow ones: allowed.
  r.tape.frameTimes = {{1, 0.4}, {2000, 1.0 / 60}, {8, 0.08}, {2000, 1.0 / 144}};
  std::swap(r.saves.front(), r.saves.back());
  EXPECT_EQ(Why(r), "");
  // One in a hundred at most over a long run; the eleventh stray frame of a short one is too many.
  r.tape.frameTimes = {{40000, 1.0 / 60}, {400, 0.06}};
  EXPECT_EQ(Why(r), "");
  r.tape.frameTimes = {{40000, 1.0 / 60}, {405, 0.06}};
  EXPECT_NE(Why(r), "");
  r.tape.frameTimes = {{600, 1.0 / 60}, {11, 0.001}};
  EXPECT_NE(Why(r), "");
}

TEST(DailyRunCheckTest, BytesAreReadForThisSimulationAndTheDateMustBeOne) {
  engine::Replay read;
  std::string reason;
  const std::string good = engine::EncodeReplay(GoodRun());
  EXPECT_TRUE(game::ReadDailyRun(good, kDate, game::DailyChase::StartSaves(), read, reason)) << reason;
  EXPECT_EQ(read, GoodRun());

  engine::Replay other = GoodRun();
  other.simulationVersion = game::kSimulationVersion + 1;
  const struct {
    std::string bytes, date, reason;
  } cases[] = {
      {engine::EncodeReplay(other), kDate, "simulation version"},
      {good.substr(0, good.size() - 3), kDate, "not a valid replay"},
      {good, "2026-12-26\n{\"x\":1}", "is not a date"},
      {std::string(DailyRunLimits::kMaxBytes + 1, 'x'), kDate, "too large"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(game::ReadDailyRun(c.bytes, c.date, game::DailyChase::StartSaves(), read, reason)) << c.reason;
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
    EXPECT_EQ(read, engine::Replay{});
  }
}

}  // namespace
