// Every reader of an asset or a settings file checks it is a regular file before it reads: a FIFO
// or a folder in its place is refused at once instead of blocking the start.
#include "engine/core/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/audio/wav_file.h"
#include "engine/core/log.h"
#include "engine/i18n/localization.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/texture_atlas.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(RegularFile, EveryAssetReaderRefusesAFifoOrAFolderInsteadOfBlocking) {
  struct Reader {
    const char* file;
    std::function<bool(const fs::path& root)> read;  // true when it read something
  };
  const Reader readers[] = {
      {"terms.csv",
       [](const fs::path& root) {
         Localization::LoadTerms((root / "terms.csv").string());
         return Localization::Get("Des_Car1") != "Des_Car1";
       }},
      {"atlas.json",
       [](const fs::path& root) {
         std::string error;
         return TextureAtlas::LoadIndex(root.string(), error) != nullptr;
       }},
      {"atlas.png",
       [](const fs::path& root) {
         TextureAtlas atlas;
         atlas.imageFile = (root / "atlas.png").string();
         std::string error;
         return atlas.DecodeImage(error);
       }},
      {"clip.wav",
       [](const fs::path& root) {
         WavSound sound;
         std::string error;
         return LoadWav((root / "clip.wav").string(), sound, error);
       }},
      {"font.ttf",
       [](const fs::path& root) {
         GlyphAtlas glyphs;
         std::string error;
         return glyphs.AddFont((root / "font.ttf").string(), error);
       }},
  };
  const std::function<void(const fs::path&)> shapes[] = {
      [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0666), 0); },
      [](const fs::path& p) { fs::create_directory(p); },
  };
  std::string pattern = (fs::temp_directory_path() / "siren-assets-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path root = pattern;
  LogCapture log;  // the refusals are logged; none may block
  for (const Reader& reader : readers) {
    for (const auto& make : shapes) {
      SCOPED_TRACE(reader.file);
      make(root / reader.file);
      EXPECT_FALSE(reader.read(root));
      fs::remove_all(root / reader.file);
    }
  }
  // A regular file is still read.
  std::ofstream(root / "terms.csv") << "Key,English\nDes_Car1,A car\n";
  std::string text;
  EXPECT_TRUE(ReadRegularFile((root / "terms.csv").string(), text, kMaxAssetBytes));
  EXPECT_EQ(text, "Key,English\nDes_Car1,A car\n");
  EXPECT_EQ(ReadRegularFile((root / "terms.csv").string(), text, 4).error, FileReadError::kTooLarge);
  fs::remove_all(root);
  Localization::LoadTermsFromText("", "none");
}

}  // namespace
}  // namespace engine
