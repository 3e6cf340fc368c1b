#pragma once
// siren-dash --verify: a worker of the leaderboard's verifier pool. It reads requests from stdin
// and answers each on stdout, in the frames server/verify_wire.h describes.
//
// The engine is one per process (Engine, Time, Random and the pointer state are singletons). The
// desktop build loads the assets once and plays every run in a child forked for it, in a private
// temporary folder (removed after it, whatever happened), until stdin ends; a child that crashes
// or outlasts the wall-clock limit is killed and its run answered Failed, and the worker goes on.
// The WebAssembly build (under Node) cannot fork: it loads the assets, answers one request and
// ends, and its pool keeps the time limit. Nothing else is printed: stdout carries only frames,
// and the log only errors, on stderr.
#include "app/options.h"

namespace app {

int RunVerifyMode(const Options& options);

}  // namespace app
