// Helper for the window smoke test:
//   siren-test-tool atlas DIR          writes the code-drawn test atlas and a few tones into DIR
//   siren-test-tool colours FILE MIN   exits 0 when the PNG has at least MIN distinct colours
//   siren-test-tool compare FILE X1,Y1 X2,Y2 MIN MAX
//                                      exits 0 when the colours around two points (fractions of the
//                                      picture's width and height from its top-left corner) lie
//                                      between MIN and MAX apart (0-441, the RGB distance)
//   siren-test-tool near FILE X,Y RRGGBB TOL
//                                      exits 0 when the colour around the point is within TOL of RRGGBB
//   siren-test-tool extent FILE RRGGBB TOL
//                                      prints "W H", the size of the box around the pixels within TOL
//                                      of the colour in the middle third of the picture (where the
//                                      camera keeps the car); exits 1 when there are none
//   siren-test-tool bands FILE W H     exits 0 when the PNG is W×H and none of its four edges is a
//                                      black band (a strip 2 % deep where nearly every pixel is black)
//   siren-test-tool simulate FILE KIND OUT
//                                      writes OUT, the PNG as a player with KIND (protanopia,
//                                      deuteranopia, tritanopia) sees it
//   siren-test-tool daily-run DATE SEED SECONDS OUT [ASSETS]
//                                      records a daily attempt of DATE as a person's thumb plays it
//                                      (steering from SEED, a 60 Hz clock), stopped after SECONDS
//                                      of run unless it ends first, into the replay OUT; prints
//                                      {"seconds":S,"coins":C,"frames":F,"over":true|false}
//   siren-test-tool tamper IN OUT      writes OUT, the replay IN with a second of its thumb moves
//                                      mirrored, well-formed: the same run played otherwise
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unordered_set>

#include "stb_image.h"
#include "stb_image_write.h"
#include "engine/core/log.h"
#include "support/colour_vision.h"
#include "support/daily_run_maker.h"
#include "support/test_atlas.h"
#include "support/wav_file.h"

namespace {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

// The mean colour of the 7×7 patch around a point given as "fx,fy"; false on a malformed point.
bool PatchAt(const unsigned char* px, int w, int h, const char* point, Rgb& out) {
  double fx = 0, fy = 0;
  if (std::sscanf(point, "%lf,%lf", &fx, &fy) != 2 || fx < 0 || fx > 1 || fy < 0 || fy > 1) return false;
  const int cx = int(fx * (w - 1)), cy = int(fy * (h - 1));
  int n = 0;
  for (int y = cy - 3; y <= cy + 3; ++y)
    for (int x = cx - 3; x <= cx + 3; ++x) {
      if (x < 0 || y < 0 || x >= w || y >= h) continue;
      const unsigned char* p = px + (long(y) * w + x) * 3;
      out.r += p[0], out.g += p[1], out.b += p[2];
      ++n;
    }
  out.r /= n, out.g /= n, out.b /= n;
  return true;
}

// The PNG's pixels as RGB rows from the top, or nullptr (said on stderr for COMMAND).
unsigned char* LoadRgb(const char* command, const char* file, int& w, int& h) {
  int n = 0;
  unsigned char* px = stbi_load(file, &w, &h, &n, 3);
  if (!px) std::fprintf(stderr, "%s: cannot read %s\n", command, file);
  return px;
}

// RRGGBB as a colour.
Rgb Hex(const char* text) {
  const long rgb = std::strtol(text, nullptr, 16);
  return {double(rgb >> 16 & 255), double(rgb >> 8 & 255), double(rgb & 255)};
}

int Compare(char** argv) {
  int w = 0, h = 0;
  unsigned char* px = LoadRgb("compare", argv[2], w, h);
  if (!px) return 1;
  Rgb a, b;
  const bool ok = PatchAt(px, w, h, argv[3], a) && PatchAt(px, w, h, argv[4], b);
  stbi_image_free(px);
  if (!ok) {
    std::fprintf(stderr, "compare: points are fractions \"X,Y\" between 0 and 1, not %s %s\n", argv[3], argv[4]);
    return 2;
  }
  const double d = std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
  const double lo = std::atof(argv[5]), hi = std::atof(argv[6]);
  std::printf("compare: %s at %s is (%.0f,%.0f,%.0f), at %s (%.0f,%.0f,%.0f): %.0f apart (want %.0f-%.0f)\n", argv[2],
              argv[3], a.r, a.g, a.b, argv[4], b.r, b.g, b.b, d, lo, hi);
  return d >= lo && d <= hi ? 0 : 1;
}

int Near(char** argv) {
  int w = 0, h = 0;
  unsigned char* px = LoadRgb("near", argv[2], w, h);
  if (!px) return 1;
  Rgb a;
  const bool ok = PatchAt(px, w, h, argv[3], a);
  stbi_image_free(px);
  if (!ok) return 2;
  const Rgb want = Hex(argv[4]);
  const double r = want.r, g = want.g, b = want.b;
  const double d = std::sqrt((a.r - r) * (a.r - r) + (a.g - g) * (a.g - g) + (a.b - b) * (a.b - b));
  return d <= std::atof(argv[5]) ? 0 : 1;
}

int Extent(char** argv) {
  int w = 0, h = 0;
  unsigned char* px = LoadRgb("extent", argv[2], w, h);
  if (!px) return 1;
  const Rgb want = Hex(argv[3]);
  const double r = want.r, g = want.g, b = want.b;
  const double tol = std::atof(argv[4]);
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = h / 3; y < 2 * h / 3; ++y)
    for (int x = w / 3; x < 2 * w / 3; ++x) {
      const unsigned char* p = px + (long(y) * w + x) * 3;
      const double d = std::sqrt((p[0] - r) * (p[0] - r) + (p[1] - g) * (p[1] - g) + (p[2] - b) * (p[2] - b));
      if (d > tol) continue;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  stbi_image_free(px);
  if (x1 < 0) {
    std::fprintf(stderr, "extent: nothing near %s in the middle of %s\n", argv[3], argv[2]);
    return 1;
  }
  std::printf("%d %d\n", x1 - x0 + 1, y1 - y0 + 1);
  return 0;
}

// The share of near-black pixels in the strip x0..x1 × y0..y1.
double BlackShare(const unsigned char* px, int w, int x0, int y0, int x1, int y1) {
  long black = 0, all = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const unsigned char* p = px + (long(y) * w + x) * 3;
      black += p[0] < 12 && p[1] < 12 && p[2] < 12;
      ++all;
    }
  return all ? double(black) / double(all) : 1;
}

int Bands(char** argv) {
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(argv[2], &w, &h, &n, 3);
  if (!px) {
    std::fprintf(stderr, "bands: cannot read %s\n", argv[2]);
    return 1;
  }
  const int wantW = std::atoi(argv[3]), wantH = std::atoi(argv[4]);
  const int dx = std::max(w / 50, 1), dy = std::max(h / 50, 1);
  const struct {
    const char* edge;
    double share;
  } edges[] = {{"left", BlackShare(px, w, 0, 0, dx, h)},
               {"right", BlackShare(px, w, w - dx, 0, w, h)},
               {"top", BlackShare(px, w, 0, 0, w, dy)},
               {"bottom", BlackShare(px, w, 0, h - dy, w, h)}};
  stbi_image_free(px);
  int bad = w == wantW && h == wantH ? 0 : 1;
  std::printf("bands: %s is %dx%d (want %dx%d); black share", argv[2], w, h, wantW, wantH);
  for (const auto& e : edges) {
    std::printf(" %s %.2f", e.edge, e.share);
    if (e.share > 0.9) bad = 1;
  }
  std::printf("\n");
  return bad;
}

}  // namespace

int SimulateVision(char** argv) {
  const auto kind = testing_support::ColourVisionNamed(argv[3]);
  if (!kind) {
    std::fprintf(stderr, "simulate: %s is not protanopia, deuteranopia or tritanopia\n", argv[3]);
    return 2;
  }
  int w = 0, h = 0;
  unsigned char* px = LoadRgb("simulate", argv[2], w, h);
  if (!px) return 1;
  for (long i = 0; i < long(w) * h; ++i) {
    const auto out = testing_support::Simulate(*kind, {px[i * 3], px[i * 3 + 1], px[i * 3 + 2]});
    std::copy(out.begin(), out.end(), px + i * 3);
  }
  const bool written = stbi_write_png(argv[4], w, h, 3, px, w * 3) != 0;
  stbi_image_free(px);
  if (!written) std::fprintf(stderr, "simulate: cannot write %s\n", argv[4]);
  return written ? 0 : 1;
}

// The replay's bytes written to FILE; false (said on stderr) when they cannot be.
bool WriteBytes(const char* file, const std::string& bytes) {
  std::FILE* out = std::fopen(file, "wb");
  const bool ok = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  if (out && std::fclose(out) != 0) return false;
  if (!ok) std::fprintf(stderr, "cannot write %s\n", file);
  return ok;
}

int DailyRun(int argc, char** argv) {
  testing_support::DailyRunScript script;
  script.date = argv[2];
  char* end = nullptr;
  script.seed = uint32_t(std::strtoul(argv[3], &end, 10));
  script.runSeconds = std::atof(argv[4]);
  if (*end || !(script.runSeconds > 0)) {
    std::fprintf(stderr, "daily-run: SEED is a whole number and SECONDS a positive number of seconds\n");
    return 2;
  }
  if (argc == 7) script.assets = argv[6];
  engine::Debug::SetStderrLevel(engine::LogLevel::Error);
  testing_support::MadeRun run;
  std::string error;
  if (!testing_support::MakeDailyRun(script, run, error)) {
    std::fprintf(stderr, "daily-run: %s\n", error.c_str());
    return 1;
  }
  if (!WriteBytes(argv[5], run.replay)) return 1;
  std::printf("{\"seconds\":%.17g,\"coins\":%d,\"frames\":%ld,\"over\":%s}\n", run.seconds, run.coins, run.frames,
              run.over ? "true" : "false");
  return 0;
}

int Tamper(char** argv) {
  std::FILE* in = std::fopen(argv[2], "rb");
  std::string bytes;
  for (int c; in && (c = std::fgetc(in)) != EOF;) bytes.push_back(char(c));
  if (in) std::fclose(in);
  std::string tampered, error;
  if (!testing_support::TamperRun(bytes, -1, 60, tampered, error)) {
    std::fprintf(stderr, "tamper: %s: %s\n", argv[2], error.c_str());
    return 1;
  }
  return WriteBytes(argv[3], tampered) ? 0 : 1;
}

int main(int argc, char** argv) {
  if ((argc == 6 || argc == 7) && std::strcmp(argv[1], "daily-run") == 0) return DailyRun(argc, argv);
  if (argc == 4 && std::strcmp(argv[1], "tamper") == 0) return Tamper(argv);
  if (argc == 5 && std::strcmp(argv[1], "simulate") == 0) return SimulateVision(argv);
  if (argc == 5 && std::strcmp(argv[1], "extent") == 0) return Extent(argv);
  if (argc == 6 && std::strcmp(argv[1], "near") == 0) return Near(argv);
  if (argc == 7 && std::strcmp(argv[1], "compare") == 0) return Compare(argv);
  if (argc == 5 && std::strcmp(argv[1], "bands") == 0) return Bands(argv);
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
  std::fprintf(stderr,
               "usage: siren-test-tool atlas DIR | colours FILE.png MIN | compare FILE.png X1,Y1 X2,Y2 MIN MAX | "
               "near FILE.png X,Y RRGGBB TOL | extent FILE.png RRGGBB TOL | bands FILE.png W H | "
               "daily-run DATE SEED SECONDS OUT [ASSETS] | tamper IN OUT\n");
  return 2;
}
