#include "server/process_verifier.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "server/verify_wire.h"

extern char** environ;

namespace server {

struct ProcessVerifier::Pending {
  const VerifyJob* job;
  Verdict verdict;
  bool done = false;
  std::condition_variable finished;
};

struct ProcessVerifier::Worker {
  pid_t pid = 0;
  int fd = -1;         // our end of the socket pair
  std::string folder;  // its TMPDIR, where its runs play: removed with it, whatever it left
};

namespace {

Verdict Answered(Verdict::Kind kind, std::string reason) {
  Verdict v;
  v.kind = kind;
  v.reason = std::move(reason);
  return v;
}

// Where workers play their runs: TMPDIR when set, else memory (/dev/shm) when there is one, since
// a run's saves are thrown away and need never wait for a disk, else /tmp.
std::string TemporaryRoot() {
  const char* tmp = std::getenv("TMPDIR");
  if (tmp && *tmp) return tmp;
  return ::access("/dev/shm", W_OK | X_OK) == 0 ? "/dev/shm" : "/tmp";
}

}  // namespace

ProcessVerifierOptions WebAssemblyWorkers(const std::string& node, const std::string& script,
                                          const std::string& assets) {
  ProcessVerifierOptions made;
  made.program = node;
  // Node's own fetch cannot read a local wasm file; without it the loader reads it from disk.
  // A run is over long before V8's optimising compiler would pay for itself: its baseline code
  // plays it on a third of the processor time (the arithmetic is the same to the bit).
  made.leading = {"--no-experimental-fetch", "--liftoff-only", script};
  made.arguments = {"--assets", assets};
  made.oneRunPerWorker = true;
  return made;
}

ProcessVerifier::ProcessVerifier(ProcessVerifierOptions options) : options_(std::move(options)) {
  if (options_.workers < 1) options_.workers = 1;
  for (int i = 0; i < options_.workers; ++i) workers_.push_back(new Worker);
  for (Worker* w : workers_) threads_.emplace_back([this, w] { Serve(*w); });
}

ProcessVerifier::~ProcessVerifier() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  work_.notify_all();
  for (std::thread& t : threads_) t.join();
  for (Worker* w : workers_) {
    Stop(*w);
    delete w;
  }
}

Verdict ProcessVerifier::Verify(const VerifyJob& job) {
  Pending pending{&job, {}, false, {}};
  std::unique_lock lock(mutex_);
  if (closing_ || queue_.size() >= options_.queue) return Answered(Verdict::Kind::Busy, "the verifier's queue is full");
  queue_.push_back(&pending);
  work_.notify_one();
  pending.finished.wait(lock, [&] { return pending.done; });
  return std::move(pending.verdict);
}

ProcessVerifier::Load ProcessVerifier::load() const {
  std::lock_guard lock(mutex_);
  return {queue_.size(), verifying_};
}

std::vector<pid_t> ProcessVerifier::workerIds() const {
  std::lock_guard lock(mutex_);
  std::vector<pid_t> ids;
  for (const Worker* w : workers_) ids.push_back(w->pid);
  return ids;
}

void ProcessVerifier::Serve(Worker& worker) {
  std::string error;
  Start(worker, error);  // ready before the first job comes (its assets loaded); else tried again then
  std::unique_lock lock(mutex_);
  for (;;) {
    work_.wait(lock, [&] { return closing_ || !queue_.empty(); });
    if (queue_.empty()) return;  // closing, and nothing left to answer
    Pending* pending = queue_.front();
    queue_.pop_front();
    ++verifying_;
    lock.unlock();
    Verdict verdict = Run(worker, *pending->job);
    if (verdict.kind == Verdict::Kind::Accepted && !ClaimMatches(*pending->job, verdict.seconds, verdict.coins)) {
      verdict.kind = Verdict::Kind::Refused;
      verdict.reason = "claimed score differs from the re-simulated one";
    }
    lock.lock();
    --verifying_;
    pending->verdict = std::move(verdict);
    pending->done = true;
    pending->finished.notify_one();
    if (options_.oneRunPerWorker) {
      // It has answered and is ending: the next one loads while the queue waits.
      lock.unlock();
      Stop(worker);
      Start(worker, error);
      lock.lock();
    }
  }
}

Verdict ProcessVerifier::Run(Worker& worker, const VerifyJob& job) {
  std::string error;
  if (worker.pid <= 0 && !Start(worker, error)) return Answered(Verdict::Kind::Failed, "cannot start a verifier: " + error);
  std::string body;
  wire::Read read = wire::Read::Broken;
  if (wire::WriteFrame(worker.fd, wire::Request(job.date, job.replay)))
    read = wire::ReadFrame(worker.fd, body, options_.runSeconds + options_.graceSeconds);
  Verdict verdict;
  if (read == wire::Read::Frame && wire::ParseAnswer(body, verdict)) return verdict;
  // Whatever went wrong, this worker is not trusted with another run: the next job gets a new one.
  Stop(worker);
  return Answered(Verdict::Kind::Failed, read == wire::Read::TimedOut ? "the verifier did not answer in time"
                                                                       : "the verifier stopped while verifying");
}

bool ProcessVerifier::Start(Worker& worker, std::string& error) {
  std::string folder = TemporaryRoot() + "/siren-dash-verifier-XXXXXX";
  if (!::mkdtemp(folder.data())) {
    error = "cannot make a folder for it (" + folder + "): " + std::strerror(errno);
    return false;
  }
  int pair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
    error = std::strerror(errno);
    std::filesystem::remove_all(folder);
    return false;
  }
  std::vector<std::string> environment{"TMPDIR=" + folder};
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "TMPDIR=", 7) != 0) environment.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> args{options_.program};
  args.insert(args.end(), options_.leading.begin(), options_.leading.end());
  args.emplace_back("--verify");
  char limit[32];
  std::snprintf(limit, sizeof limit, "%g", options_.runSeconds);
  args.insert(args.end(), {"--verify-limit", limit});
  args.insert(args.end(), options_.arguments.begin(), options_.arguments.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, pair[1], 0);
  posix_spawn_file_actions_adddup2(&files, pair[1], 1);
  if (options_.oneRunPerWorker) posix_spawn_file_actions_addchdir_np(&files, folder.c_str());
  posix_spawnattr_init(&attributes);
  // A group of its own: stopping the worker stops the run it has forked too.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawnattr_setpgroup(&attributes, 0);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  pid_t pid = 0;
  const int rc = ::posix_spawn(&pid, options_.program.c_str(), &files, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  posix_spawnattr_destroy(&attributes);
  ::close(pair[1]);
  if (rc != 0) {
    ::close(pair[0]);
    std::filesystem::remove_all(folder);
    error = options_.program + ": " + std::strerror(rc);
    return false;
  }
  std::lock_guard lock(mutex_);
  worker.pid = pid;
  worker.fd = pair[0];
  worker.folder = std::move(folder);
  return true;
}

void ProcessVerifier::Stop(Worker& worker) {
  pid_t pid;
  {
    std::lock_guard lock(mutex_);
    pid = worker.pid;
    worker.pid = 0;
  }
  if (worker.fd >= 0) ::close(worker.fd);
  worker.fd = -1;
  if (pid > 0) {
    ::kill(-pid, SIGKILL);
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  std::error_code ec;
  if (!worker.folder.empty()) std::filesystem::remove_all(worker.folder, ec);
  worker.folder.clear();
}

}  // namespace server
