// The built assets against the game: every path the game's code names is in assets/manifest, and
// everything the manifest lists was built — each picture inside the atlas with real pixels, no two
// overlapping, ground tiles wrapping seamlessly, each sound a playable WAV.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/resource_dir.h"
#include "game/core/resource_mgr.h"
#include "game/core/resource_prefix.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

namespace fs = std::filesystem;

// Both macros come from the build: the source folder holds the manifest and the code to scan, the
// asset folder the finished atlas and sounds.
const fs::path kSource = SIREN_SOURCE_DIR;
const fs::path kBuilt = SIREN_ASSET_DIR;

struct ManifestEntry {
  std::string kind, path;
  bool tile = false;
};

// Reads one asset per line: kind, path, size and source, then optional flags. A line with fewer
// than four fields, such as a blank one, is skipped silently, and a manifest that cannot be opened
// gives an empty list, so tests that loop over the entries need a count check of their own.
std::vector<ManifestEntry> ReadManifest() {
  std::ifstream in(kSource / "assets" / "manifest");
  std::vector<ManifestEntry> entries;
  std::string line;
  while (std::getline(in, line)) {
    // Without a '#', find gives npos and substr keeps the whole line.
    line = line.substr(0, line.find('#'));
    std::istringstream fields(line);
    ManifestEntry e;
    std::string size, source, flag;
    if (!(fields >> e.kind >> e.path >> size >> source)) continue;
    while (fields >> flag) e.tile = e.tile || flag == "tile";
    entries.push_back(e);
  }
  return entries;
}

std::set<std::string> PathsOfKind(const std::vector<ManifestEntry>& entries, const std::string& kind) {
  std::set<std::string> out;
  for (const auto& e : entries)
    if (e.kind == kind) out.insert(e.path);
  return out;
}

// An unreadable file gives an empty string, which ReadWav then reports as zero frames.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every asset path written as a whole string literal in the game's and the app's sources.
std::set<std::string> LiteralPathsInCode() {
  // Group 1 is the path without its quotes. It may hold no whitespace and may not end in a slash,
  // so a prefix that code completes at run time, such as "Sound/BG/", is not taken for an asset.
  static const std::regex literal(R"re("((Sprite|Sound|Image|Music)/[^"\s]*[^"/\s])")re");
  std::set<std::string> out;
  for (const char* folder : {"game", "app", "engine"}) {
    // Each of the three folders must exist, because this iterator throws when it cannot open one.
    for (const auto& f : fs::recursive_directory_iterator(kSource / folder)) {
      if (f.path().extension() != ".cpp" && f.path().extension() != ".h") continue;
      const std::string text = ReadFile(f.path());
      // The iterator points into text, so text has to outlive the loop.
      for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
        // a path quoted in a comment ("Sprite/UI/ShopUI/Car/CarN") is an example, not a use
        const size_t at = size_t(it->position());
        // The line starts just after the previous newline, or at 0 on the file's first line.
        const size_t lineStart = text.rfind('\n', at) == std::string::npos ? 0 : text.rfind('\n', at) + 1;
        if (text.substr(lineStart, at - lineStart).find("//") == std::string::npos) out.insert((*it)[1]);
      }
    }
  }
  return out;
}

// The decoded picture with its index. Pixels are 4 bytes each, whatever the PNG holds, because the
// loader asks for four channels. At checks no bounds, so x and y must lie inside w and h.
struct Atlas {
  nlohmann::json index;
  int w = 0, h = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};

  const unsigned char* At(int x, int y) const { return pixels.get() + 4 * (size_t(y) * w + x); }
};

// Loads on the first call and hands the same object to later callers; it is kept until the process
// ends. Failures are not reported here: pixels stays null or index is not an object, so a test
// must check both before using either.
const Atlas& LoadAtlas() {
  static const Atlas* atlas = [] {
    auto* a = new Atlas;
    std::ifstream in(kBuilt / "atlas.json");
    // With exceptions turned off, bad JSON gives a discarded value, for which is_object() is
    // false.
    if (in) a->index = nlohmann::json::parse(in, nullptr, false);
    int channels = 0;
    a->pixels.reset(stbi_load((kBuilt / "atlas.png").c_str(), &a->w, &a->h, &channels, 4));
    return a;
  }();
  return *atlas;
}

TEST(BuiltAssets, EveryPathTheCodeNamesIsInTheManifest) {
  const auto entries = ReadManifest();
  ASSERT_GT(entries.size(), 100u) << "assets/manifest is missing or nearly empty";
  std::set<std::string> all = PathsOfKind(entries, "sprite");
  all.merge(PathsOfKind(entries, "audio"));

  const auto literals = LiteralPathsInCode();
  // The code names at least the splash, the ground, the car pictures, the music and the effects.
  for (const char* known : {"Sprite/960", "Sprite/BG/BG1", "Sprite/UI/ShopUI/Car/Car15", "Sound/BG/4", "Sound/Police"})
    EXPECT_TRUE(literals.count(known)) << known << " is no longer found in the code; is the scan still right?";
  for (const auto& path : literals)
    EXPECT_TRUE(all.count(path)) << path << " is named in the code but not in assets/manifest";
}

TEST(BuiltAssets, EveryEmojiAndShopPictureIsInTheManifest) {
  const auto sprites = PathsOfKind(ReadManifest(), "sprite");
  using game::ResourceDir;
  using game::ResourcePrefix;
  int faces = 0;
  for (int dir = 0; dir < 5; ++dir) {
    for (ResourcePrefix prefix : {ResourcePrefix::Exp_Enemy, ResourcePrefix::Exp_Lose, ResourcePrefix::Exp_Drunk,
                                  ResourcePrefix::Exp_Victory}) {
      // The enum value divided by ten is taken as the number of pictures for that prefix, numbered
      // from 0.
      for (int i = 0; i < int(prefix) / 10; ++i, ++faces) {
        const std::string path = game::ResourceMgr::ResourcePath(ResourceDir(dir), prefix, std::to_string(i));
        EXPECT_TRUE(sprites.count(path)) << path;
      }
    }
  }
  // 5 folders × 12 faces. Without this total, a smaller enum value would shorten the loop and the
  // test would still pass.
  EXPECT_EQ(faces, 60);

  // The shop shows every skin by its SkinID name in one folder.
  std::vector<std::string> skins;
  for (int i = 0; i < 16; ++i) skins.push_back("Car" + std::to_string(i));
  for (int i = 0; i < 5; ++i) skins.push_back("Expression_" + std::to_string(i));
  for (int i = 0; i < 6; ++i) skins.push_back("Exhaust" + std::to_string(i));
  for (const auto& skin : skins) EXPECT_TRUE(sprites.count("Sprite/UI/ShopUI/Car/" + skin)) << skin;
  for (const char* logo : {"Sprite/UI/pause", "Sprite/UI/pause1", "Sprite/1080", "Sprite/BG/BG2", "Sprite/BG/BG3"})
    EXPECT_TRUE(sprites.count(logo)) << logo;
}

TEST(BuiltAssets, EveryPictureSitsInsideTheAtlasWithPixelsAndNoOverlap) {
  const Atlas& atlas = LoadAtlas();
  ASSERT_TRUE(atlas.pixels) << "cannot read " << kBuilt / "atlas.png"
                            << ": " << stbi_failure_reason();
  ASSERT_TRUE(atlas.index.is_object()) << "cannot read " << kBuilt / "atlas.json";
  EXPECT_EQ(atlas.index["size"], nlohmann::json::array({atlas.w, atlas.h}));
  const auto& sprites = atlas.index["sprites"];

  struct Rect {
    std::string path;
    int x, y, w, h;
  };
  std::vector<Rect> rects;
  std::set<std::string> tiles;
  for (const auto& e : ReadManifest()) {
    if (e.kind != "sprite") continue;
    if (e.tile) tiles.insert(e.path);
    // The index is const, and a const lookup needs the key to exist, so this check has to come
    // before the lookup.
    ASSERT_TRUE(sprites.contains(e.path)) << e.path << " is in the manifest but not in atlas.json";
    const auto& s = sprites[e.path];
    Rect r{e.path, s["x"], s["y"], s["w"], s["h"]};
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= atlas.w && r.y + r.h <= atlas.h)
        << e.path << " lies outside the " << atlas.w << "x" << atlas.h << " atlas";
    for (const char* pivot : {"px", "py"}) {
      const double p = s[pivot];
      EXPECT_TRUE(p >= 0 && p <= 1) << e.path << " " << pivot << " " << p;
    }
    // A failed drawing leaves its rectangle empty: at least a tenth of a picture is visible.
    size_t seen = 0;
    // Alpha runs to 255; anything up to 16 counts as invisible.
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) seen += atlas.At(x, y)[3] > 16;
    // Multiplying keeps the sum in whole numbers: a 48 × 80 picture needs 384 visible pixels.
    EXPECT_GE(seen * 10, size_t(r.w) * r.h) << e.path << " is almost empty";
    rects.push_back(r);
  }
  // Every manifest sprite was found above, so equal counts leave no room for extra names in the
  // index, provided the manifest lists no path twice.
  EXPECT_EQ(rects.size(), sprites.size()) << "atlas.json names pictures the manifest does not";
  // Whatever a picture draws outside its own box would show at the edge of a neighbour.
  std::vector<bool> covered(size_t(atlas.w) * atlas.h);
  for (const auto& r : rects) {
    const int grow = tiles.count(r.path) ? 4 : 0;  // tiles wrap into their padding on purpose
    for (int y = std::max(0, r.y - grow); y < std::min(atlas.h, r.y + r.h + grow); ++y)
      for (int x = std::max(0, r.x - grow); x < std::min(atlas.w, r.x + r.w + grow); ++x)
        covered[size_t(y) * atlas.w + x] = true;
  }
  size_t stray = 0;
  for (int y = 0; y < atlas.h; ++y)
    for (int x = 0; x < atlas.w; ++x) stray += !covered[size_t(y) * atlas.w + x] && atlas.At(x, y)[3] != 0;
  EXPECT_EQ(stray, 0u) << "pixels drawn between the pictures";
  for (size_t i = 0; i < rects.size(); ++i)
    for (size_t j = i + 1; j < rects.size(); ++j) {
      // Each pair is compared once. The comparisons are strict, so boxes that merely touch, one
      // ending at x = 10 and the next starting there, do not overlap.
      const Rect &a = rects[i], &b = rects[j];
      EXPECT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h)
          << a.path << " overlaps " << b.path;
    }
}

TEST(BuiltAssets, GroundTilesWrapIntoTheirPadding) {
  // Filtering at a tile's edge reads the pixel beyond it; that must be the tile's far edge, or
  // the repeated ground shows seams.
  const Atlas& atlas = LoadAtlas();
  ASSERT_TRUE(atlas.pixels && atlas.index.is_object());
  int tiles = 0;
  for (const auto& e : ReadManifest()) {
    if (!e.tile) continue;
    ++tiles;
    const auto& s = atlas.index["sprites"][e.path];
    const int x = s["x"], y = s["y"], w = s["w"], h = s["h"];
    // The loops below read one pixel left of and above the tile, so x and y must be at least 1.
    ASSERT_TRUE(x >= 1 && y >= 1 && x + w < atlas.w && y + h < atlas.h) << e.path << " has no padding";
    long diff = 0;
    // The padding column left of the tile is compared with the tile's rightmost column, and below,
    // the row above it with its bottom row.
    for (int k = 0; k < h; ++k)
      for (int c = 0; c < 4; ++c) diff += std::abs(atlas.At(x - 1, y + k)[c] - atlas.At(x + w - 1, y + k)[c]);
    for (int k = 0; k < w; ++k)
      for (int c = 0; c < 4; ++c) diff += std::abs(atlas.At(x + k, y - 1)[c] - atlas.At(x + k, y + h - 1)[c]);
    EXPECT_LT(double(diff) / (8.0 * (w + h)), 12.0) << e.path << " does not wrap";
  }
  // Keeps the test from passing with nothing checked when no entry carries the tile flag.
  EXPECT_EQ(tiles, 3);
}

struct Wav {
  int channels = 0, rate = 0, bits = 0;
  size_t frames = 0;
};

// The format and length of a RIFF WAVE file; frames 0 when it is not one.
Wav ReadWav(const fs::path& file) {
  const std::string d = ReadFile(file);
  Wav w;
  // compare returns 0 on a match, so any difference leaves here with frames at 0.
  if (d.size() < 12 || d.compare(0, 4, "RIFF") || d.compare(8, 4, "WAVE")) return w;
  // Little-endian reads. The cast to uint8_t matters where char is signed: byte 0x88 would
  // otherwise turn negative and spoil the upper bits.
  auto u16 = [&](size_t at) { return unsigned(uint8_t(d[at])) | unsigned(uint8_t(d[at + 1])) << 8; };
  auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
  // Walks the chunks after the 12-byte header, each a 4-byte id, a 4-byte size and its data.
  // Unknown chunks are stepped over.
  for (size_t at = 12; at + 8 <= d.size();) {
    const std::string id = d.substr(at, 4);
    const size_t size = u32(at + 4);
    // Offsets count from the chunk's id, so the format fields start at 8; bits ends at 24, hence
    // the length check.
    if (id == "fmt " && at + 24 <= d.size()) {
      w.channels = u16(at + 10);
      w.rate = u32(at + 12);
      w.bits = u16(at + 22);
    } else if (id == "data" && w.channels > 0 && w.bits > 0) {
      // The size in the header may exceed what the file holds, so the shorter one counts. For mono
      // 16-bit sound a frame is 2 bytes: 44100 bytes make 22050 frames. Data that comes before the
      // format is not counted.
      w.frames = std::min(size, d.size() - at - 8) / (w.channels * w.bits / 8);
    }
    // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  return w;
}

TEST(BuiltAssets, EverySoundIsAMonoWavOfSensibleLength) {
  int music = 0;
  for (const auto& e : ReadManifest()) {
    if (e.kind != "audio") continue;
    const fs::path file = kBuilt / "audio" / (e.path + ".wav");
    const Wav w = ReadWav(file);
    // Stops at the first bad sound, before its length is worked out from a rate that may be 0.
    ASSERT_GT(w.frames, 0u) << file << " is missing or not a WAV";
    EXPECT_EQ(w.channels, 1) << e.path;
    EXPECT_EQ(w.bits, 16) << e.path;
    EXPECT_EQ(w.rate, 22050) << e.path;
    const double seconds = double(w.frames) / w.rate;
    // Paths under Sound/BG/ are music and may last 8 to 20 seconds; the other sounds are held to
    // 4.
    if (e.path.rfind("Sound/BG/", 0) == 0) {
      ++music;
      EXPECT_TRUE(seconds >= 8 && seconds <= 20) << e.path << " lasts " << seconds << " s";
    } else {
      EXPECT_TRUE(seconds >= 0.02 && seconds <= 4) << e.path << " lasts " << seconds << " s";
    }
  }
  // Also fails when the manifest yields no sounds, which the loop alone would let pass.
  EXPECT_EQ(music, 4);
}

}  // namespace
