#pragma once
// The WebAssembly build scripts/test-web makes in build/web-check: the headless game and the test
// tool, run under Node. The tests that need it skip, saying why, when it is not there (a run with
// SIREN_NO_WEB=1, or a tree that never built it).
#include <string>

namespace server_test {

struct WebBuild {
  std::string node;      // the Node that runs them
  std::string game;      // app/siren-dash.js
  std::string testTool;  // tests/web/siren-test-tool.js
  std::string assets;    // the assets it built
};

// Empty when the web build can be used; else why it cannot.
std::string WebBuildUnavailable();
WebBuild TheWebBuild();

}  // namespace server_test
