/*
 * Counts buzzes with a lambda as the backend, then with no backend, and compares Vibration's own
 * static count with what the backend felt.
 */
#include "engine/platform/vibration.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Vibration, CountsEachBuzzAndForwardsItToTheBackend) {
  Vibration::Reset();
  int felt = 0;
  Vibration::SetBackend([&] { ++felt; });
  Vibration::Vibrate();
  Vibration::Vibrate();
  EXPECT_EQ(Vibration::count(), 2);
  EXPECT_EQ(felt, 2);

  // The lambda refers to the local felt, so it must not outlive the test.
  Vibration::SetBackend({});
  Vibration::Vibrate();  // no backend: still counted, nothing called
  EXPECT_EQ(Vibration::count(), 3);
  EXPECT_EQ(felt, 2);

  Vibration::Reset();
  EXPECT_EQ(Vibration::count(), 0);
}

}  // namespace
}  // namespace engine
