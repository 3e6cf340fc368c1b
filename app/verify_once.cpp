// siren-dash --verify in the WebAssembly build, run under Node: it cannot fork, so each process
// plays one run. The assets are loaded first, so that a pool can start it ahead of the job; then
// it reads one request frame on stdin, answers it on stdout and ends. Its pool enforces the run's
// wall-clock limit by killing it.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/asset_loading.h"
#include "app/verify_mode.h"
#include "app/verify_run.h"
#include "engine/core/log.h"
#include "server/verify_wire.h"

namespace app {

int RunVerifyMode(const Options& options) {
  namespace wire = server::wire;
  engine::Debug::SetStderrLevel(options.verbose ? engine::LogLevel::Log : engine::LogLevel::Error);
  std::unique_ptr<engine::TextureAtlas> atlas = LoadAssets(options.assets);
  std::string request;
  const wire::Read read = wire::ReadFrame(0, request, -1);
  if (read == wire::Read::End) {  // the pool let us go unused
    RemoveEmptyPoolFolder();
    return 0;
  }
  if (read != wire::Read::Frame) {
    std::fprintf(stderr, "siren-dash: --verify: the request could not be read\n");
    return 2;
  }
  engine::Replay replay;
  server::Verdict verdict;
  if (ReadVerifyRequest(request, replay, verdict)) {
    std::string error;
    const std::string folder = MakeVerifyFolder(error);
    verdict = folder.empty() ? VerifyFailed(error) : PlayVerifiedRun(replay, folder);
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
  }
  return wire::WriteFrame(1, wire::Answer(verdict)) ? 0 : 2;
}

}  // namespace app
