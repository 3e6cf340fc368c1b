// The services settings reader. Oracles: any text applies or is refused with one error; a service
// is on only when every identifier it needs has its documented form; the offline ads' numbers stay
// in their ranges; and no log line ever holds the attribution developer key.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "game/services/service_settings.h"
#include "tests/fuzz/fuzz_oracle.h"

namespace {

using fuzz::Fail;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Debug::SetStderrEnabled(false), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);

  engine::LogCapture log;
  game::ServiceSettings s;
  const int before = log.Count(engine::LogLevel::Error);
  if (!s.Apply(text, "fuzz.json") && log.Count(engine::LogLevel::Error) != before + 1)
    Fail("a refused text without exactly one error");
  s.Check();

  using namespace game;
  const bool adsFormed = IsAdUnitId(s.bannerAdUnit) && IsAdUnitId(s.interstitialAdUnit) &&
                         IsAdUnitId(s.rewardedVideoAdUnit) && IsNetwork1SdkKey(s.network1SdkKey) &&
                         IsNetwork2AppId(s.network2AppId) && IsNetwork3AppId(s.network3AppId);
  if (s.adsEnabled != adsFormed) Fail("ads on without well-formed identifiers, or off with them");
  if (s.attributionEnabled != (IsAttributionDevKey(s.attributionDevKey) && IsPackageId(s.packageId)))
    Fail("attribution on without a well-formed key and package, or off with them");
  const OfflineAdConfig& ads = s.offlineAds;
  if (!(ads.fillRate >= 0 && ads.fillRate <= 1) || !(ads.loadDelaySeconds >= 0) || !(ads.rewardSeconds >= 0))
    Fail("an offline ads number out of its range");
  if (s.attributionDevKey.size() >= 4)
    for (const engine::LogLine& line : log.lines)
      if (line.text.find(s.attributionDevKey) != std::string::npos) Fail("the developer key reached the log");
  return 0;
}
