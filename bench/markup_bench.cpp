// Mini-HTML cell benchmark (not a test): lays out and draws a 200-character mini-HTML cell on a
// row-sized bitmap, as the list does on every paint, and prints the time per call.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "listview/MiniHtml.h"
#include "listview/MarkupText.h"
#include "platform/core/Threads.h"
#include "platform/gfx/GdiText.h"

using namespace pl;
using namespace pl::listview;

namespace {

// 200 characters of markup: bold, colour, an anchor, italic and plain text.
const String kCell =
    "<b>Video</b> <font color=\"#c00000\">1280x720</font> H.264 <i>AAC 128k</i> "
    "<a href=\"http://x.org/help\">help</a> converting to MP4 at 25 fps, "
    "status <font color=\"clgreen\">ok</font> done in 1 minute 20 s.";

struct Figures {
  double microsPerCall;  // mean over the whole run
  double bestMicros;     // the fastest batch of 100 calls: the least disturbed by other load
  int calls;
};

template <class F>
Figures Time(F&& f, double seconds) {
  using clock = std::chrono::steady_clock;
  for (int i = 0; i < 200; ++i) f();  // warm the font and glyph caches
  int calls = 0;
  double best = 1e300;
  const auto start = clock::now();
  auto now = start;
  while (std::chrono::duration<double>(now - start).count() < seconds) {
    const auto batch = clock::now();
    for (int i = 0; i < 100; ++i) f();
    calls += 100;
    now = clock::now();
    best = std::min(best, std::chrono::duration<double, std::micro>(now - batch).count() / 100);
  }
  return {std::chrono::duration<double, std::micro>(now - start).count() / calls, best, calls};
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  SetMainThread();
  InitGraphics();
  const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;

  TBitmap row;
  row.SetSize(600, 20);
  TCanvas* c = row.Canvas();
  const TRect cell = Rect(2, 0, 598, 20);
  std::printf("cell: %d characters (%d plain)\n", Length(kCell), Length(StripMarkup(kCell)));

  String href, plain, focus;
  int w = 0, h = 0, anchors = 0, under = -1;
  TRect anchorRect{};
  // The row is cleared once: filling the background is the list's work, not the renderer's.
  c->Brush()->SetColor(clWhite);
  c->FillRect(Rect(0, 0, 600, 20));
  auto draw = [&](bool measureOnly, bool hitTest, bool wrap) {
    DrawMarkupText(c, kCell, cell, nullptr, 300, 10, -1, -1, 1, hitTest, measureOnly, false, false,
                   true, false, wrap, 0, clBlue, clNone, clNone, clGray, href, plain, focus, w, h,
                   anchors, under, anchorRect, nullptr, nullptr, 0, 0);
  };
  const Figures layoutDraw = Time([&] { draw(false, false, false); }, seconds);
  const Figures wrapped = Time([&] { draw(false, false, true); }, seconds);
  const Figures measure = Time([&] { draw(true, false, false); }, seconds);
  const Figures hit = Time([&] { draw(false, true, false); }, seconds);
  const Figures strip = Time([&] { plain = StripMarkup(kCell); }, seconds);
  auto print = [](const char* what, const Figures& f) {
    std::printf("%-28s %8.2f us/call mean, %8.2f best batch (%d calls)\n", what, f.microsPerCall,
                f.bestMicros, f.calls);
  };
  print("layout and draw:", layoutDraw);
  print("layout and draw, word wrap:", wrapped);
  print("measure only:", measure);
  print("hit test:", hit);
  print("strip markup:", strip);
  return 0;
}
