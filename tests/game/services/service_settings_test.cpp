// The services settings: shipped file, data-folder override, and a check of every identifier's form
// that names a bad setting, never its value.
#include "game/services/service_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "support/headless_test.h"

namespace game {
namespace {

const char* kGood = R"({
  "banner_ad_unit": "0123456789abcdef0123456789abcdef",
  "interstitial_ad_unit": "fedcba9876543210fedcba9876543210",
  "rewarded_video_ad_unit": "00112233445566778899aabbccddeeff",
  "network1_sdk_key": "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_abcdefghijklmnopqrstuv",
  "network2_app_id": "ca-app-pub-1234567890123456~1234567890",
  "network3_app_id": "0123456789abcdef01234567",
  "attribution_dev_key": "AbCdEfGhIjKlMnOpQrStUv",
  "package_id": "com.example.sirendash"
})";

// Whether an error line holds PART.
bool ErrorMentions(const engine::LogCapture& log, const std::string& part) {
  for (const auto& line : log.lines)
    if (line.level == engine::LogLevel::Error && line.text.find(part) != std::string::npos) return true;
  return false;
}

ServiceSettings Parse(const std::string& text) {
  ServiceSettings s;
  s.Apply(text, "test.json");
  s.Check();
  return s;
}

TEST(ServiceSettingsTest, HelloWellFormedIdentifiersTurnBothServicesOn) {
  engine::LogCapture log;
  ServiceSettings s = Parse(kGood);
  EXPECT_TRUE(s.adsEnabled);
  EXPECT_TRUE(s.attributionEnabled);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(ServiceSettingsTest, AMalformedIdentifierIsNamedWithoutItsValueAndTurnsItsServiceOff) {
  struct Case {
    const char* key;
    const char* value;
    bool adsOn, attributionOn;
  };
  const Case cases[] = {
      {"banner_ad_unit", "0123456789ABCDEF0123456789ABCDEF", false, true},       // upper case
      {"interstitial_ad_unit", "fedcba9876543210fedcba987654321", false, true},  // 31 digits
      {"network1_sdk_key", "abc$", false, true},
      {"network2_app_id", "ca-app-pub-1234567890123456/1234567890", false, true},
      {"network2_app_id", "xx-app-pub-1234567890123456~1234567890", false, true},
      {"network3_app_id", "0123456789abcdef0123456g", false, true},
      {"attribution_dev_key", "AbCdEfGhIjKlMnOpQrStU-", true, false},
      {"package_id", "sirendash", true, false},
      {"package_id", "com..sirendash", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value);
    std::string text = kGood;
    text.insert(text.rfind('}'), std::string(",\"") + c.key + "\":\"" + c.value + "\"");
    engine::LogCapture log;
    ServiceSettings s = Parse(text);
    EXPECT_EQ(s.adsEnabled, c.adsOn);
    EXPECT_EQ(s.attributionEnabled, c.attributionOn);
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_NE(log.lines[0].text.find(c.key), std::string::npos);
    EXPECT_EQ(log.lines[0].text.find(c.value), std::string::npos) << "the value is never logged";
  }
}

TEST(ServiceSettingsTest, TheDataFolderOverridesTheShippedFileAndBadFilesAreNamed) {
  auto dir = testing_support::MakeTempFolder("siren-settings-test");
  auto write = [&](const char* name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  };
  std::string shipped = write("shipped.json", kGood);
  std::string override =
      write("services.json", R"({"package_id": "org.example.other", "offline_ads": {"fill_rate": 0.25}})");
  ServiceSettings s = ServiceSettings::Load(shipped, override);
  EXPECT_EQ(s.packageId, "org.example.other");
  EXPECT_EQ(s.bannerAdUnit, "0123456789abcdef0123456789abcdef");
  EXPECT_FLOAT_EQ(s.offlineAds.fillRate, 0.25f);
  EXPECT_TRUE(s.adsEnabled && s.attributionEnabled);

  engine::LogCapture log;
  write("services.json", "{not json");
  s = ServiceSettings::Load(shipped, override);
  EXPECT_TRUE(s.adsEnabled) << "a broken override leaves the shipped settings";
  EXPECT_TRUE(ErrorMentions(log, override + " is not a JSON object"));

  log.Clear();
  write("services.json", R"({"offline_ads": {"fill_rate": 7}, "banner_ad_unit": 5})");
  s = ServiceSettings::Load(shipped, override);
  EXPECT_FLOAT_EQ(s.offlineAds.fillRate, OfflineAdConfig{}.fillRate);
  EXPECT_FALSE(s.adsEnabled);
  EXPECT_TRUE(ErrorMentions(log, "offline_ads.fill_rate"));
  EXPECT_TRUE(ErrorMentions(log, "\"banner_ad_unit\""));

  // Far larger than any settings file: refused whole, not read into memory.
  log.Clear();
  write("services.json", R"({"package_id": "org.example.big",)" + std::string(2 << 20, ' ') + "}");
  s = ServiceSettings::Load(shipped, override);
  EXPECT_EQ(s.packageId, "com.example.sirendash") << "the shipped one stands";
  EXPECT_TRUE(ErrorMentions(log, override + ": too large"));

  log.Clear();
  s = ServiceSettings::Load((dir / "missing.json").string(), (dir / "none.json").string());
  EXPECT_FALSE(s.adsEnabled || s.attributionEnabled);
  EXPECT_TRUE(ErrorMentions(log, "missing.json"));
  std::filesystem::remove_all(dir);
}

TEST(ServiceSettingsTest, TheLeaderboardIsUnsetByDefaultAndTakesOnlyAServersHttpAddress) {
  EXPECT_TRUE(Parse(kGood).leaderboardUrl.empty()) << "no leaderboard unless one is set";
  struct Case {
    const char* value;
    bool taken;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8765", true},
      {"https://board.example.org/siren", true},
      {"", true},
      {"ftp://board.example.org/", false},
      {"board.example.org", false},
      {"http://player:hunter2@board.example.org/", false},
      {"http://board.example.org/?x=1", false},
      {"http://board example.org/", false},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    ServiceSettings s = Parse(R"({"leaderboard_url": ")" + std::string(c.value) + "\"}");
    EXPECT_EQ(s.leaderboardUrl, c.taken ? c.value : "") << c.value;
    EXPECT_EQ(ErrorMentions(log, "\"leaderboard_url\""), !c.taken) << c.value;
    // The value is never echoed: a mistyped one may hold a password.
    if (!c.taken) {
      for (const auto& line : log.lines) EXPECT_EQ(line.text.find("hunter2"), std::string::npos) << line.text;
    }
  }
  engine::LogCapture log;
  EXPECT_TRUE(Parse(R"({"leaderboard_url": 8765})").leaderboardUrl.empty());
  EXPECT_TRUE(ErrorMentions(log, "\"leaderboard_url\""));
}

}  // namespace
}  // namespace game
