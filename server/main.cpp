// siren-dash-server: the daily leaderboard. Every submitted replay is played again by the game's
// own simulation before its score is ranked.
#include <httplib.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <thread>

#include "engine/core/log.h"
#include "server/build_routed_verifier.h"
#include "server/leaderboard_api.h"
#include "server/postgres_store.h"
#include "server/process_verifier.h"
#include "server/program_path.h"
#include "server/server_options.h"
#include "server/sqlite_store.h"

namespace {

using server::ServerOptions;

std::unique_ptr<server::Store> OpenStore(const ServerOptions& options) {
  if (!options.db.empty()) return std::make_unique<server::PostgresStore>(options.db, options.dbConnections);
  return std::make_unique<server::SqliteStore>(options.dataDir + "/" + server::kBoardFileName);
}

// The data folder, made when absent (readable by its owner only: it holds the token digests).
bool PrepareDataDir(const std::string& dir, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir, ec)) {
    error = "cannot make the data folder " + dir + (ec ? ": " + ec.message() : "");
    return false;
  }
  chmod(dir.c_str(), 0700);
  return true;
}

// The game that plays submitted runs again: --game, else siren-dash beside this program, else
// the one this build made.
std::string GameProgram(const ServerOptions& options, const char* argv0) {
  if (!options.game.empty()) return options.game;
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const auto beside = (ec ? std::filesystem::path(argv0) : self).parent_path() / "siren-dash";
  if (access(beside.c_str(), X_OK) == 0) return beside.string();
  return SIREN_BUILT_GAME;
}

server::ProcessVerifierOptions VerifierOptions(const ServerOptions& options, const char* argv0) {
  server::ProcessVerifierOptions made;
  made.program = GameProgram(options, argv0);
  if (!options.assets.empty()) made.arguments = {"--assets", options.assets};
  cpu_set_t usable;
  const int cores = sched_getaffinity(0, sizeof usable, &usable) == 0 ? std::max(1, CPU_COUNT(&usable)) : 1;
  made.workers = options.workers > 0 ? options.workers : cores;  // one per core this process may use
  made.queue = size_t(options.queue > 0 ? options.queue : 2 * made.workers);
  return made;
}

// The pool of the WebAssembly game under Node, for browser runs; its assets are --assets, else
// the web build's own beside the script's folder.
server::ProcessVerifierOptions WebVerifierOptions(const ServerOptions& options,
                                                  const server::ProcessVerifierOptions& desktop) {
  std::error_code ec;
  const std::filesystem::path script = std::filesystem::absolute(options.webGame, ec);
  const std::filesystem::path assets = options.assets.empty() ? script.parent_path().parent_path() / "assets"
                                                              : std::filesystem::absolute(options.assets, ec);
  server::ProcessVerifierOptions made = server::WebAssemblyWorkers(
      server::FindOnPath(options.node.empty() ? "node" : options.node), script.string(), assets.string());
  made.workers = options.webWorkers > 0 ? options.webWorkers : desktop.workers;
  made.queue = size_t(options.queue > 0 ? options.queue : 2 * made.workers);
  return made;
}

}  // namespace

int main(int argc, char** argv) {
  ServerOptions options;
  std::string error;
  if (!server::ParseServerOptions(argc, argv, options, error)) {
    std::cerr << "siren-dash-server: " << error << "\n" << server::ServerUsage();
    return 2;
  }
  if (options.help) {
    std::cout << server::ServerUsage();
    return 0;
  }
  // SIGINT and SIGTERM are taken by a thread of their own below; a client gone mid-answer is no reason to die.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  const bool ownFolder = options.db.empty() || !options.dataDir.empty();
  if (options.dataDir.empty() && options.db.empty()) options.dataDir = server::DefaultServerDataDir();
  if (ownFolder) {
    if (!PrepareDataDir(options.dataDir, error)) {
      std::cerr << "siren-dash-server: " << error << "\n";
      return 1;
    }
    engine::Debug::OpenLogFile(options.dataDir + "/server.log");
  }

  std::unique_ptr<server::Store> store;
  try {
    store = OpenStore(options);
  } catch (const std::exception& e) {
    // The URL is not repeated: it may carry a password.
    std::cerr << "siren-dash-server: cannot open the board: " << e.what() << "\n";
    return 1;
  }
  const server::ProcessVerifierOptions verifierOptions = VerifierOptions(options, argv[0]);
  if (access(verifierOptions.program.c_str(), X_OK) != 0) {
    std::cerr << "siren-dash-server: cannot run " << verifierOptions.program << " to verify runs (--game PATH)\n";
    return 1;
  }
  auto desktopVerifier = std::make_unique<server::ProcessVerifier>(verifierOptions);
  engine::Debug::Log("verifying with " + std::to_string(verifierOptions.workers) + " workers of " +
                     verifierOptions.program);
  std::unique_ptr<server::ProcessVerifier> webVerifier;
  if (!options.webGame.empty()) {
    const server::ProcessVerifierOptions webOptions = WebVerifierOptions(options, verifierOptions);
    if (access(options.webGame.c_str(), R_OK) != 0 || access(webOptions.program.c_str(), X_OK) != 0) {
      std::cerr << "siren-dash-server: cannot run " << options.webGame << " with " << webOptions.program
                << " to verify browser runs (--web-game PATH, --node PATH)\n";
      return 1;
    }
    webVerifier = std::make_unique<server::ProcessVerifier>(webOptions);
    engine::Debug::Log("verifying browser runs with " + std::to_string(webOptions.workers) + " workers of " +
                       options.webGame);
  } else {
    engine::Debug::Log("no --web-game: browser runs are refused");
  }
  server::BuildRoutedVerifier verifier(*desktopVerifier, webVerifier.get());

  server::ApiConfig config;
  config.runsPerMinute = options.runsPerMinute;
  config.allowedOrigins = options.allowOrigins;
  server::LeaderboardApi api(*store, verifier, config);
  httplib::Server http;
  api.Mount(http);
  const int port = options.port == 0 ? http.bind_to_any_port(options.host) : http.bind_to_port(options.host, options.port) ? options.port : -1;
  if (port <= 0) {
    std::cerr << "siren-dash-server: cannot listen on " << options.host << ":" << options.port << "\n";
    return 1;
  }
  std::thread stopper([&] {
    int signalNumber = 0;
    sigwait(&stopSignals, &signalNumber);
    engine::Debug::Log("stopping on signal " + std::to_string(signalNumber));
    // stop() does nothing to a server not yet accepting: a signal right after start waits for it.
    while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    http.stop();
  });
  stopper.detach();
  engine::Debug::Log("listening on " + options.host + ":" + std::to_string(port) +
                     (options.db.empty() ? ", board in " + options.dataDir : ", board in PostgreSQL"));
  std::cout << "siren-dash-server: listening on http://" << options.host << ":" << port << std::endl;
  http.listen_after_bind();
  return 0;
}
