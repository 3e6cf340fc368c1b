/*
 * Answers verify jobs from the words in the replay text, with one mutex over the job list and the
 * two hold flags. A test sends a hold job on one thread, calls WaitUntilHeld on another, checks
 * what further jobs get, then calls Release.
 */
#include "server/support/fake_verifier.h"

#include <sstream>

namespace server_test {

using server::Verdict;

server::Verdict FakeVerifier::Verify(const server::VerifyJob& job) {
  std::unique_lock lock(mutex_);
  jobs_.push_back(job);
  if (held_) return {Verdict::Kind::Busy, "", 0, 0, 0};
  std::istringstream words(job.replay);
  std::string kind;
  words >> kind;
  if (kind == "hold") {
    held_ = true;
    changed_.notify_all();
    // Waiting gives up the mutex, so other jobs can come in and be told Busy. released_ is not
    // reset, so a hold job after Release returns at once.
    changed_.wait(lock, [&] { return released_; });
    held_ = false;
    return {Verdict::Kind::Accepted, "", 1, 0, 60};
  }
  if (kind == "fail") return {Verdict::Kind::Failed, "worker died", 0, 0, 0};
  if (kind == "refuse") {
    std::string reason;
    std::getline(words >> std::ws, reason);
    return {Verdict::Kind::Refused, reason, 0, 0, 0};
  }
  double seconds = 0;
  int coins = 0;
  if (kind != "run" || !(words >> seconds >> coins)) return {Verdict::Kind::Refused, "malformed replay", 0, 0, 0};
  if ((job.claimedSeconds && *job.claimedSeconds != seconds) || (job.claimedCoins && *job.claimedCoins != coins))
    return {Verdict::Kind::Refused, "claimed score differs from the replay's", 0, 0, 0};
  // 60 frames to the second: 61.5 seconds gives 3690.
  return {Verdict::Kind::Accepted, "", seconds, coins, long(seconds * 60)};
}

void FakeVerifier::WaitUntilHeld() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return held_; });
}

void FakeVerifier::Release() {
  std::lock_guard lock(mutex_);
  released_ = true;
  changed_.notify_all();
}

std::vector<server::VerifyJob> FakeVerifier::Jobs() {
  std::lock_guard lock(mutex_);
  return jobs_;
}

}  // namespace server_test
