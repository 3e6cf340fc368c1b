/*
 * Looks for the assets around the running executable and takes the first place that holds some.
 */
#include "engine/platform/asset_root.h"

#include <filesystem>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

bool HoldsAssets(const fs::path& folder) {
  std::error_code ec;
  // With an error code, a missing or unreadable folder counts as false instead of throwing.
  return fs::is_regular_file(folder / "atlas.json", ec) || fs::is_directory(folder / "audio", ec);
}

}  // namespace

std::string FirstAssetRoot(const std::string* candidates, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (!candidates[i].empty() && HoldsAssets(candidates[i])) return candidates[i];
  return {};
}

std::string FindAssetRoot() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  const fs::path dir = ec ? fs::path(".") : exe.parent_path();
  // For /opt/x/bin/app these are /opt/x/bin/assets, /opt/x/assets and
  // /opt/x/share/siren-dash/assets. When the link cannot be read, they are relative to the working
  // directory.
  const std::string candidates[] = {
      (dir / "assets").string(),
      (dir.parent_path() / "assets").string(),
      (dir.parent_path() / "share" / "siren-dash" / "assets").string(),
#ifdef SIREN_INSTALL_ASSETS
      SIREN_INSTALL_ASSETS,
#endif
  };
  return FirstAssetRoot(candidates, std::size(candidates));
}

}  // namespace engine
