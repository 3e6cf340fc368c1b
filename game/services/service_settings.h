#pragma once
// The identifiers the ad and analytics services issue to the app, and the offline ad provider's
// knobs. They ship with the game in "config/services.json" under the asset root; a "services.json"
// in the data folder overrides any of them. Each identifier is checked against its documented form:
// a malformed one is logged by its setting name (never its value) and turns its service off.
//
// The attribution developer key is a secret: nothing here logs it or writes it anywhere.
#include <string>

#include "game/services/offline_ad_provider.h"

namespace game {

struct ServiceSettings {
  std::string bannerAdUnit;
  std::string interstitialAdUnit;
  std::string rewardedVideoAdUnit;
  std::string network1SdkKey;
  std::string network2AppId;
  std::string network3AppId;
  std::string attributionDevKey;
  std::string packageId;
  OfflineAdConfig offlineAds;
  // The world board's server, "leaderboard_url": empty (the default) keeps the game fully offline.
  // Only an http:// or https:// address is taken; another is an error and leaves it empty.
  std::string leaderboardUrl;

  bool adsEnabled = false;          // all six ad identifiers well formed
  bool attributionEnabled = false;  // developer key and package identifier well formed

  // Reads SHIPPED, then OVERRIDE (either may be missing; a missing shipped file is an error), and
  // checks the result.
  static ServiceSettings Load(const std::string& shipped, const std::string& override);
  // The two files applied as Load does, without the check of the ad and analytics identifiers.
  static ServiceSettings Read(const std::string& shipped, const std::string& override);
  // Applies one JSON text over these settings; false (with an error naming FILE) when it is not a
  // JSON object. Unknown keys are ignored; a key of the wrong type is an error naming the setting.
  bool Apply(const std::string& text, const std::string& file);
  // Sets the two enabled flags from the identifiers' forms, logging each malformed setting.
  void Check();
};

// The documented forms.
bool IsAdUnitId(const std::string& s);           // 32 lowercase hexadecimal digits
bool IsNetwork1SdkKey(const std::string& s);     // 86 of letters, digits, '-' and '_'
bool IsNetwork2AppId(const std::string& s);      // "ca-app-pub-" + 16 digits + '~' + 10 digits
bool IsNetwork3AppId(const std::string& s);      // 24 lowercase hexadecimal digits
bool IsAttributionDevKey(const std::string& s);  // 22 letters and digits
bool IsPackageId(const std::string& s);          // reverse-domain: two or more dot-separated names

}  // namespace game
