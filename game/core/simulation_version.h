#pragma once
// The version of play itself. A replay holds the version it was played by and is refused by a
// build of another: bump this whenever seeded play changes, that is whenever the pinned hash in
// tests/app/expect_golden_hash.cmake is moved on purpose. A build that plays the same keeps it,
// and so keeps every replay.
#include <cstdint>

namespace game {

constexpr uint32_t kSimulationVersion = 1;

}  // namespace game
