/*
 * Folds a scene's active objects and a folder's matching files into one running hash. Each
 * addition continues from the value the last one left, so the order of calls, siblings and files
 * is part of the result. SessionLine does the world first, then the folder.
 */
#include "engine/core/state_hash.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {

void AddObject(StateHash& hash, const SceneObject& object) {
  // Skipping the whole subtree loses nothing, since no object below an inactive one is active in
  // the hierarchy.
  if (!object.activeInHierarchy()) return;
  hash.AddText(object.name);
  const Transform* t = object.transform();
  const Vec3 p = t->position();
  const Quat q = t->rotation();
  // Listing the fields fixes their order here, whatever the memory layout of the vector and
  // quaternion types.
  const float pose[] = {p.x, p.y, p.z, q.w, q.x, q.y, q.z};
  hash.AddBytes(pose, sizeof pose);
  for (const Transform* child : t->children()) AddObject(hash, *child->gameObject());
}

}  // namespace

void StateHash::AddBytes(const void* data, size_t size) {
  hash_ = Fnv1a({static_cast<const char*>(data), size}, hash_);
}

void StateHash::AddWorld(const Scene& scene) {
  for (const SceneObject* root : scene.roots()) AddObject(*this, *root);
}

void StateHash::AddFolder(const std::filesystem::path& folder, std::string_view suffix) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  // With an error code a missing folder gives an empty range instead of an exception, and the hash
  // stays as it was.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(error) && name.size() >= suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      files.push_back(entry.path());
  }
  // Directory order is unspecified, so without the sort equal folders could hash differently.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    AddText(file.filename().string());
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    AddText(text);
  }
}

std::string StateHash::Hex() const {
  // Sixteen digits and the terminating null.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
  return text;
}

std::string SessionLine(long frames, const std::string& folder) {
  StateHash hash;
  if (Scene* scene = Engine::Instance().activeScene()) hash.AddWorld(*scene);
  hash.AddFolder(folder);
  return "{\"frames\":" + std::to_string(frames) + ",\"state_hash\":\"" + hash.Hex() + "\"}";
}

}  // namespace engine
