// Device events reach every listener; listeners may come and go while one is being sent.
#include "engine/platform/platform_events.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::PlatformEvent;
using engine::PlatformEvents;

TEST(PlatformEvents, ListenersHearEachEventAndReplacingABindingKeepsOne) {
  std::vector<int> heard;
  // Only the addresses matter: they are the keys that bindings are replaced and removed by.
  int a = 0, b = 0;
  PlatformEvents::AddListener(&a, [&](PlatformEvent e) { heard.push_back(10 + int(e)); });
  PlatformEvents::AddListener(&b, [&](PlatformEvent e) { heard.push_back(20 + int(e)); });
  PlatformEvents::AddListener(&a, [&](PlatformEvent e) { heard.push_back(30 + int(e)); });
  PlatformEvents::Send(PlatformEvent::FocusLost);
  PlatformEvents::Send(PlatformEvent::PauseRequested);
  // FocusLost adds 0 and PauseRequested 2. No 10 or 12 appears because the second binding for &a
  // replaced the first, and 30 before 20 shows it kept its place ahead of &b.
  EXPECT_EQ(heard, (std::vector<int>{30, 20, 32, 22}));
  // The listener list is static and the lambdas refer to locals, so they must be gone before this
  // test returns.
  PlatformEvents::RemoveListener(&a);
  PlatformEvents::RemoveListener(&b);
  heard.clear();
  PlatformEvents::Send(PlatformEvent::FocusGained);
  EXPECT_TRUE(heard.empty());
}

TEST(PlatformEvents, RemovingAndAddingDuringASendTakeEffectSafely) {
  std::vector<int> heard;
  int a = 0, b = 0, c = 0;
  PlatformEvents::AddListener(&a, [&](PlatformEvent) {
    heard.push_back(1);
    PlatformEvents::RemoveListener(&a);  // itself, while running
    PlatformEvents::RemoveListener(&b);  // one still to come
    PlatformEvents::AddListener(&c, [&](PlatformEvent) { heard.push_back(3); });
  });
  PlatformEvents::AddListener(&b, [&](PlatformEvent) { heard.push_back(2); });
  PlatformEvents::Send(PlatformEvent::FocusLost);
  // &b lost its turn by being removed before it came, and &c joined too late to hear the send that
  // added it.
  EXPECT_EQ(heard, (std::vector<int>{1}));
  PlatformEvents::Send(PlatformEvent::FocusLost);
  EXPECT_EQ(heard, (std::vector<int>{1, 3}));
  PlatformEvents::RemoveListener(&c);
}

}  // namespace
