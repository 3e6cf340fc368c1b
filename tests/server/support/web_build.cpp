/*
 * Names the files of the WebAssembly build under SIREN_WEB_BUILD and tells whether they can be
 * used, giving the first reason found if not.
 */
#include "server/support/web_build.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "server/program_path.h"

namespace server_test {

// Only puts the paths together; WebBuildUnavailable looks whether the files are there.
WebBuild TheWebBuild() {
  const std::string root = SIREN_WEB_BUILD;
  return {server::FindOnPath("node"), root + "/app/siren-dash.js", root + "/tests/web/siren-test-tool.js",
          root + "/assets"};
}

std::string WebBuildUnavailable() {
  // Only the exact value 1 turns it off; 0 or an empty value does not.
  if (const char* off = std::getenv("SIREN_NO_WEB"); off && std::strcmp(off, "1") == 0)
    return "SIREN_NO_WEB=1: the WebAssembly build is left out, so browser runs are not verified here";
  const WebBuild web = TheWebBuild();
  if (::access(web.node.c_str(), X_OK) != 0) return "no node on PATH to run the WebAssembly build";
  for (const std::string& file : {web.game, web.testTool})
    if (::access(file.c_str(), R_OK) != 0)
      return "no WebAssembly build at " + file + " (scripts/test-web builds it): browser runs are not verified here";
  return {};
}

}  // namespace server_test
