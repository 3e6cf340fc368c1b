#pragma once
// The one texture atlas the build packs: atlas.png plus atlas.json
//   {"size":[w,h],"sprites":{"Sprite/BG/BG1":{"x":..,"y":..,"w":..,"h":..,"px":0.5,"py":0.5},...}}
// (x, y from the image's top-left corner). Each entry becomes a Sprite in the asset registry.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextureAtlas {
 public:
  struct Entry {
    std::string path;
    int x = 0, y = 0, w = 0, h = 0;
    float px = 0.5f, py = 0.5f;
  };

  int width = 0, height = 0;
  std::vector<Entry> entries;  // sorted by path
  std::vector<uint8_t> rgba;   // width × height × 4, rows from the top; empty until decoded
  std::string imageFile;

  // Reads the index; false with the reason in `error` (the atlas then stays empty).
  static bool Parse(std::string_view json, TextureAtlas& out, std::string& error);
  // Reads ROOT/atlas.json and notes ROOT/atlas.png; the pixels wait for DecodeImage.
  static std::unique_ptr<TextureAtlas> LoadIndex(const std::string& root, std::string& error);
  bool DecodeImage(std::string& error);

  const Entry* Find(std::string_view path) const;
  // Registers a Sprite for every entry with the asset registry.
  void RegisterSprites(float pixelsPerUnit) const;
};

}  // namespace engine
