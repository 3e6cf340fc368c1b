#pragma once
// The verifier the server uses: a bounded pool of `siren-dash --verify` worker processes (one
// simulation per process, as the engine is one per process) fed over a socket pair each, and a
// bounded queue in front of them. A job finds a free worker or waits in the queue; when the queue
// is full it is answered Busy at once. A worker that dies, breaks the pipe or stays silent past
// the run's limit is killed (with its run) and replaced, and its job is answered Failed.
// A job that claims a score is Refused when the re-simulated score differs.
//
// The desktop game's workers answer run after run. The WebAssembly game's (under Node) answer one
// each and end: the pool starts them ahead of their job, so that each waits warm with its assets
// loaded, and after a job starts the next one in the job's place.
#include <sys/types.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/verifier.h"

namespace server {

struct ProcessVerifierOptions {
  std::string program;                 // the siren-dash executable, or Node for the WebAssembly one
  std::vector<std::string> leading;    // before "--verify": for Node, the game's script
  std::vector<std::string> arguments;  // after "--verify" (e.g. "--assets", DIR)
  // One run per worker process, which starts in its own folder (Node hands the program no
  // TMPDIR): the WebAssembly game.
  bool oneRunPerWorker = false;
  int workers = 2;
  size_t queue = 16;          // jobs that may wait for a worker
  double runSeconds = 30;     // wall-clock limit of one run's re-simulation
  double graceSeconds = 5;    // how much longer a worker may take to answer before it counts as hung
};

// A pool of the WebAssembly game's workers: SCRIPT (siren-dash.js) under NODE, playing with ASSETS.
ProcessVerifierOptions WebAssemblyWorkers(const std::string& node, const std::string& script,
                                          const std::string& assets);

class ProcessVerifier final : public Verifier {
 public:
  explicit ProcessVerifier(ProcessVerifierOptions options);
  ~ProcessVerifier() override;
  ProcessVerifier(const ProcessVerifier&) = delete;
  ProcessVerifier& operator=(const ProcessVerifier&) = delete;

  Verdict Verify(const VerifyJob& job) override;

  struct Load {
    size_t queued = 0;     // waiting for a worker
    size_t verifying = 0;  // with a worker now
  };
  Load load() const;
  // The worker processes running now (0 for one not started yet).
  std::vector<pid_t> workerIds() const;

 private:
  struct Pending;
  struct Worker;
  void Serve(Worker& worker);
  Verdict Run(Worker& worker, const VerifyJob& job);
  bool Start(Worker& worker, std::string& error);
  void Stop(Worker& worker);

  ProcessVerifierOptions options_;
  mutable std::mutex mutex_;
  std::condition_variable work_;
  std::deque<Pending*> queue_;
  size_t verifying_ = 0;
  bool closing_ = false;
  std::vector<Worker*> workers_;
  std::vector<std::thread> threads_;
};

}  // namespace server
