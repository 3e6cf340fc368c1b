// The ad loader, driven the way the ad SDK would drive it, with a recording SDK underneath.
#include "game/services/mopub_loader.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/platform/headless_platform.h"
#include "tests/game/services/recording_ad_sdk.h"

namespace game {
namespace {

constexpr const char* kBanner = "0000000000000000000000000000000b";
constexpr const char* kInterstitial = "0000000000000000000000000000000i";
constexpr const char* kVideo = "0000000000000000000000000000000v";

class MopubLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Debug::SetStderrEnabled(false);
    engine::Engine::Instance().RegisterScene(1050, "Ads", [this](engine::Scene& s) {
      ads = s.CreateObject("Ads")->AddComponent<MopubLoader>();
      ads->sdk = &sdk;  // settings, read on waking
      ads->bannerAdUnit = kBanner;
      ads->interstitialAdUnit = kInterstitial;
      ads->rewardedVideoAdUnit = kVideo;
      ads->network1SdkKey = "key1";
      ads->network2AppId = "app2";
      ads->network3AppId = "app3";
    });
    engine::Engine::Instance().LoadScene(1050);
    engine::HeadlessPlatform::Step();  // Start: the SDK comes up
  }
  void TearDown() override {
    engine::Time::SetTimeScale(1);
    engine::Engine::Instance().Shutdown();
    engine::Debug::SetStderrEnabled(true);
  }
  void Seconds(double s) { engine::HeadlessPlatform::Step(int(s * 60 + 0.5)); }

  RecordingAdSdk sdk;
  MopubLoader* ads = nullptr;
  std::optional<MopubLoader::ADState> done;
};

TEST_F(MopubLoaderTest, HelloTheSdkStartsInOrderAndNothingIsRequestedBeforeTheFirstPoll) {
  EXPECT_EQ(MopubLoader::Instance(), ads);
  std::vector<std::string> start = {
      "subscribe",
      "network1 key1",
      "network2 app2",
      "network3 app3",
      std::string("sdk ") + kVideo + " bidders 0 network2:npa=1 network1 network2 network3",
      std::string("banner plugins ") + kBanner,
      std::string("interstitial plugins ") + kInterstitial,
      std::string("video plugins ") + kVideo,
  };
  EXPECT_EQ(sdk.calls, start);
  Seconds(19.5);
  EXPECT_EQ(sdk.Count("request"), 0);
  // Paused time does not count towards the poll.
  engine::Time::SetTimeScale(0);
  Seconds(30);
  EXPECT_EQ(sdk.Count("request"), 0);
  engine::Time::SetTimeScale(1);
  engine::LogCapture log;
  Seconds(1);
  EXPECT_EQ(sdk.Count(std::string("request interstitial ") + kInterstitial + " [][]"), 1);
  EXPECT_EQ(sdk.Count(std::string("request video ") + kVideo + " 99999 99999 []"), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "tick ======"));
  // Once both are loaded, a poll asks for nothing.
  ads->OnInterstitialLoadedEvent(kInterstitial);
  ads->OnRewardedVideoLoadedEvent(kVideo);
  Seconds(20.5);
  EXPECT_EQ(sdk.Count("request"), 2);
  EXPECT_TRUE(ads->IsInterstitialADLoaded());
  EXPECT_TRUE(ads->IsRewardADLoaded());
  EXPECT_FALSE(ads->IsBannerADLoaded());
}

TEST_F(MopubLoaderTest, ARewardedVideoCompletesOnceWithWhatHappenedAndTheNextStartsClear) {
  struct Case {
    bool reward, click;
  };
  for (Case c : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(testing::Message() << "reward " << c.reward << " click " << c.click);
    done.reset();
    ads->OnRewardedVideoLoadedEvent(kVideo);
    int requests = sdk.Count("request video");
    ads->ShowRewardAD([this](MopubLoader::ADState s) { done = s; });
    EXPECT_EQ(sdk.calls.back(), std::string("show video ") + kVideo + " []");
    ads->OnRewardedVideoShownEvent(kVideo);
    if (c.click) ads->OnRewardedVideoClickedEvent(kVideo);
    if (c.reward) ads->OnRewardedVideoReceivedRewardEvent(kVideo, "coins", 1);
    EXPECT_FALSE(done) << "nothing before the close";
    ads->OnRewardedVideoClosedEvent(kVideo);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->IsGetReward, c.reward);
    EXPECT_EQ(done->IsClicked, c.click);
    EXPECT_FALSE(ads->RewardState.IsGetReward || ads->RewardState.IsClicked);
    EXPECT_FALSE(ads->IsRewardADLoaded());
    EXPECT_EQ(sdk.Count("request video"), requests + 1) << "a fresh video is asked for at once";
  }
}

TEST_F(MopubLoaderTest, AnInterstitialCompletesAtItsDismissalAndAFreshOneIsAskedForAtOnce) {
  for (bool clicked : {true, false}) {
    SCOPED_TRACE(clicked);
    done.reset();
    ads->OnInterstitialLoadedEvent(kInterstitial);
    int requests = sdk.Count("request interstitial");
    ads->ShowInterstitialAD([this](MopubLoader::ADState s) { done = s; });
    if (clicked) ads->OnInterstitialClickedEvent(kInterstitial);
    ads->OnInterstitialDismissedEvent(kInterstitial);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->IsClicked, clicked);
    EXPECT_FALSE(done->IsGetReward);
    EXPECT_FALSE(ads->IsInterstitialADLoaded());
    EXPECT_EQ(sdk.Count("request interstitial"), requests + 1);
  }
}

TEST_F(MopubLoaderTest, FailuresAreLoggedAndKeepTheFlagsAsTheyWere) {
  engine::LogCapture log;
  ads->OnInterstitialFailedEvent(kInterstitial, "no fill");
  ads->OnRewardedVideoFailedEvent(kVideo, "");
  ads->OnRewardedVideoLoadedEvent(kVideo);
  ads->OnRewardedVideoFailedToPlayEvent(kVideo, "broken");
  ads->OnAdFailedEvent(kBanner, "timeout");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           std::string("Failed to load interstitial ad unit ") + kInterstitial + ": no fill"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("Failed to load rewarded video ad unit ") + kVideo));
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, std::string("ad unit ") + kVideo + ": "));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           std::string("Failed to play rewarded video ad unit ") + kVideo + ": broken"));
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Error, std::string("Failed to load banner ad unit ") + kBanner + ": timeout"));
  EXPECT_TRUE(ads->IsRewardADLoaded()) << "a failed play keeps the video";
  EXPECT_FALSE(ads->IsInterstitialADLoaded());
}

TEST_F(MopubLoaderTest, TheBannerIsMadeOnceAndCanBeHiddenAndDestroyed) {
  ads->RequestBanner();
  EXPECT_EQ(sdk.Count("create banner"), 1);
  engine::LogCapture log;
  ads->OnAdLoadedEvent(kBanner, 50);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, std::string("OnAdLoadedEvent: ") + kBanner + " height: 50"));
  EXPECT_TRUE(ads->isBannerShowed);
  EXPECT_TRUE(ads->IsBannerADLoaded());
  ads->RequestBanner();
  ads->RequestBanner();
  EXPECT_EQ(sdk.Count("create banner"), 1);
  ads->ShowBannerAD(true);
  EXPECT_EQ(sdk.Count("show banner"), 0) << "already showing";
  ads->ShowBannerAD(false);
  EXPECT_EQ(sdk.calls.back(), std::string("show banner ") + kBanner + " off");
  ads->ShowBannerAD(true);
  ads->DistoryBannerAD();
  EXPECT_EQ(sdk.calls.back(), std::string("destroy banner ") + kBanner);
  EXPECT_FALSE(ads->isBannerShowed);
}

TEST_F(MopubLoaderTest, ASwitchedOffLoaderHearsNoEvents) {
  ads->gameObject()->SetActive(false);
  EXPECT_EQ(sdk.calls.back(), "unsubscribe");
  EXPECT_EQ(sdk.listener, nullptr);
  ads->gameObject()->SetActive(true);
  EXPECT_EQ(sdk.listener, ads);
}

}  // namespace
}  // namespace game
