/*
 * Builds one ServiceSettings from two JSON files and decides from its identifiers which services
 * may run. Read passes the shipped text and then the override through Apply, which changes only
 * settings whose keys are present, so the later file wins and the rest survive. Load adds Check,
 * which sets the two enabled flags; after Read alone both are still false. Problems are logged and
 * the load goes on, so a caller always gets settings back, with the affected service off or a
 * default in place.
 */
#include "game/services/service_settings.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/file_store.h"
#include "engine/core/log.h"
#include "engine/core/regular_file.h"
#include "engine/net/http_url.h"

namespace game {
namespace {

bool AllOf(const std::string& s, size_t length, bool (*ok)(char)) {
  return s.size() == length && std::all_of(s.begin(), s.end(), ok);
}
bool LowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
bool Digit(char c) { return c >= '0' && c <= '9'; }
// The cast matters: isalnum is undefined for negative values, which a plain char above 127 can be.
bool Alnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
bool KeyChar(char c) { return Alnum(c) || c == '-' || c == '_'; }

// The file's text; false when it does not exist, an error when it exists but cannot be read.
bool ReadText(const std::string& path, std::string& text, bool required) {
  // Capped as the saves are: a settings file is a few hundred bytes.
  const engine::FileReadResult read = engine::ReadRegularFile(path, text, engine::FileStore::kMaxFileBytes);
  if (read) return true;
  // A missing file is an error only when REQUIRED; any other failure is logged for the override
  // too.
  if (required || read.error != engine::FileReadError::kMissing)
    engine::Debug::LogError("services: cannot read settings file " + path + ": " + read.Reason());
  return false;
}

}  // namespace

bool IsAdUnitId(const std::string& s) { return AllOf(s, 32, LowerHex); }
bool IsNetwork1SdkKey(const std::string& s) { return AllOf(s, 86, KeyChar); }
bool IsNetwork3AppId(const std::string& s) { return AllOf(s, 24, LowerHex); }
bool IsAttributionDevKey(const std::string& s) { return AllOf(s, 22, Alnum); }

bool IsNetwork2AppId(const std::string& s) {
  static const std::string kPrefix = "ca-app-pub-";
  // The length is tested first, so that s[27] exists: 11 prefix characters, 16 digits at 11 to 26,
  // '~' at 27 and 10 digits at 28 to 37 make 38.
  if (s.size() != 38 || s.compare(0, kPrefix.size(), kPrefix) != 0 || s[27] != '~') return false;
  return std::all_of(s.begin() + 11, s.begin() + 27, Digit) && std::all_of(s.begin() + 28, s.end(), Digit);
}

bool IsPackageId(const std::string& s) {
  if (s.empty() || s.size() > 255) return false;
  int parts = 0;
  size_t start = 0;
  // "<=" gives a trailing dot its own empty last part, which is then refused: in "a.b." the third
  // dot-separated step starts at 4, the text's size. "com.game" ends with start at 9, past its
  // size of 8, and two parts.
  while (start <= s.size()) {
    size_t end = s.find('.', start);
    if (end == std::string::npos) end = s.size();
    std::string part = s.substr(start, end - start);
    if (part.empty() || !std::isalpha(static_cast<unsigned char>(part[0])) ||
        !std::all_of(part.begin(), part.end(), [](char c) { return Alnum(c) || c == '_'; }))
      return false;
    ++parts;
    start = end + 1;
  }
  return parts >= 2;
}

bool ServiceSettings::Apply(const std::string& text, const std::string& file) {
  // With exceptions turned off, malformed text comes back as a discarded value instead of
  // throwing. The return below happens before any setting changes.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    engine::Debug::LogError("services: " + file + " is not a JSON object; its settings are ignored");
    return false;
  }
  // An absent key keeps the earlier value. A value of another type clears it, even one the shipped
  // file set, so that Check then finds the identifier malformed rather than using a stale one.
  auto text_setting = [&](const char* key, std::string& into) {
    auto it = json.find(key);
    if (it == json.end()) return;
    if (it->is_string())
      into = it->get<std::string>();
    else {
      engine::Debug::LogError(std::string("services: setting \"") + key + "\" in " + file + " is not text");
      into.clear();
    }
  };
  text_setting("banner_ad_unit", bannerAdUnit);
  text_setting("interstitial_ad_unit", interstitialAdUnit);
  text_setting("rewarded_video_ad_unit", rewardedVideoAdUnit);
  text_setting("network1_sdk_key", network1SdkKey);
  text_setting("network2_app_id", network2AppId);
  text_setting("network3_app_id", network3AppId);
  text_setting("attribution_dev_key", attributionDevKey);
  text_setting("package_id", packageId);
  text_setting("leaderboard_url", leaderboardUrl);
  std::string why;
  // This tests the address as it stands after this file, so a bad one in the override also
  // displaces a good shipped one. Empty is valid and means offline.
  if (!leaderboardUrl.empty() && !engine::ParseServerUrl(leaderboardUrl, why)) {
    // Not the value: a mistyped address may hold what was meant to stay private.
    engine::Debug::LogError("services: setting \"leaderboard_url\" in " + file + " is not a server's address (" + why +
                            "); the game stays offline");
    leaderboardUrl.clear();
  }

  auto it = json.find("offline_ads");
  if (it != json.end() && it->is_object()) {
    // Both bounds are inclusive and compared as double, before the narrowing to float. A refused
    // number leaves INTO as it was before this file.
    auto number = [&](const char* key, float& into, float lo, float hi) {
      auto n = it->find(key);
      if (n == it->end()) return;
      if (n->is_number() && n->get<double>() >= lo && n->get<double>() <= hi)
        into = n->get<float>();
      else
        engine::Debug::LogError(std::string("services: setting \"offline_ads.") + key + "\" in " + file +
                                " is out of range; the default stays");
    };
    number("load_delay_seconds", offlineAds.loadDelaySeconds, 0, 3600);
    number("fill_rate", offlineAds.fillRate, 0, 1);
    number("reward_seconds", offlineAds.rewardSeconds, 0, 600);
  }
  return true;
}

// Both flags start true and a failed rule can only turn its own off. The loop doesn't stop at the
// first failure, so one run logs every bad setting. A missing identifier is an empty string, which
// fails each of the forms.
void ServiceSettings::Check() {
  struct Rule {
    const char* name;
    const std::string* value;
    bool (*ok)(const std::string&);
    bool ads;
  };
  const Rule rules[] = {
      {"banner_ad_unit", &bannerAdUnit, IsAdUnitId, true},
      {"interstitial_ad_unit", &interstitialAdUnit, IsAdUnitId, true},
      {"rewarded_video_ad_unit", &rewardedVideoAdUnit, IsAdUnitId, true},
      {"network1_sdk_key", &network1SdkKey, IsNetwork1SdkKey, true},
      {"network2_app_id", &network2AppId, IsNetwork2AppId, true},
      {"network3_app_id", &network3AppId, IsNetwork3AppId, true},
      {"attribution_dev_key", &attributionDevKey, IsAttributionDevKey, false},
      {"package_id", &packageId, IsPackageId, false},
  };
  adsEnabled = attributionEnabled = true;
  for (const Rule& rule : rules) {
    if (rule.ok(*rule.value)) continue;
    (rule.ads ? adsEnabled : attributionEnabled) = false;
    engine::Debug::LogError(std::string("services: setting \"") + rule.name + "\" is missing or malformed; " +
                            (rule.ads ? "ads are off" : "attribution is off"));
  }
}

// The order of the two calls is what gives the override its precedence. A file that can't be read
// or parsed contributes nothing, and the other still counts.
ServiceSettings ServiceSettings::Read(const std::string& shipped, const std::string& override) {
  ServiceSettings settings;
  std::string text;
  if (ReadText(shipped, text, true)) settings.Apply(text, shipped);
  if (ReadText(override, text, false)) settings.Apply(text, override);
  return settings;
}

ServiceSettings ServiceSettings::Load(const std::string& shipped, const std::string& override) {
  ServiceSettings settings = Read(shipped, override);
  settings.Check();
  return settings;
}

}  // namespace game
