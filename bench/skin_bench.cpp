// Skin pixel benchmark: times the hot paths of the skin bitmaps on full-HD images (blend, keyed
// and plain draws, stretching, tiling, every morph kind, the glow blur) and the morph step of a
// 100 × 30 button, printing the median and the fastest of several runs of each.
//
//   skin_bench [--runs N]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Threads.h"
#include "skin/core/bsEffects.h"

using namespace skin;

namespace {

using Clock = std::chrono::steady_clock;

struct Figure {
  double Median, Best;
};

Figure Time(int Runs, int Inner, const std::function<void()>& Work) {
  std::vector<double> ms;
  Work();  // warm-up
  for (int i = 0; i < Runs; ++i) {
    const auto start = Clock::now();
    for (int k = 0; k < Inner; ++k) Work();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count() / Inner);
  }
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms.front()};
}

void Report(const char* Name, Figure F) { std::printf("%-44s %9.3f ms  (best %.3f)\n", Name, F.Median, F.Best); }

// A full-HD bitmap with a gradient and partial alpha.
void Fill(TbsBitmap& B, int W, int H, bool Alpha) {
  B.SetSize(W, H);
  for (int y = 0; y < H; ++y) {
    TbsColor* row = B.GetScanLine(y);
    for (int x = 0; x < W; ++x) {
      const TbsColor a = Alpha ? static_cast<TbsColor>((x + y) & 0xFF) : 0xFF;
      row[x] = (a << 24) | (static_cast<TbsColor>(x & 0xFF) << 16) | (static_cast<TbsColor>(y & 0xFF) << 8) |
               static_cast<TbsColor>((x ^ y) & 0xFF);
    }
  }
}

std::unique_ptr<TbsEffectBmp> Effect(int W, int H, int Seed) {
  auto e = std::make_unique<TbsEffectBmp>(W, H);
  for (int y = 0; y < H; ++y)
    for (int i = 0; i < 3 * W; ++i) e->ScanLine(y)[i] = static_cast<pl::BYTE>((i * 7 + y * 3 + Seed) & 0xFF);
  return e;
}

}  // namespace

int main(int argc, char** argv) {
  pl::SetMainThread();
  int runs = 15;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
  constexpr int W = 1920, H = 1080;
  std::printf("skin_bench: %d×%d, %d runs each, blend kernels %s\n", W, H, runs,
              BlendLine == &BlendLinePacked ? "packed" : "plain");

  TbsBitmap src, dst, half;
  Fill(src, W, H, true);
  Fill(dst, W, H, false);
  Fill(half, W / 2, H / 2, true);

  src.SetAlphaBlend(true);
  Report("blend draw 1920x1080 into bitmap", Time(runs, 1, [&] { src.Draw(&dst, 0, 0); }));
  src.SetAlphaBlend(false);
  src.SetTransparent(true);
  Report("keyed draw 1920x1080 into bitmap", Time(runs, 1, [&] { src.Draw(&dst, 0, 0); }));
  src.SetTransparent(false);
  Report("plain draw 1920x1080 into bitmap", Time(runs, 1, [&] { src.Draw(&dst, 0, 0); }));

  half.SetAlphaBlend(false);
  Report("stretch copy 960x540 -> 1920x1080", Time(runs, 1, [&] { half.Draw(&dst, pl::Rect(0, 0, W, H)); }));
  half.SetAlphaBlend(true);
  Report("stretch blend 960x540 -> 1920x1080", Time(runs, 1, [&] { half.Draw(&dst, pl::Rect(0, 0, W, H)); }));
  src.SetAlphaBlend(true);
  Report("stretch blend 1920x1080 -> 1280x720", Time(runs, 1, [&] { src.Draw(&dst, pl::Rect(0, 0, 1280, 720)); }));

  TbsBitmap tile;
  Fill(tile, 64, 64, true);
  tile.SetAlphaBlend(true);
  Report("tile blend 64x64 over 1920x1080", Time(runs, 1, [&] { tile.Tile(&dst, pl::Rect(0, 0, W, H), pl::Rect(0, 0, 64, 64)); }));

  auto from = Effect(W, H, 0);
  auto to = Effect(W, H, 91);
  const struct {
    const char* Name;
    TbsMorphKind Kind;
  } kinds[] = {{"morph mkDefault 1920x1080", mkDefault},          {"morph mkGradient 1920x1080", mkGradient},
               {"morph mkLeftGradient 1920x1080", mkLeftGradient}, {"morph mkRightGradient 1920x1080", mkRightGradient},
               {"morph mkLeftSlide 1920x1080", mkLeftSlide},       {"morph mkRightSlide 1920x1080", mkRightSlide},
               {"morph mkPush 1920x1080", mkPush}};
  for (const auto& k : kinds) {
    // In place, again and again: each run is one full morph of the image as it stands.
    auto work = TbsEffectBmp::CreateCopy(*from);
    Report(k.Name, Time(runs, 1, [&] { MorphByKind(*work, *to, k.Kind, 0.37); }));
  }

  auto buttonFrom = Effect(100, 30, 5);
  auto buttonTo = Effect(100, 30, 77);
  for (const auto& k : kinds) {
    std::string name = std::string(k.Name).replace(std::string(k.Name).find("1920x1080"), 9, "100x30 step");
    Report(name.c_str(), Time(runs, 200, [&] {
             // One animation step: both images taken anew, then the morph.
             auto work = TbsEffectBmp::CreateCopy(*buttonFrom);
             MorphByKind(*work, *buttonTo, k.Kind, 0.37);
           }));
  }

  TbsBitmap glow;
  Fill(glow, W, H, false);
  Report("BlurBitmap radius 4 1920x1080", Time(std::max(3, runs / 3), 1, [&] { BlurBitmap(glow, 4); }));
  return 0;
}
