#include "game/scene/services_setup.h"

#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/flow/level_manager.h"
#include "game/scene/asset_folder.h"
#include "game/services/ad_overlay.h"
#include "game/services/analytics_mgr.h"
#include "game/services/analytics_sink.h"
#include "game/services/mopub_loader.h"
#include "game/services/offline_ad_provider.h"
#include "game/services/service_settings.h"

namespace game {
namespace {

// Our own house ads: a tip, the shop, the next goal, in turn.
HouseAdCard CardFor(int n) {
  switch (n % 3) {
    case 0:
      return {"Siren Dash", "Nine coins in a row arm your guns."};
    case 1:
      return {"Siren Dash", "New cars, faces and exhausts wait in the shop."};
    default: {
      int level = LevelManager::Instance() ? LevelManager::Instance()->Level : 1;
      return {"Siren Dash", "Level " + std::to_string(level) + " is waiting for you."};
    }
  }
}

ServiceSettings ReadSettings() {
  return ServiceSettings::Load(AssetFolder() + "/config/services.json",
                               engine::Application::persistentDataPath() + "/services.json");
}

}  // namespace

void MakeServices(engine::Scene& scene) {
  ServiceSettings settings = ReadSettings();
  engine::SceneObject* services = scene.CreateObject("Services");

  auto* overlay = scene.CreateObject("AdOverlay")->AddComponent<AdOverlay>();
  auto* provider = services->AddComponent<OfflineAdProvider>();
  provider->config = settings.offlineAds;
  provider->overlay = overlay;
  provider->cardSource = CardFor;

  auto* ads = services->AddComponent<MopubLoader>();
  if (settings.adsEnabled) {
    ads->sdk = provider;
    ads->bannerAdUnit = settings.bannerAdUnit;
    ads->interstitialAdUnit = settings.interstitialAdUnit;
    ads->rewardedVideoAdUnit = settings.rewardedVideoAdUnit;
    ads->network1SdkKey = settings.network1SdkKey;
    ads->network2AppId = settings.network2AppId;
    ads->network3AppId = settings.network3AppId;
  }

  auto* analytics = services->AddComponent<AnalyticsMgr>();
  const std::string folder = engine::Application::persistentDataPath() + "/analytics/";
  const std::string session = NewAnalyticsSession();
  analytics->socialSink = std::make_unique<JsonlAnalyticsSink>(folder + "social.jsonl", session);
  analytics->attributionSink = std::make_unique<JsonlAnalyticsSink>(folder + "attribution.jsonl", session);
  analytics->analyticsSink = std::make_unique<JsonlAnalyticsSink>(folder + "analytics.jsonl", session);
  analytics->attributionEnabled = settings.attributionEnabled;
  analytics->attributionDevKey = settings.attributionDevKey;
  analytics->packageId = settings.packageId;
}

}  // namespace game
