// The offline provider behind the real loader: loads after the delay, answers in a later frame,
// and shows our house-ad overlay, whose rewarded countdown decides the reward.
#include "game/services/offline_ad_provider.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/headless_platform.h"
#include "game/services/ad_overlay.h"
#include "game/services/mopub_loader.h"

namespace game {
namespace {

constexpr const char* kInterstitial = "0000000000000000000000000000000i";
constexpr const char* kVideo = "0000000000000000000000000000000v";

class OfflineAdProviderTest : public ::testing::Test {
 protected:
  void Load(OfflineAdConfig config) {
    engine::Debug::SetStderrEnabled(false);
    engine::Engine::Instance().RegisterScene(1051, "OfflineAds", [this, config](engine::Scene& s) {
      engine::SceneObject* o = s.CreateObject("Services");
      overlay = s.CreateObject("AdOverlay")->AddComponent<AdOverlay>();
      provider = o->AddComponent<OfflineAdProvider>();
      provider->config = config;
      provider->overlay = overlay;
      ads = o->AddComponent<MopubLoader>();
      ads->sdk = provider;
      ads->interstitialAdUnit = kInterstitial;
      ads->rewardedVideoAdUnit = kVideo;
    });
    engine::Engine::Instance().LoadScene(1051);
    engine::HeadlessPlatform::Step();
  }
  void TearDown() override {
    engine::Engine::Instance().Shutdown();
    engine::Debug::SetStderrEnabled(true);
  }
  void Seconds(double s) { engine::HeadlessPlatform::Step(int(s * 60 + 0.5)); }
  // The first poll, then the load delay.
  void LoadBoth() {
    Seconds(20);
    Seconds(provider->config.loadDelaySeconds + 0.1);
  }
  void ShowVideo() {
    ads->ShowRewardAD([this](MopubLoader::ADState s) { done = s; });
  }

  AdOverlay* overlay = nullptr;
  OfflineAdProvider* provider = nullptr;
  MopubLoader* ads = nullptr;
  std::optional<MopubLoader::ADState> done;
};

TEST_F(OfflineAdProviderTest, HelloAdsLoadAfterTheDelayAndNeverInsideTheRequestingFrame) {
  Load({.loadDelaySeconds = 2});
  EXPECT_TRUE(provider->initialised());
  Seconds(20);
  EXPECT_EQ(provider->requestCount(), 2);
  EXPECT_FALSE(ads->IsInterstitialADLoaded());
  Seconds(1.9);
  EXPECT_FALSE(ads->IsRewardADLoaded());
  Seconds(0.2);
  EXPECT_TRUE(ads->IsInterstitialADLoaded());
  EXPECT_TRUE(ads->IsRewardADLoaded());

  // Even with no delay, the answer comes in the next frame.
  provider->config.loadDelaySeconds = 0;
  ads->InterstitialTest();
  overlay->Close();
  EXPECT_TRUE(ads->IsInterstitialADLoaded()) << "the dismissal is not heard yet";
  engine::HeadlessPlatform::Step();
  EXPECT_FALSE(ads->IsInterstitialADLoaded()) << "dismissed, a fresh one requested";
  engine::HeadlessPlatform::Step();
  EXPECT_TRUE(ads->IsInterstitialADLoaded());
}

TEST_F(OfflineAdProviderTest, ARewardedVideoPaysOnlyWhenItsCountdownCompletes) {
  struct Case {
    const char* name;
    double watch;
    bool click;
    bool reward;
  };
  const Case cases[] = {
      {"watched to the end", 5.1, false, true},
      {"closed early", 4.5, false, false},
      {"clicked and watched", 6, true, true},
      {"clicked and closed at once", 0, true, false},
  };
  Load({.loadDelaySeconds = 1, .rewardSeconds = 5});
  LoadBoth();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(ads->IsRewardADLoaded());
    done.reset();
    ShowVideo();
    ASSERT_TRUE(overlay->isOpen());
    EXPECT_EQ(overlay->kind(), AdOverlay::Kind::RewardedVideo);
    EXPECT_FALSE(overlay->card().body.empty());
    if (c.click) overlay->Click();
    Seconds(c.watch);
    EXPECT_EQ(overlay->remaining() == 0, c.reward);
    overlay->Close();
    EXPECT_FALSE(overlay->isOpen());
    EXPECT_FALSE(done);
    engine::HeadlessPlatform::Step();
    ASSERT_TRUE(done);
    EXPECT_EQ(done->IsGetReward, c.reward);
    EXPECT_EQ(done->IsClicked, c.click);
    Seconds(1.1);  // the fresh video loads
  }
}

TEST_F(OfflineAdProviderTest, WithNoFillEveryLoadFailsWithAnErrorAndShowsFailToPlay) {
  Load({.loadDelaySeconds = 1, .fillRate = 0});
  engine::LogCapture log;
  LoadBoth();
  EXPECT_FALSE(ads->IsRewardADLoaded());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           std::string("Failed to load rewarded video ad unit ") + kVideo + ": no fill"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           std::string("Failed to load interstitial ad unit ") + kInterstitial + ": no fill"));
  ShowVideo();
  EXPECT_FALSE(overlay->isOpen());
  engine::HeadlessPlatform::Step();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           std::string("Failed to play rewarded video ad unit ") + kVideo + ": no ad loaded"));
  EXPECT_FALSE(done) << "a failed play calls no completion";
  // The next poll tries again.
  provider->config.fillRate = 1;
  LoadBoth();
  EXPECT_TRUE(ads->IsRewardADLoaded());
}

TEST_F(OfflineAdProviderTest, TheBannerStripShowsOnceLoadedAndHides) {
  Load({.loadDelaySeconds = 1});
  ads->RequestBanner();
  EXPECT_FALSE(overlay->bannerVisible());
  Seconds(1.1);
  EXPECT_TRUE(ads->isBannerShowed);
  EXPECT_TRUE(overlay->bannerVisible());
  ads->ShowBannerAD(false);
  EXPECT_FALSE(overlay->bannerVisible());
}

}  // namespace
}  // namespace game
