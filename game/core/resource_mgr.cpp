/*
 * Joins folder, kind and index into an asset path, appending to the caller's string so
 * LoadResource can reuse one buffer.
 */
#include "game/core/resource_mgr.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace game {
namespace {

void AppendName(std::string& out, std::string_view name, int32_t value) {
  if (!name.empty()) {
    out += name;
    return;
  }
  // The longest int32_t, -2147483648, takes 11 characters, so to_chars cannot run out of room.
  char digits[16];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

}  // namespace

ResourceMgr& ResourceMgr::Instance() {
  static ResourceMgr* _Instance = new ResourceMgr();  // never destroyed, like the assets it caches
  return *_Instance;
}

std::string ResourceMgr::ResourcePath(ResourceDir dir, ResourcePrefix prefix, std::string_view index) {
  std::string path;
  AppendPath(path, dir, prefix, index);
  return path;
}

void ResourceMgr::AppendPath(std::string& out, ResourceDir dir, ResourcePrefix prefix, std::string_view index) {
  const size_t folder = out.size();
  AppendName(out, ResourceDirName(dir), int32_t(dir));
  // Done before the kind is appended, and from this folder's start, so the underscores of
  // Exp_Victory_3 survive.
  std::replace(out.begin() + folder, out.end(), '_', '/');
  out += '/';
  AppendName(out, ResourcePrefixName(prefix), int32_t(prefix));
  out += '_';
  out += index;
}

}  // namespace game
