#include "skin/core/bsGlyphs.h"

#include "skin/core/bsUtils.h"

using namespace pl;

namespace skin {

namespace {

struct TCentre {
  int cx, cy;
};

TCentre Centre(const TRect& R) { return {R.Left + GetRectWidth(R) / 2, R.Top + GetRectHeight(R) / 2}; }

void Line(TCanvas* Canvas, int X1, int Y1, int X2, int Y2) {
  Canvas->MoveTo(X1, Y1);
  Canvas->LineTo(X2, Y2);
}

// Lines k = 0 .. Count - 1, each 2k + 1 pixels long (both ends drawn), the tip two pixels from
// the centre on the pointing side.
void DrawArrowLines(TCanvas* Canvas, const TRect& R, int Direction, int Count) {
  const auto [cx, cy] = Centre(R);
  for (int k = 0; k < Count; ++k) {
    switch (Direction) {
      case bsArrowLeft: Line(Canvas, cx + k - 2, cy - k, cx + k - 2, cy + k + 1); break;
      case bsArrowRight: Line(Canvas, cx - k + 2, cy - k, cx - k + 2, cy + k + 1); break;
      case bsArrowUp: Line(Canvas, cx - k, cy + k - 2, cx + k + 1, cy + k - 2); break;
      case bsArrowDown: Line(Canvas, cx - k, cy - k + 2, cx + k + 1, cy - k + 2); break;
      default: return;
    }
  }
}

}  // namespace

void DrawDropArrow(TCanvas* Canvas, const TRect& R, TColor Color) {
  Canvas->Pen()->SetColor(Color);
  const auto [cx, cy] = Centre(R);
  Line(Canvas, cx - 2, cy, cx + 3, cy);
  Line(Canvas, cx - 1, cy + 1, cx + 2, cy + 1);
  Line(Canvas, cx, cy + 2, cx + 1, cy + 2);
}

void DrawArrow(TCanvas* Canvas, const TRect& R, TColor Color, int Direction) {
  Canvas->Pen()->SetColor(Color);
  DrawArrowLines(Canvas, R, Direction, 6);
}

void DrawSmallArrow(TCanvas* Canvas, const TRect& R, TColor Color, int Direction) {
  Canvas->Pen()->SetColor(Color);
  if (Direction != bsArrowPlus) {
    DrawArrowLines(Canvas, R, Direction, 4);
    return;
  }
  const auto [cx, cy] = Centre(R);
  for (int d = -1; d <= 0; ++d) {
    Line(Canvas, cx - 4, cy + d, cx + 4, cy + d);
    Line(Canvas, cx + d, cy - 4, cx + d, cy + 4);
  }
}

void DrawRadioDot(TCanvas* Canvas, int X, int Y, TColor Color) {
  Canvas->Pen()->SetColor(Color);
  Canvas->Brush()->SetColor(Color);
  Canvas->Rectangle(X, Y, X + 6, Y + 6);
}

void DrawCheckMark(TCanvas* Canvas, int X, int Y, TColor Color) {
  Canvas->Pen()->SetColor(Color);
  for (int i = 0; i < 3; ++i) {
    Canvas->MoveTo(X, Y + 5 - i);
    Canvas->LineTo(X + 2, Y + 7 - i);
    Canvas->LineTo(X + 7, Y + 2 - i);
  }
}

void DrawFrame3D(TCanvas* Canvas, TRect R, TColor TopLeftColor, TColor BottomRightColor) {
  Canvas->Pen()->SetWidth(1);
  --R.Right;
  --R.Bottom;
  Canvas->Pen()->SetColor(TopLeftColor);
  Canvas->MoveTo(R.Left, R.Bottom);
  Canvas->LineTo(R.Left, R.Top);
  Canvas->LineTo(R.Right, R.Top);
  Canvas->Pen()->SetColor(BottomRightColor);
  Canvas->LineTo(R.Right, R.Bottom);
  Canvas->LineTo(R.Left - 1, R.Bottom);
}

// One walk round the edge from the top-left corner, clockwise, each corner visited once; a
// closed loop of even length, so the dots alternate all the way round. The phase sets the top-left
// pixel unless both sides of the reduced rectangle are even.
void DrawDottedFocusRect(TCanvas* Canvas, TRect R) {
  const TColor color = Canvas->Font()->Color();
  Canvas->Pen()->SetColor(color);
  --R.Right;
  --R.Bottom;
  const int w = GetRectWidth(R), h = GetRectHeight(R);
  if (w < 0 || h < 0) return;
  bool on = !(w % 2 == 0 && h % 2 == 0);
  const auto dot = [&](int x, int y) {
    if (on) Canvas->SetPixels(x, y, color);
    on = !on;
  };
  if (w == 0 || h == 0) {  // a single line or pixel
    for (int y = R.Top; y <= R.Bottom; ++y)
      for (int x = R.Left; x <= R.Right; ++x) dot(x, y);
    return;
  }
  for (int x = R.Left; x < R.Right; ++x) dot(x, R.Top);
  for (int y = R.Top; y < R.Bottom; ++y) dot(R.Right, y);
  for (int x = R.Right; x > R.Left; --x) dot(x, R.Bottom);
  for (int y = R.Bottom; y > R.Top; --y) dot(R.Left, y);
}

void DrawCloseGlyph(TCanvas* Canvas, int X, int Y, TColor Color) {
  Canvas->Pen()->SetColor(Color);
  Line(Canvas, X + 1, Y + 1, X + 9, Y + 9);
  Line(Canvas, X + 9, Y + 1, X + 1, Y + 9);
  Line(Canvas, X + 2, Y + 1, X + 10, Y + 9);
  Line(Canvas, X + 8, Y + 1, X + 0, Y + 9);
}

void DrawSysMenuGlyph(TCanvas* Canvas, int X, int Y, TColor Color) {
  Canvas->Pen()->SetColor(Color);
  Canvas->Brush()->SetStyle(bsClear);
  Line(Canvas, X + 2, Y + 3, X + 8, Y + 3);
  Line(Canvas, X + 2, Y + 5, X + 8, Y + 5);
}

void DrawMinimizeGlyph(TCanvas* Canvas, int X, int Y, TColor Color) {
  Canvas->Pen()->SetColor(Color);
  Line(Canvas, X + 1, Y + 8, X + 9, Y + 8);
  Line(Canvas, X + 1, Y + 9, X + 9, Y + 9);
}

void DrawMaximizeGlyph(TCanvas* Canvas, int X, int Y, TColor Color) {
  Canvas->Pen()->SetColor(Color);
  Canvas->Brush()->SetStyle(bsClear);
  Canvas->Rectangle(X, Y, X + 11, Y + 10);
  Canvas->Rectangle(X, Y, X + 11, Y + 2);
}

void DrawRestoreGlyph(TCanvas* Canvas, int X, int Y, TColor Color) {
  Canvas->Pen()->SetColor(Color);
  Canvas->Brush()->SetStyle(bsClear);
  Canvas->Rectangle(X + 2, Y, X + 10, Y + 6);
  Canvas->Rectangle(X + 2, Y, X + 10, Y + 2);
  Canvas->Rectangle(X, Y + 4, X + 7, Y + 10);
  Canvas->Rectangle(X, Y + 4, X + 7, Y + 6);
}

void DrawRollDownGlyph(TCanvas* Canvas, int X, int Y, TColor Color) {
  Canvas->Pen()->SetColor(Color);
  Line(Canvas, X + 5, Y + 6, X + 6, Y + 6);
  Line(Canvas, X + 4, Y + 5, X + 7, Y + 5);
  Line(Canvas, X + 3, Y + 4, X + 8, Y + 4);
  Line(Canvas, X + 2, Y + 3, X + 9, Y + 3);
}

void DrawRollUpGlyph(TCanvas* Canvas, int X, int Y, TColor Color) {
  Canvas->Pen()->SetColor(Color);
  Line(Canvas, X + 2, Y + 5, X + 9, Y + 5);
  Line(Canvas, X + 3, Y + 4, X + 8, Y + 4);
  Line(Canvas, X + 4, Y + 3, X + 7, Y + 3);
  Line(Canvas, X + 5, Y + 2, X + 6, Y + 2);
}

void DrawTrayGlyph(TCanvas* Canvas, int X, int Y, TColor Color) {
  Canvas->Pen()->SetColor(Color);
  Canvas->Brush()->SetColor(Color);
  Canvas->Rectangle(X + 2, Y + 2, X + 7, Y + 7);
}

}  // namespace skin
