/*
 * Draws named pictures in code and writes them as one PNG with a JSON index. All places are worked
 * out first, since the image height is known only after the last row; then each picture is painted
 * at its place and indexed under its path.
 */
#include "support/test_atlas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>

#include "nlohmann/json.hpp"
#include "stb_image_write.h"

namespace testing_support {
namespace {

struct Rgb {
  float r, g, b;
};

// A fully saturated colour for h from 0 to 1: each channel is the same triangle wave, shifted and
// clamped. For h = 0, ch(0) is |0 - 3| - 1 = 2, clamped to 1, while ch(4) and ch(2) come to 0,
// which is red.
Rgb Hue(float h) {
  auto ch = [&](float o) { return std::clamp(std::fabs(std::fmod(h * 6.f + o, 6.f) - 3.f) - 1.f, 0.f, 1.f); };
  return {ch(0), ch(4), ch(2)};
}

// A picture that reads as what it stands for: a road for ground, a car for cars, a face for
// faces, a sky-to-road gradient for the splash.
void Paint(const TestPicture& p, std::vector<uint8_t>& img, int atlasW, int ox, int oy) {
  // The path's hash picks one of 360 hues, so two paths can share a hue and another standard
  // library may pick differently.
  const float hue = float(std::hash<std::string>{}(p.path) % 360) / 360.f;
  const Rgb base = Hue(hue);
  const bool ground = p.path.rfind("Sprite/BG/", 0) == 0;
  const bool car = p.path.find("/Car/") != std::string::npos;
  const bool face = p.path.rfind("Image/Expression/", 0) == 0;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      // Sampled at pixel centres, so u and v stay strictly between 0 and 1 whatever the picture's
      // size.
      const float u = (float(x) + 0.5f) / float(p.w), v = (float(y) + 0.5f) / float(p.h);
      float r, g, b, a = 1;
      if (ground) {
        const float grey = 0.28f + 0.05f * std::sin(float(x * 7 + y * 13));
        r = g = b = grey;
        if (std::fabs(u - 0.5f) < 0.01f && std::fmod(v * 8.f, 1.f) < 0.5f) r = 0.95f, g = 0.85f, b = 0.3f;
        if (u < 0.06f || u > 0.94f) r = 0.25f, g = 0.55f + 0.2f * v, b = 0.25f;
      } else if (car) {
        const float dx = std::fabs(u - 0.5f) * 2, dy = std::fabs(v - 0.5f) * 2;
        a = dx < 0.9f && dy < 0.95f ? 1.f : 0.f;
        r = base.r, g = base.g, b = base.b;
        if (dx < 0.7f && std::fabs(v - 0.3f) < 0.1f) r = 0.6f, g = 0.85f, b = 1.f;  // windscreen
      } else if (face) {
        const float d = std::hypot(u - 0.5f, v - 0.5f) * 2;
        a = d < 1 ? 1.f : 0.f;
        r = 1.f, g = 0.8f * (1 - 0.3f * v), b = 0.2f + 0.6f * base.b;
        if (std::hypot(u - 0.35f, v - 0.4f) < 0.08f || std::hypot(u - 0.65f, v - 0.4f) < 0.08f) r = g = b = 0.1f;
      } else {
        r = base.r * (1 - v) + 0.2f * v, g = base.g * (1 - v) + 0.2f * v, b = base.b * (1 - v) + 0.3f * v;
        if (std::hypot(u - 0.5f, v - 0.45f) < 0.2f) r = 1, g = 1 - u, b = v;
      }
      // Nothing is clipped here: the whole picture must fit inside img at ox, oy.
      uint8_t* px = &img[(size_t(oy + y) * size_t(atlasW) + size_t(ox + x)) * 4];
      px[0] = uint8_t(r * 255), px[1] = uint8_t(g * 255), px[2] = uint8_t(b * 255), px[3] = uint8_t(a * 255);
    }
}

}  // namespace

// 82 pictures: 2 splashes, 3 grounds, 17 cars and 5 × 12 faces.
std::vector<TestPicture> GamePictures() {
  std::vector<TestPicture> out = {{"Sprite/960", 270, 480}, {"Sprite/1080", 270, 480}};
  for (int i = 1; i <= 3; ++i) out.push_back({"Sprite/BG/BG" + std::to_string(i), 256, 256});
  for (int i = 0; i < 16; ++i) out.push_back({"Sprite/UI/ShopUI/Car/Car" + std::to_string(i), 48, 80});
  out.push_back({"Sprite/UI/ShopUI/Car/CarN", 48, 80});
  for (int skin = 0; skin < 5; ++skin)
    for (auto [name, count] : {std::pair{"Exp_Enemy", 4}, {"Exp_Lose", 2}, {"Exp_Drunk", 2}, {"Exp_Victory", 4}})
      for (int i = 0; i < count; ++i)
        out.push_back({"Image/Expression/Exp" + std::to_string(skin) + "/" + name + "_" + std::to_string(i), 40, 40});
  return out;
}

bool WriteTestAtlas(const std::string& folder, const std::vector<TestPicture>& pictures) {
  constexpr int kW = 1024;
  // Rows of pictures, left to right; a row is as high as its tallest picture.
  struct Place {
    int x, y;
  };
  std::vector<Place> places;
  int x = 0, y = 0, rowH = 0;
  for (const TestPicture& p : pictures) {
    // With GamePictures the second ground tile would end at 799 + 256 = 1055, past 1024, so it
    // opens a new row at y = 480 + 1 = 481. No picture may be wider than kW.
    if (x + p.w > kW) x = 0, y += rowH + 1, rowH = 0;
    places.push_back({x, y});
    x += p.w + 1;
    rowH = std::max(rowH, p.h);
  }
  const int h = y + rowH;
  // Zero is transparent, so the one-pixel gaps and the space under shorter pictures stay empty.
  std::vector<uint8_t> img(size_t(kW) * size_t(h) * 4, 0);
  nlohmann::ordered_json index;
  index["size"] = {kW, h};
  for (size_t i = 0; i < pictures.size(); ++i) {
    Paint(pictures[i], img, kW, places[i].x, places[i].y);
    index["sprites"][pictures[i].path] = {{"x", places[i].x},   {"y", places[i].y}, {"w", pictures[i].w},
                                          {"h", pictures[i].h}, {"px", 0.5},        {"py", 0.5}};
  }
  std::error_code ec;
  // The error is not looked at here: without the folder the PNG cannot be written, and that
  // returns false.
  std::filesystem::create_directories(folder, ec);
  if (!stbi_write_png((folder + "/atlas.png").c_str(), kW, h, 4, img.data(), kW * 4)) return false;
  std::ofstream json(folder + "/atlas.json");
  json << index.dump();
  return bool(json);
}

}  // namespace testing_support
