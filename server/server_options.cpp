/*
 * Turns the command line into a ServerOptions in one pass, reading each flag but help together
 * with the argument after it. The first bad flag or value ends the pass with a message in the
 * error string. Fields set before that point keep their new values, so a caller should not use the
 * options after a false return. A field whose flag is absent keeps what the caller passed in,
 * which is how the struct's defaults survive.
 */
#include "server/server_options.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

#include "server/cross_origin.h"

namespace server {
namespace {

// Comparing the end pointer refuses trailing text: "80x" parses as 80 but stops one character
// early. Text that is empty, starts with a plus or a space, or overflows a long fails in
// from_chars. A number outside the range is still written to the output, so use it only after a
// true result.
bool Whole(std::string_view text, long low, long high, long& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= low && out <= high;
}

}  // namespace

bool ParseServerOptions(int argc, const char* const* argv, ServerOptions& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (flag == "--help" || flag == "-h") {
      // Help takes no value and does not end the pass, so a bad flag after it still makes the
      // parse fail.
      options.help = true;
      continue;
    }
    // This runs before the flag is recognised, so a final "--foo" is reported as missing its
    // value, and a final "foo" as an unknown argument.
    if (i + 1 >= argc) {
      error = std::string(flag.rfind("--", 0) == 0 ? "missing value for " : "unknown argument ") + std::string(flag);
      return false;
    }
    // The next argument is taken as the value even if it starts with dashes; the extra increment
    // keeps the loop from reading it as a flag.
    const std::string_view value = argv[++i];
    long number = 0;
    // Shared by the numeric flags: it fills the number for the branch to store, or writes the
    // error naming the flag and its limits.
    auto whole = [&](long low, long high) {
      if (Whole(value, low, high, number)) return true;
      error = std::string(flag) + " wants a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
              ", not '" + std::string(value) + "'";
      return false;
    };
    if (flag == "--host") {
      options.host = value;
    } else if (flag == "--port") {
      if (!whole(0, 65535)) return false;
      options.port = int(number);
    } else if (flag == "--data-dir") {
      // The comma expression sets the error and then returns false.
      if (value.empty()) return error = "--data-dir wants a folder", false;
      options.dataDir = value;
    } else if (flag == "--db") {
      // Only the scheme is checked here; the rest of the URL passes through as given.
      if (value.rfind("postgresql://", 0) != 0 && value.rfind("postgres://", 0) != 0)
        return error = "--db wants a postgresql:// URL", false;
      options.db = value;
    } else if (flag == "--game" || flag == "--assets" || flag == "--web-game" || flag == "--node") {
      // The conditional chain below picks the field to assign. Its last arm is the node path, so a
      // flag added to this condition without its own arm would overwrite that.
      if (value.empty()) return error = std::string(flag) + " wants a path", false;
      (flag == "--game"       ? options.game
       : flag == "--assets"   ? options.assets
       : flag == "--web-game" ? options.webGame
                              : options.node) = value;
    } else if (flag == "--allow-origin") {
      if (!IsOriginSetting(value))
        return error = "--allow-origin wants an origin as a browser sends it (https://host or https://host:port, "
                       "lower case, no path) or *, not '" + std::string(value) + "'",
               false;
      // Repeats add up here, while for the other flags that take a value the last one wins.
      options.allowOrigins.emplace_back(value);
    } else if (flag == "--runs-per-minute") {
      if (!whole(1, 1000000)) return false;
      options.runsPerMinute = number;
    } else if (flag == "--db-connections") {
      if (!whole(1, 256)) return false;
      options.dbConnections = int(number);
    } else if (flag == "--workers") {
      // Zero is refused although it is the field's default, since there it stands for one per
      // core; leaving the flag out is the way to ask for that.
      if (!whole(1, 1024)) return false;
      options.workers = int(number);
    } else if (flag == "--web-workers") {
      if (!whole(1, 1024)) return false;
      options.webWorkers = int(number);
    } else if (flag == "--queue") {
      if (!whole(1, 100000)) return false;
      options.queue = int(number);
    } else {
      error = "unknown flag " + std::string(flag);
      return false;
    }
  }
  return true;
}

// The defaults quoted in this text are typed by hand, so a changed default in ServerOptions must
// be changed here too.
std::string ServerUsage() {
  return "usage: siren-dash-server [--host ADDR] [--port N] [--data-dir DIR] [--db postgresql://...]\n"
         "                         [--runs-per-minute N] [--db-connections N] [--workers N] [--queue N]\n"
         "                         [--game PATH] [--assets DIR] [--web-game PATH] [--node PATH] [--web-workers N]\n"
         "                         [--allow-origin ORIGIN]...\n"
         "  --host ADDR          address to listen on (default 127.0.0.1)\n"
         "  --port N             port (default 8765; 0 picks a free one)\n"
         "  --data-dir DIR       the SQLite database and the log (default $XDG_DATA_HOME/siren-dash-server)\n"
         "  --db URL             keep the board in PostgreSQL instead (password in PGPASSFILE, not the URL)\n"
         "  --runs-per-minute N  submissions a player may make per minute (default 30)\n"
         "  --db-connections N   PostgreSQL connections this server keeps (default 8)\n"
         "  --workers N          runs checked at once (default one per core)\n"
         "  --queue N            runs waiting for a check before answering 503 (default twice the workers)\n"
         "  --game PATH          the siren-dash that plays runs again (default: the one beside this program)\n"
         "  --assets DIR         its built assets (default: where siren-dash finds them)\n"
         "  --web-game PATH      the WebAssembly siren-dash.js that plays browser runs again (default: none,\n"
         "                       and browser runs are refused); its assets are --assets, else ../assets beside it\n"
         "  --node PATH          the Node that runs it (default: node on PATH)\n"
         "  --web-workers N      browser runs checked at once (default as many as --workers)\n"
         "  --allow-origin ORIGIN  a web page's origin that may call the API from a browser, e.g.\n"
         "                       https://play.example.com (repeatable; * for any page; default none)\n";
}

std::string DefaultServerDataDir() {
  // A variable that is set but empty counts as unset. With neither variable usable the result is a
  // relative folder, which depends on where the server was started.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/siren-dash-server";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/siren-dash-server";
  return "siren-dash-server-data";
}

}  // namespace server
