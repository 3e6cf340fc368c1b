#pragma once
// A verifier for the API's tests that plays nothing: the body says what it makes of the run.
//   "run SECONDS COINS"  accepted at that score (a claim that differs is refused, as the real one does)
//   "refuse REASON..."   refused with REASON
//   "fail"               the verifier broke
//   "hold"               waits until Release(); while one is held, every other job is Busy
// Anything else is refused as "malformed replay". It keeps every job it was given.
#include <condition_variable>
#include <mutex>
#include <vector>

#include "server/verifier.h"

namespace server_test {

class FakeVerifier final : public server::Verifier {
 public:
  server::Verdict Verify(const server::VerifyJob& job) override;

  void WaitUntilHeld();
  void Release();
  std::vector<server::VerifyJob> Jobs();

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = false, released_ = false;
  std::vector<server::VerifyJob> jobs_;
};

}  // namespace server_test
