/*
 * Reads the atlas index, decodes its picture and publishes the entries as sprites. LoadIndex runs
 * Parse and then sets the image path; DecodeImage needs both that path and the parsed size.
 * RegisterSprites uses only the index, so sprites can be registered before any pixel is decoded.
 */
#include "engine/render/texture_atlas.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/assets.h"
#include "engine/core/regular_file.h"
#include "engine/render/sprite.h"
#include "stb_image.h"

namespace engine {

bool TextureAtlas::Parse(std::string_view json, TextureAtlas& out, std::string& error) {
  out = {};
  // With exceptions turned off, malformed text comes back as a discarded value, which is tested
  // next.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return error = "atlas index is not JSON", false;
  // On a non-const object, [] adds a null for a missing key, and the type check then rejects it.
  const auto& size = doc["size"];
  if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() || !size[1].is_number_integer())
    return error = "atlas index has no \"size\":[w,h]", false;
  out.width = size[0].get<int>();
  out.height = size[1].get<int>();
  if (out.width <= 0 || out.height <= 0) return error = "atlas size must be positive", false;
  const auto& sprites = doc["sprites"];
  if (!sprites.is_object()) return error = "atlas index has no \"sprites\" object", false;
  for (auto it = sprites.begin(); it != sprites.end(); ++it) {
    const auto& s = it.value();
    Entry e;
    e.path = it.key();
    // A missing or non-numeric field keeps the Entry default: the pivot stays at 0.5, while an
    // absent w or h stays 0 and fails the bounds check below.
    auto num = [&](const char* key, auto& field) {
      if (s.contains(key) && s[key].is_number()) field = s[key].get<std::decay_t<decltype(field)>>();
    };
    num("x", e.x), num("y", e.y), num("w", e.w), num("h", e.h), num("px", e.px), num("py", e.py);
    // An entry reaching outside the picture would sample its neighbours: leave it out.
    if (e.w <= 0 || e.h <= 0 || e.x < 0 || e.y < 0 || e.x + e.w > out.width || e.y + e.h > out.height) {
      // Parse still returns true after skipping an entry, so error can hold a message on success;
      // a later skip overwrites it.
      error = "atlas entry \"" + e.path + "\" lies outside the atlas";
      continue;
    }
    out.entries.push_back(std::move(e));
  }
  // Find's binary search relies on this order.
  std::sort(out.entries.begin(), out.entries.end(), [](const Entry& a, const Entry& b) { return a.path < b.path; });
  return true;
}

std::unique_ptr<TextureAtlas> TextureAtlas::LoadIndex(const std::string& root, std::string& error) {
  std::string text;
  if (const FileReadResult read = ReadRegularFile(root + "/atlas.json", text, kMaxAssetBytes); !read)
    return error = "no atlas at " + root + "/atlas.json: " + read.Reason(), nullptr;
  auto atlas = std::make_unique<TextureAtlas>();
  if (!Parse(text, *atlas, error)) return nullptr;
  atlas->imageFile = root + "/atlas.png";
  return atlas;
}

bool TextureAtlas::DecodeImage(std::string& error) {
  // Filled pixels mark the work as done, so a repeated call costs nothing.
  if (!rgba.empty()) return true;
  int w = 0, h = 0, channels = 0;
  std::string png;  // read here, so that a FIFO or a folder of that name cannot block the start
  if (const FileReadResult read = ReadRegularFile(imageFile, png, kMaxAssetBytes); !read)
    return error = "cannot read " + imageFile + ": " + read.Reason(), false;
  // The final 4 forces RGBA output whatever the file holds, which the w * h * 4 copy below depends
  // on.
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), int(png.size()), &w, &h,
                                          &channels, 4);
  if (!pixels) return error = "cannot read " + imageFile + ": " + stbi_failure_reason(), false;
  // Texture coordinates are divided by the index's size, so a picture of another size would shift
  // the sprites.
  if (w != width || h != height) {
    stbi_image_free(pixels);
    return error = imageFile + " is " + std::to_string(w) + "x" + std::to_string(h) + ", its index says " +
                   std::to_string(width) + "x" + std::to_string(height),
           false;
  }
  rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
  stbi_image_free(pixels);
  return true;
}

const TextureAtlas::Entry* TextureAtlas::Find(std::string_view path) const {
  // lower_bound gives the first path not less than the one sought, which may be a different path
  // or the end, hence the check on return.
  auto it = std::lower_bound(entries.begin(), entries.end(), path,
                             [](const Entry& e, std::string_view p) { return e.path < p; });
  return it != entries.end() && it->path == path ? &*it : nullptr;
}

void TextureAtlas::RegisterSprites(float pixelsPerUnit) const {
  for (const Entry& e : entries) {
    auto s = std::make_unique<Sprite>();
    s->width = e.w;
    s->height = e.h;
    s->pixelsPerUnit = pixelsPerUnit;
    s->pivot = {e.px, e.py};
    // Half a texel in from each edge: filtering never reaches a neighbour, so tiles meet without seams.
    s->u0 = (float(e.x) + 0.5f) / float(width);
    // In an atlas 100 wide, x = 10 and w = 20 give u0 = 0.105 and u1 = 0.295.
    s->u1 = (float(e.x + e.w) - 0.5f) / float(width);
    s->v0 = (float(e.y) + 0.5f) / float(height);
    s->v1 = (float(e.y + e.h) - 0.5f) / float(height);
    s->inAtlas = true;
    s->file = imageFile;
    Assets::Register(e.path, std::move(s));
  }
}

}  // namespace engine
