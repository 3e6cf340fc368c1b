// The ad loader, driven the way the ad SDK would drive it: loaded, clicked and dismissed events.
#include "game/services/mopub_loader.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace game {
namespace {

class MopubLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Debug::SetStderrEnabled(false);
    engine::Engine::Instance().RegisterScene(1050, "Ads", [this](engine::Scene& s) {
      ads = s.CreateObject("Ads")->AddComponent<MopubLoader>();
      ads->interstitialAdUnit = "0123456789abcdef0123456789abcdef";  // a setting, read on waking
    });
    engine::Engine::Instance().LoadScene(1050);
  }
  void TearDown() override {
    engine::Engine::Instance().Shutdown();
    engine::Debug::SetStderrEnabled(true);
  }
  // Shows the interstitial and keeps what its completion reports.
  void Show() {
    ads->ShowInterstitialAD([this](MopubLoader::ADState s) { done = s; });
  }

  MopubLoader* ads = nullptr;
  std::optional<MopubLoader::ADState> done;
};

TEST_F(MopubLoaderTest, HelloNothingIsLoadedUntilTheSdkSaysSo) {
  EXPECT_EQ(MopubLoader::Instance(), ads);
  EXPECT_FALSE(ads->IsInterstitialADLoaded());
  ads->OnInterstitialLoadedEvent(ads->bannerAdUnit);
  EXPECT_FALSE(ads->IsInterstitialADLoaded()) << "another unit's load";
  ads->OnInterstitialLoadedEvent("0123456789abcdef0123456789abcdef");
  EXPECT_TRUE(ads->IsInterstitialADLoaded());
}

TEST_F(MopubLoaderTest, TheCompletionComesAtTheDismissalWithTheClickAndAFreshAdIsAskedForAtOnce) {
  const std::string unit = ads->interstitialAdUnit;
  for (bool clicked : {true, false}) {
    SCOPED_TRACE(clicked);
    done.reset();
    ads->OnInterstitialLoadedEvent(unit);
    int requests = ads->interstitialRequests();
    Show();
    if (clicked) ads->OnInterstitialClickedEvent(unit);
    EXPECT_FALSE(done);
    ads->OnInterstitialDismissedEvent(unit);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->IsClicked, clicked);
    EXPECT_FALSE(done->IsGetReward);
    EXPECT_FALSE(ads->IsInterstitialADLoaded());
    EXPECT_EQ(ads->interstitialRequests(), requests + 1);
  }
  EXPECT_EQ(ads->interstitialShows(), 2);
}

TEST_F(MopubLoaderTest, TheBannerIsMadeOnceItHasLoaded) {
  ads->RequestBanner();
  EXPECT_EQ(ads->bannerRequests(), 1);
  engine::LogCapture log;
  ads->OnAdLoadedEvent(ads->bannerAdUnit, 50);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "OnAdLoadedEvent: banner height: 50"));
  EXPECT_TRUE(ads->isBannerShowed);
  ads->RequestBanner();
  ads->RequestBanner();
  EXPECT_EQ(ads->bannerRequests(), 1);
}

}  // namespace
}  // namespace game
