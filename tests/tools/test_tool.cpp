// Helper for the window smoke test:
//   siren-test-tool atlas DIR          writes the code-drawn test atlas and a few tones into DIR
//   siren-test-tool colours FILE MIN   exits 0 when the PNG has at least MIN distinct colours
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unordered_set>

#include "stb_image.h"
#include "support/test_atlas.h"
#include "support/wav_file.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "atlas") == 0) {
    // Music and the effects the game plays, so the window run sounds through the mixer too.
    const std::filesystem::path audio = std::filesystem::path(argv[2]) / "audio" / "Sound";
    std::filesystem::create_directories(audio / "BG");
    std::filesystem::create_directories(audio / "GetGoods");
    for (const char* track : {"BG/1", "BG/2", "BG/3", "BG/4"})
      testing_support::WriteTone(audio / (std::string(track) + ".wav"), 3);
    for (const char* effect :
         {"GetGoods/get", "GetGoods/getLiq", "GetGoods/Speed", "GetGoods/boom", "NoPassLevel", "PassLevel", "Police"})
      testing_support::WriteTone(audio / (std::string(effect) + ".wav"), 0.3f);
    return testing_support::WriteTestAtlas(argv[2], testing_support::GamePictures()) ? 0 : 1;
  }
  if (argc == 4 && std::strcmp(argv[1], "colours") == 0) {
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(argv[2], &w, &h, &n, 3);
    if (!px) {
      std::fprintf(stderr, "colours: cannot read %s\n", argv[2]);
      return 1;
    }
    std::unordered_set<unsigned> colours;
    for (long i = 0; i < long(w) * h; ++i)
      colours.insert(unsigned(px[i * 3]) << 16 | unsigned(px[i * 3 + 1]) << 8 | px[i * 3 + 2]);
    stbi_image_free(px);
    const long min = std::atol(argv[3]);
    std::printf("colours: %s is %dx%d with %zu colours (want %ld)\n", argv[2], w, h, colours.size(), min);
    return long(colours.size()) >= min ? 0 : 1;
  }
  std::fprintf(stderr, "usage: siren-test-tool atlas DIR | colours FILE.png MIN\n");
  return 2;
}
