#pragma once
// Polls DONE every millisecond until it holds (true) or SECONDS have passed (false): for a state
// another process or thread reaches in its own time.
#include <chrono>
#include <thread>

namespace server_test {

template <class F>
bool WaitFor(F done, double seconds = 20) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace server_test
