// The verifier pool over real `siren-dash --verify` workers: a person's daily attempt is accepted
// at the score the game gave it, every kind of run that is not one is refused with its reason,
// edited inputs make another run ranked at its own score, a claim that differs is refused, and a
// full queue, a dead worker or a silent one is answered at once or in bounded time, never a hang.
#include "server/process_verifier.h"

#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <thread>

#include "engine/core/log.h"
#include "engine/input/replay_file.h"
#include "game/core/simulation_version.h"
#include "server/support/wait_for.h"
#include "support/daily_run_maker.h"
#include "support/headless_test.h"

namespace {

using server::ProcessVerifier;
using server::Verdict;
using server::VerifyJob;

// Job uses this date unless told otherwise, and the recording is made for it, so a plain
// Job(replay) is a matching pair. The cases for a wrong day have to name some other date.
const char* const kDate = "2026-12-26";

// One thumb-played attempt of 30 seconds of run, made once for the whole program.
const testing_support::MadeRun& Genuine() {
  // The lambda runs on the first call and its result is kept until the program ends, so the
  // reference stays good in every test. A failed recording is reported only in the test that
  // called first; later tests get the same made value, which is why the first test asserts that
  // the replay is not empty.
  static const testing_support::MadeRun run = [] {
    testing_support::DailyRunScript script;
    script.date = kDate;
    script.seed = 4;
    script.runSeconds = 30;
    script.assets = SIREN_ASSET_DIR;
    testing_support::MadeRun made;
    std::string error;
    engine::Debug::SetStderrLevel(engine::LogLevel::Error);
    EXPECT_TRUE(testing_support::MakeDailyRun(script, made, error)) << error;
    return made;
  }();
  return run;
}

// Tests that must know which worker gets a job, or when the queue is full, pass their own small
// numbers.
server::ProcessVerifierOptions Options(int workers = 2, size_t queue = 8) {
  server::ProcessVerifierOptions o;
  o.program = SIREN_GAME;
  o.arguments = {"--assets", SIREN_ASSET_DIR};
  o.workers = workers;
  o.queue = queue;
  return o;
}

// The claim fields are left as VerifyJob sets them, so a test that wants a claim checked fills in
// claimedSeconds and claimedCoins itself.
VerifyJob Job(std::string replay, std::string date = kDate) {
  VerifyJob job;
  job.date = std::move(date);
  job.replay = std::move(replay);
  return job;
}

// EXPECT is used because ASSERT can return only from a void function. After a failed decode the
// caller still gets r, in whatever state the decoder left it.
engine::Replay Decoded(const std::string& bytes) {
  engine::Replay r;
  std::string error;
  EXPECT_TRUE(engine::DecodeReplay(bytes, game::kSimulationVersion, r, error)) << error;
  return r;
}

using server_test::WaitFor;

// A worker program that misbehaves (BEHAVIOUR: shell lines) the first time it is started and is
// the real worker every time after.
class FirstWorkerMisbehaves {
 public:
  // The script tells its first start from later ones by the file "started": when it is absent the
  // script creates it and runs the behaviour, and when it is there the script execs the game with
  // the same arguments. The exec keeps the process id, so the pool's child is the game itself and
  // not a shell around it.
  explicit FirstWorkerMisbehaves(const std::string& behaviour)
      : folder_(testing_support::MakeTempFolder("siren-dash-verifier")) {
    // The stream is a temporary, closed at the end of this statement. The script has to be closed
    // before it is started, since Linux refuses to execute a file that is still open for writing.
    std::ofstream(folder_ / "worker") << "#!/bin/sh\n"
                                      << "if [ -e '" << (folder_ / "started").string() << "' ]; then exec '" << SIREN_GAME
                                      << "' \"$@\"; fi\n"
                                      << ": > '" << (folder_ / "started").string() << "'\n"
                                      << behaviour << "\n";
    std::filesystem::permissions(folder_ / "worker", std::filesystem::perms::owner_all);
  }
  // The pool starts its replacement workers from this same script, so the object must outlive the
  // pool; the tests declare it first.
  ~FirstWorkerMisbehaves() { std::filesystem::remove_all(folder_); }
  std::string program() const { return (folder_ / "worker").string(); }

 private:
  std::filesystem::path folder_;
};

// TMPDIR pointed at a folder of the test's own while it lives, so what the workers leave is seen.
class PrivateTmp {
 public:
  // The comma runs Genuine() first, so the recording's own temporary files cannot land in the
  // watched folder. Child processes get their environment when they start, so this object has to
  // be made before the pool.
  PrivateTmp() : folder_((Genuine(), testing_support::MakeTempFolder("siren-dash-tmp"))) {
    ::setenv("TMPDIR", folder_.c_str(), 1);
  }
  ~PrivateTmp() {
    ::unsetenv("TMPDIR");
    std::filesystem::remove_all(folder_);
  }
  // A living worker may still hold files here, so the tests ask only after the pool has been
  // destroyed.
  bool empty() const { return std::filesystem::is_empty(folder_); }

 private:
  std::filesystem::path folder_;
};

TEST(ProcessVerifierTest, APersonsAttemptIsAcceptedAtItsScoreAndAClaimMustMatchIt) {
  const testing_support::MadeRun& run = Genuine();
  ASSERT_FALSE(run.replay.empty());
  ASSERT_GT(run.seconds, 29.9);  // the thumb kept the car alive, and the recording stopped it
  ProcessVerifier pool(Options());
  const Verdict v = pool.Verify(Job(run.replay));
  ASSERT_EQ(v.kind, Verdict::Kind::Accepted) << v.reason;
  // The seconds are compared exactly, not within a tolerance: playing the inputs again has to give
  // the same double the game computed.
  EXPECT_EQ(v.seconds, run.seconds);
  EXPECT_EQ(v.coins, run.coins);
  EXPECT_EQ(v.frames, run.frames);

  // A claim may be off by the rounding to one decimal but no more. A run of 30.04 s claimed as
  // 30.0 is 0.04 away and accepted, while the last row is a full 0.1 away and refused.
  const struct {
    double seconds;
    int coins;
    Verdict::Kind kind;
  } claims[] = {
      {std::round(run.seconds * 10) / 10, run.coins, Verdict::Kind::Accepted},  // as the game shows it
      {run.seconds + 5, run.coins, Verdict::Kind::Refused},
      {run.seconds, run.coins + 1, Verdict::Kind::Refused},
      {run.seconds + 0.1, run.coins, Verdict::Kind::Refused},
  };
  for (const auto& c : claims) {
    VerifyJob job = Job(run.replay);
    job.claimedSeconds = c.seconds;
    job.claimedCoins = c.coins;
    const Verdict claimed = pool.Verify(job);
    EXPECT_EQ(claimed.kind, c.kind) << c.seconds << " s, " << c.coins << " coins: " << claimed.reason;
    if (c.kind == Verdict::Kind::Refused) {
      EXPECT_EQ(claimed.reason, "claimed score differs from the re-simulated one");
    }
  }
}

TEST(ProcessVerifierTest, EveryRunThatIsNotAPersonsDailyAttemptIsRefusedWithItsReason) {
  const std::string& good = Genuine().replay;
  // The replay is decoded, changed and encoded again, so the bytes stay well formed and the
  // refusal comes from the changed field and not from a broken file.
  auto edited = [&](std::function<void(engine::Replay&)> edit) {
    engine::Replay r = Decoded(good);
    edit(r);
    return engine::EncodeReplay(r);
  };
  // Each reason is a part of the expected text, because the full one can carry details such as the
  // date. The over-long case adds 80000 frames of 1/60 s, about 1333 s, to the genuine run. The
  // clock case keeps the frame count but gives every frame 1 ms, a screen of 1000 frames a second.
  const struct {
    const char* name;
    VerifyJob job;
    const char* reason;
  } cases[] = {
      {"malformed", Job(good.substr(0, good.size() / 2)), "not a valid replay"},
      {"not a replay", Job("{\"score\":9999}"), "not a siren-dash replay"},
      {"another simulation", Job(edited([](engine::Replay& r) { ++r.simulationVersion; })), "simulation version"},
      {"not daily", Job(edited([](engine::Replay& r) { r.daily = false; })), "not a daily chase attempt"},
      {"the bot", Job(edited([](engine::Replay& r) { r.bot = true; })), "played by the built-in bot"},
      {"another date", Job(good, "2026-12-27"), "not the daily seed of 2026-12-27"},
      {"no date", Job(good, "today"), "is not a date"},
      {"a richer start", Job(edited([](engine::Replay& r) { r.saves.push_back({"Coin.json", "{\"CoinCount\":5000}\n"}); })),
       "daily chase's saves"},
      {"over-long", Job(edited([](engine::Replay& r) { r.tape.frameTimes.push_back({80000, 1.0 / 60}); })),
       "longer than a daily run"},
      {"a clock no screen has",
       Job(edited([](engine::Replay& r) { r.tape.frameTimes = {{uint32_t(r.tape.frameCount()), 1.0 / 1000}}; })),
       "not a real screen's"},
  };
  // One pool serves all the cases, so the accepted run at the end is played by workers that have
  // already been through the refusals.
  ProcessVerifier pool(Options());
  for (const auto& c : cases) {
    const Verdict v = pool.Verify(c.job);
    EXPECT_EQ(v.kind, Verdict::Kind::Refused) << c.name << ": " << v.reason;
    EXPECT_NE(v.reason.find(c.reason), std::string::npos) << c.name << ": " << v.reason;
  }
  EXPECT_EQ(pool.Verify(Job(good)).kind, Verdict::Kind::Accepted);  // refusals cost the workers nothing
}

TEST(ProcessVerifierTest, EditedInputsMakeAnotherRunRankedAtItsOwnScore) {
  const testing_support::MadeRun& run = Genuine();
  std::string tampered, error;
  ASSERT_TRUE(testing_support::TamperRun(run.replay, -1, 60, tampered, error)) << error;
  ASSERT_NE(tampered, run.replay);
  ProcessVerifier pool(Options());
  // The same bytes are verified twice to show that an edited run, too, scores the same each time.
  const Verdict first = pool.Verify(Job(tampered)), again = pool.Verify(Job(tampered));
  ASSERT_EQ(first.kind, Verdict::Kind::Accepted) << first.reason;
  // One difference is enough, since an edit may change the coins and leave the time alone, or the
  // reverse.
  EXPECT_TRUE(first.seconds != run.seconds || first.coins != run.coins) << "the edit changed nothing";
  EXPECT_EQ(again.seconds, first.seconds);
  EXPECT_EQ(again.coins, first.coins);
  // Claiming the original's score for the edited inputs is claiming what they do not give.
  VerifyJob claim = Job(tampered);
  claim.claimedSeconds = run.seconds;
  claim.claimedCoins = run.coins;
  EXPECT_EQ(pool.Verify(claim).kind, Verdict::Kind::Refused);
}

TEST(ProcessVerifierTest, AFullQueueAnswersBusyAtOnceAndASilentWorkerIsReplaced) {
  // With exec the sleep takes over the shell's process id, so killing the pool's child ends the
  // sleep as well and leaves no orphan behind.
  FirstWorkerMisbehaves silent("exec sleep 600");
  server::ProcessVerifierOptions o = Options(1, 1);
  o.program = silent.program();
  // The test has to sit through these limits, so they are short. They also bind the queued run,
  // which a real worker must finish in time, so they cannot be cut at will.
  o.runSeconds = 1;
  o.graceSeconds = 0.5;
  ProcessVerifier pool(o);
  const std::string& good = Genuine().replay;
  // With one worker and one queue place, the first call takes the worker, the second the queue and
  // the third finds neither. Each wait pins that order; without the first one, the second call
  // could meet a queue still filled by the first. The futures are declared after the pool, so on
  // an early return they wait for their calls before the pool goes.
  auto held = std::async(std::launch::async, [&] { return pool.Verify(Job(good)); });
  ASSERT_TRUE(WaitFor([&] { return pool.load().verifying == 1; }));
  auto queued = std::async(std::launch::async, [&] { return pool.Verify(Job(good)); });
  ASSERT_TRUE(WaitFor([&] { return pool.load().queued == 1; }));

  const auto asked = std::chrono::steady_clock::now();
  const Verdict busy = pool.Verify(Job(good));
  EXPECT_EQ(busy.kind, Verdict::Kind::Busy);
  // Half a second is less than the one-second run limit, so an answer that had waited for the
  // stuck worker would come too late to pass.
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(500));  // not after a wait

  const Verdict stuck = held.get();
  EXPECT_EQ(stuck.kind, Verdict::Kind::Failed);
  EXPECT_EQ(stuck.reason, "the verifier did not answer in time");
  const Verdict next = queued.get();  // a fresh worker took it
  EXPECT_EQ(next.kind, Verdict::Kind::Accepted) << next.reason;
  EXPECT_EQ(next.seconds, Genuine().seconds);
}

TEST(ProcessVerifierTest, AWorkerKilledMidRunFailsThatRunAndThePoolGoesOnLeavingNoFiles) {
  PrivateTmp tmp;
  // The optional lets the test destroy the pool before its end, so that the temporary folder is
  // checked with no worker left. The reference below is dead after the reset.
  std::optional<ProcessVerifier> holder;
  ProcessVerifier& pool = holder.emplace(Options(1, 4));
  const std::string& good = Genuine().replay;
  auto killed = std::async(std::launch::async, [&] { return pool.Verify(Job(good)); });
  // Both conditions matter: the job must be running, so the kill lands in the middle of it, and
  // the id must be positive, because kill() with 0 would signal the test's own process group.
  ASSERT_TRUE(WaitFor([&] { return pool.load().verifying == 1 && pool.workerIds().at(0) > 0; }));
  const pid_t worker = pool.workerIds().at(0);
  ASSERT_EQ(::kill(worker, SIGKILL), 0);
  const Verdict v = killed.get();
  EXPECT_EQ(v.kind, Verdict::Kind::Failed);
  EXPECT_EQ(v.reason, "the verifier stopped while verifying");

  const Verdict after = pool.Verify(Job(good));
  EXPECT_EQ(after.kind, Verdict::Kind::Accepted) << after.reason;
  EXPECT_NE(pool.workerIds().at(0), worker);
  holder.reset();
  EXPECT_TRUE(tmp.empty()) << "a run's folder is left behind";
}

TEST(ProcessVerifierTest, ARunOverItsWallClockLimitFailsAndAWorkerThatCannotStartFails) {
  PrivateTmp tmp;
  server::ProcessVerifierOptions o = Options(1, 1);
  // One millisecond is far too little to play 30 seconds of run again, so the limit is sure to be
  // passed.
  o.runSeconds = 0.001;
  {
    ProcessVerifier slow(o);
    const Verdict v = slow.Verify(Job(Genuine().replay));
    EXPECT_EQ(v.kind, Verdict::Kind::Failed);
    EXPECT_NE(v.reason.find("took longer than"), std::string::npos) << v.reason;
    // This job is refused for its date even under the same tiny limit, which shows that the worker
    // still answers after giving up a run.
    EXPECT_EQ(slow.Verify(Job(Genuine().replay, "2026-12-27")).kind, Verdict::Kind::Refused);  // the worker is fine
  }
  EXPECT_TRUE(tmp.empty());

  // The options still hold the tiny run limit, but the expected reason is the failed start and not
  // the time.
  o.program = "/nonexistent/siren-dash";
  ProcessVerifier none(o);
  const Verdict missing = none.Verify(Job(Genuine().replay));
  EXPECT_EQ(missing.kind, Verdict::Kind::Failed);
  EXPECT_NE(missing.reason.find("cannot start a verifier"), std::string::npos) << missing.reason;
}

TEST(ProcessVerifierTest, ADyingWorkerMidRequestIsReplacedForTheNextJob) {
  // The script reads four bytes of the request and then kills its own shell, so the worker dies
  // with the request only partly taken.
  FirstWorkerMisbehaves dying("head -c 4 >/dev/null; kill -9 $$");
  // With a single worker the second job cannot go to a healthy neighbour and has to wait for the
  // replacement.
  server::ProcessVerifierOptions o = Options(1, 2);
  o.program = dying.program();
  ProcessVerifier pool(o);
  EXPECT_EQ(pool.Verify(Job(Genuine().replay)).kind, Verdict::Kind::Failed);
  const Verdict next = pool.Verify(Job(Genuine().replay));
  EXPECT_EQ(next.kind, Verdict::Kind::Accepted) << next.reason;
}

}  // namespace
