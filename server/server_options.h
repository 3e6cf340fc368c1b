#pragma once
// The server's command line.
#include <string>
#include <vector>

namespace server {

// The SQLite database's name in the data folder.
inline constexpr const char* kBoardFileName = "leaderboard.sqlite3";

struct ServerOptions {
  std::string host = "127.0.0.1";  // loopback unless asked: put a TLS proxy in front for the world
  int port = 8765;                 // 0: any free port (the line on stdout says which)
  std::string dataDir;             // the SQLite file and the log; empty: the default folder
  std::string db;                  // postgresql://... to share one PostgreSQL; empty: SQLite
  long runsPerMinute = 30;         // submissions per player per minute
  int dbConnections = 8;           // PostgreSQL connections this server keeps
  int workers = 0;                 // verification processes; 0: one per core
  int queue = 0;                   // runs waiting for a worker before 503; 0: twice the workers
  std::string game;                // the siren-dash that verifies; empty: the one beside this program
  std::string assets;              // its built assets; empty: where siren-dash finds them itself
  std::string webGame;             // the WebAssembly siren-dash.js that verifies browser runs; empty: none are
  std::string node;                // the Node that runs it; empty: node on PATH
  int webWorkers = 0;              // WebAssembly verification processes; 0: as many as --workers
  std::vector<std::string> allowOrigins;  // pages that may call from a browser ("*": any); none by default
  bool help = false;
};

// False with a one-line reason in ERROR for a flag that is unknown, lacks its value or is out of range.
bool ParseServerOptions(int argc, const char* const* argv, ServerOptions& options, std::string& error);
std::string ServerUsage();
// $XDG_DATA_HOME/siren-dash-server, else ~/.local/share/siren-dash-server.
std::string DefaultServerDataDir();

}  // namespace server
