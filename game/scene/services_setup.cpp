#include "game/scene/services_setup.h"

#include <charconv>
#include <string>

#include "engine/core/application.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/i18n/localization.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/flow/level_manager.h"
#include "game/scene/asset_folder.h"
#include "game/scene/ui_builder.h"
#include "game/services/ad_overlay.h"
#include "game/services/analytics_mgr.h"
#include "game/services/analytics_sink.h"
#include "game/services/leaderboard_client.h"
#include "game/services/mopub_loader.h"
#include "game/services/offline_ad_provider.h"
#include "game/services/service_settings.h"
#include "game/ui/ui_base.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_start.h"

namespace game {
namespace {

// Our own house ads: a tip, the shop, the next goal, in turn. The texts go into CARD's room.
void CardFor(int n, HouseAdCard& card) {
  using engine::Localization;
  card.title.assign("Siren Dash");
  switch (n % 3) {
    case 0:
      card.body.assign(Localization::Text("AdTipGuns"));
      break;
    case 1:
      card.body.assign(Localization::Text("AdTipShop"));
      break;
    default: {
      char number[12];
      int level = LevelManager::Instance() ? LevelManager::Instance()->Level : 1;
      card.body.assign(Localization::Text("AdNextLevel")).append(" ");
      card.body.append(number, std::to_chars(number, number + sizeof number, level).ptr);
    }
  }
}

// The ad's page above every panel: a dimmed screen that takes every touch, the house-ad card (a
// tap on it is a click), the countdown line and the close button; and the banner strip.
AdOverlay* MakeOverlay(engine::Scene& s) {
  using namespace ui_builder;
  engine::SceneObject* root = s.CreateObject("AdCanvas");
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 100;
  canvas->scaleMode = engine::Canvas::ScaleMode::Expand;  // as the panels' canvas
  auto* overlay = root->AddComponent<AdOverlay>();

  engine::SceneObject* page = Fill(s, "AdPage", root);
  Picture(page, {0.02f, 0.03f, 0.06f, 0.94f}, "Sprite/UI/White");
  overlay->page = page;
  overlay->cardButton = MakeButton(s, "Card", page, At(kCentre, {0, 40}, {440, 560}), {}, "Sprite/UI/Panel");
  engine::SceneObject* card = overlay->cardButton->gameObject();
  Picture(Node(s, "Logo", card, At(kTop, {0, -130}, {300, 150})), engine::Color::White(), "Sprite/UI/Logo", false);
  overlay->title = Label(Node(s, "Title", card, At(kCentre, {0, 10}, {400, 60})), "", 40, {0.12f, 0.13f, 0.18f, 1});
  overlay->body = Label(Node(s, "Body", card, At(kCentre, {0, -90}, {380, 160})), "", 28, {0.2f, 0.22f, 0.3f, 1});
  // Room for the longest card, so showing one in play copies into what is there.
  overlay->title->text.reserve(64);
  overlay->body->text.reserve(256);
  overlay->countdown = Label(Node(s, "Countdown", page, At(kBottom, {0, 130}, {480, 60})), "", 30);
  overlay->closeButton = MakeButton(s, "CloseButton", page, At(kTopRight, {-60, -60}, {80, 80}), {}, kRoundRed);
  Glyph(s, overlay->closeButton->gameObject(), "Sprite/UI/Icon/Close", {56, 56});

  // The banner, a standard 320 x 50 strip, at the top of the start screen between its two corner
  // buttons and above the logo: the one place where it covers nothing. In a run it would hide the
  // HUD, the field, the threat markers or the stick's zone, so it waits for the start screen. It
  // takes no presses.
  engine::SceneObject* banner =
      Node(s, "AdBanner", root, {.anchor = kTop, .position = {0, -8}, .size = {320, 50}, .pivot = {0.5f, 1}});
  Picture(banner, {0.1f, 0.12f, 0.2f, 0.95f}, "Sprite/UI/White", false);
  Label(Fill(s, "Text", banner), "Siren Dash", 26);
  overlay->banner = banner;
  overlay->bannerRoom = [] {
    UIManager* ui = UIManager::Instance();
    UIBase* start = ui ? ui->Find(UIStart::kPanelKey) : nullptr;
    return start && start->gameObject()->activeInHierarchy();
  };
  return overlay;
}

std::string ShippedSettings() { return AssetFolder() + "/config/services.json"; }
std::string OverrideSettings(const std::string& folder) { return folder + "/services.json"; }

ServiceSettings ReadSettings() {
  return ServiceSettings::Load(ShippedSettings(), OverrideSettings(engine::Application::persistentDataPath()));
}

}  // namespace

void MakeServices(engine::Scene& scene) {
  ServiceSettings settings = ReadSettings();
  engine::SceneObject* services = scene.CreateObject("Services");

  AdOverlay* overlay = MakeOverlay(scene);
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

std::string LeaderboardUrl(const std::string& fromFlag, const std::string& dataFolder) {
  if (!fromFlag.empty()) return fromFlag;
  return ServiceSettings::Read(ShippedSettings(), OverrideSettings(dataFolder)).leaderboardUrl;
}

void MakeLeaderboard(engine::Scene& scene, const std::string& url) {
  // On the services' own object: the world's objects, which the state hash walks, stay as they are.
  engine::SceneObject* services = scene.Find("Services");
  if (!services) services = scene.CreateObject("Services");
  services->AddComponent<LeaderboardClient>()->url = url;
}

}  // namespace game
