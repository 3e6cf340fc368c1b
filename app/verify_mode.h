#pragma once
// siren-dash --verify: a worker of the leaderboard's verifier pool. It reads requests from stdin
// and answers each on stdout, in the frames server/verify_wire.h describes, until stdin ends.
//
// The engine is one per process (Engine, Time, Random and the pointer state are singletons), so
// every run is played in a child forked for it: the assets are loaded once, before any run, and
// each child starts from that clean state, plays the run headless in a private temporary folder
// (removed after it, whatever happened) and hands back its score. A child that crashes or outlasts
// the wall-clock limit is killed and its run answered Failed; the worker goes on with the next.
// Nothing else is printed: stdout carries only frames, and the log only errors, on stderr.
#include "app/options.h"

namespace app {

int RunVerifyMode(const Options& options);

}  // namespace app
