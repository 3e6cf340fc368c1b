// Analytics: each report is a bare event name, sent to the three back-ends in order.
#include "game/services/analytics_mgr.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace game {
namespace {

TEST(AnalyticsMgrTest, HelloEachEventReachesTheThreeBackEndsUnderItsExactName) {
  AnalyticsMgr* analytics = nullptr;
  engine::Engine::Instance().RegisterScene(1060, "Analytics", [&](engine::Scene& s) {
    analytics = s.CreateObject("Analytics")->AddComponent<AnalyticsMgr>();
  });
  engine::Engine::Instance().LoadScene(1060);
  ASSERT_EQ(AnalyticsMgr::Instance(), analytics);

  analytics->AchievedLevel("10");
  analytics->DeathCount("1");
  analytics->InterstitialAd();
  using B = AnalyticsMgr::Backend;
  std::vector<std::pair<B, std::string>> got;
  for (const auto& r : analytics->reports()) got.emplace_back(r.backend, r.name);
  std::vector<std::pair<B, std::string>> want;
  for (const char* name : {"pass_10", "game_over_at_1", "show_interstitial_ad"})
    for (B b : {B::Social, B::Attribution, B::Analytics}) want.emplace_back(b, name);
  EXPECT_EQ(got, want);

  engine::Engine::Instance().Shutdown();
  EXPECT_EQ(AnalyticsMgr::Instance(), nullptr);
}

}  // namespace
}  // namespace game
