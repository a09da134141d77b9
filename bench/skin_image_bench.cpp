// Skin picture benchmark (not a test): times the nine-slice build of a button and a form frame,
// tiled and stretched, and the window region of a frame mask, and prints milliseconds per call.
// Build it Release without sanitizers for the figures.
//
//   skin_image_bench [--smoke]
//     --smoke   each call once: only that it runs (the figures mean little)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "platform/win/MessageLoop.h"
#include "skin/core/bsSkinImage.h"

using namespace pl;
using namespace skin;

namespace {

void Report(const char* name, int runs, const std::function<void()>& work) {
  work();  // warm-up
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) work();
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  std::printf("%-44s %9.3f ms\n", name, spent.count() / runs);
}

void Paint(TBitmap& b, int w, int h, const std::function<TColor(int, int)>& colour) {
  b.SetSize(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.Canvas()->SetPixels(x, y, colour(x, y));
}

}  // namespace

int main(int argc, char** argv) {
  const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
  // The calls of each figure (the smoke run makes one of each).
  const auto runs = [smoke](int n) { return smoke ? 1 : n; };
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  InitPlatform(argc, argv);

  TBitmap button, frame, mask, out;
  Paint(button, 30, 24, [](int x, int y) { return TColor(RGB(x * 8, y * 10, 200)); });
  // A 60 × 60 frame picture with 6-pixel borders and 2-pixel edge pieces (many tiles).
  Paint(frame, 60, 60, [](int x, int y) { return TColor(RGB(x * 4, y * 4, 90)); });
  // Its mask: black with rounded-off corners.
  Paint(mask, 60, 60, [](int x, int y) {
    const int dx = x < 6 ? 6 - x : x > 53 ? x - 53 : 0, dy = y < 6 ? 6 - y : y > 53 ? y - 53 : 0;
    return dx * dx + dy * dy > 36 ? clWhite : clBlack;
  });

  Report("button 30x24 -> 200x60, stretched", runs(2000), [&] {
    CreateSkinImage({4, 4}, {26, 4}, {4, 20}, {26, 20}, {4, 4, 26, 20}, {4, 4}, {196, 4}, {4, 56}, {196, 56},
                    {4, 4, 196, 56}, &out, &button, {0, 0, 30, 24}, 200, 60, true, true, true, true, true, true,
                    bsstFull);
  });
  const auto framed = [&](bool stretch) {
    CreateSkinImage({29, 29}, {31, 29}, {29, 31}, {31, 31}, {6, 6, 54, 54}, {29, 29}, {1251, 29}, {29, 771},
                    {1251, 771}, {6, 6, 1274, 794}, &out, &frame, {0, 0, 60, 60}, 1280, 800, false, stretch, stretch,
                    stretch, stretch, stretch, bsstFull);
  };
  Report("frame 60x60 -> 1280x800, edges tiled (2 px)", runs(200), [&] { framed(false); });
  Report("frame 60x60 -> 1280x800, edges stretched", runs(200), [&] { framed(true); });
  Report("frame region 1280x800 from the mask", runs(200), [&] {
    HRGN rgn;
    CreateSkinRegion(rgn, {29, 29}, {31, 29}, {29, 31}, {31, 31}, {6, 6, 54, 54}, {29, 29}, {1251, 29}, {29, 771},
                     {1251, 771}, {6, 6, 1274, 794}, &mask, 1280, 800);
    DeleteObject(rgn);
  });
  TBitmap stripes;
  Paint(stripes, 640, 400, [](int x, int) { return x % 2 ? clWhite : clBlack; });
  Report("region data of a 640x400 striped mask", runs(20), [&] {
    std::vector<std::uint8_t> data;
    CreateRegionData(&stripes, 0, 0, data);
  });
  return 0;
}
