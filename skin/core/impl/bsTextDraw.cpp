#include "skin/core/bsTextDraw.h"

#include "skin/core/bsUtils.h"
#include "skin/core/impl/bsTextLayout.h"

using namespace pl;

namespace skin {

using impl::TPlaced;

namespace {

bool OddFontHeight(TCanvas* Canvas) { return Canvas->Font()->Height() % 2 != 0; }

// S without its last code point.
void DropLastChar(String& S) {
  std::size_t i = 0, last = 0;
  while (i < S.size()) {
    last = i;
    i += DecodeUtf8(S, i).size;
  }
  S.resize(last);
}

void HLine(TCanvas* Canvas, int X1, int X2, int Y) {
  Canvas->MoveTo(X1, Y);
  Canvas->LineTo(X2, Y);
}

// The caption's size for a layout: measured with word breaks in R's size less the glyph.
TSize CaptionSize(TCanvas* Canvas, const String& Caption, const TRect& R, TbsButtonLayout Layout, int GlyphW,
                  int GlyphH) {
  if (Caption.empty()) return {};
  TRect r{0, 0, GetRectWidth(R), GetRectHeight(R)};
  if (Layout == blGlyphLeft || Layout == blGlyphRight)
    r.Right -= GlyphW;
  else
    r.Bottom -= GlyphH;
  DrawText(Canvas->Handle(), Caption, -1, &r, DT_CALCRECT | DT_EXPANDTABS | DT_WORDBREAK);
  return {GetRectWidth(r), GetRectHeight(r)};
}

TPlaced PlaceAndDrawCaption(TCanvas* Canvas, const TRect& R, int Margin, int Spacing, TbsButtonLayout Layout,
                            const String& Caption, int GlyphW, int GlyphH, bool Pressed) {
  TPlaced at = impl::PlaceImageAndText(Canvas, R, Margin, Spacing, Layout, Caption, GlyphW, GlyphH, Pressed);
  if (!Caption.empty())
    DrawText(Canvas->Handle(), Caption, -1, &at.Text, DT_EXPANDTABS | DT_WORDBREAK | DT_VCENTER | DT_CENTER);
  return at;
}

// Bars under a glyph (three rows ending at its bottom) or a caption, or a filled block.
void DrawBarUnderCaption(TCanvas* Canvas, const TRect& Text, TColor Color) {
  Canvas->Pen()->SetColor(Color);
  for (int d = -1; d <= 1; ++d) HLine(Canvas, Text.Left, Text.Right, Text.Bottom + d);
}

void DrawBarBlock(TCanvas* Canvas, const TRect& Block, TColor Color) {
  Canvas->Brush()->SetColor(Color);
  Canvas->FillRect(Block);
}

void DrawOneLine(TCanvas* Canvas, const String& S, TRect R, UINT Extra, bool WidenForW) {
  if (S.empty()) return;
  if (OddFontHeight(Canvas)) --R.Top;
  if (WidenForW && S[0] == 'W') R.Right += 2;
  DrawText(Canvas->Handle(), S, -1, &R, DT_SINGLELINE | DT_VCENTER | Extra);
}

int LineWidth(TCanvas* Canvas, const String& S) {
  TRect r{0, 0, 0, 0};
  DrawText(Canvas->Handle(), S, -1, &r, DT_CALCRECT);
  return GetRectWidth(r);
}

template <class Measure>
void Fit(String& S, int Width, Measure measure) {
  if (measure(S) <= Width) return;
  do {
    DropLastChar(S);
  } while (!S.empty() && measure(S + "...") > Width);
  S += "...";
}

}  // namespace

void CalcGlyphAndTextPos(TbsButtonLayout Layout, const TRect& R, int GlyphWidth, int GlyphHeight, int TextWidth,
                         int TextHeight, int Spacing, int Margin, int& TextX, int& TextY, int& GlyphX,
                         int& GlyphY) {
  const int cx = R.Left + GetRectWidth(R) / 2, cy = R.Top + GetRectHeight(R) / 2;
  if (GlyphWidth == 0) Spacing = 0;
  if (Margin == -1) {
    const int hw = (TextWidth + GlyphWidth + Spacing) / 2, hh = (TextHeight + GlyphHeight + Spacing) / 2;
    switch (Layout) {
      case blGlyphLeft:
        GlyphX = cx - hw, GlyphY = cy - GlyphHeight / 2, TextX = cx + hw - TextWidth, TextY = cy - TextHeight / 2;
        break;
      case blGlyphRight:
        GlyphX = cx + hw - GlyphWidth, GlyphY = cy - GlyphHeight / 2, TextX = cx - hw, TextY = cy - TextHeight / 2;
        break;
      case blGlyphTop:
        GlyphX = cx - GlyphWidth / 2, GlyphY = cy - hh, TextX = cx - TextWidth / 2, TextY = cy + hh - TextHeight;
        break;
      case blGlyphBottom:
        GlyphX = cx - GlyphWidth / 2, GlyphY = cy + hh - GlyphHeight, TextX = cx - TextWidth / 2, TextY = cy - hh;
        break;
    }
    return;
  }
  switch (Layout) {
    case blGlyphLeft:
      GlyphX = R.Left + Margin, GlyphY = cy - GlyphHeight / 2;
      TextX = GlyphX + GlyphWidth + Spacing, TextY = cy - TextHeight / 2;
      break;
    case blGlyphRight:
      GlyphX = R.Right - GlyphWidth - Margin, GlyphY = cy - GlyphHeight / 2;
      TextX = GlyphX - Spacing - TextWidth, TextY = cy - TextHeight / 2;
      break;
    case blGlyphTop:
      GlyphX = cx - GlyphWidth / 2, GlyphY = R.Top + Margin;
      TextX = cx - TextWidth / 2, TextY = GlyphY + GlyphHeight + Spacing;
      break;
    case blGlyphBottom:
      GlyphX = cx - GlyphWidth / 2, GlyphY = R.Bottom - GlyphHeight - Margin;
      TextX = cx - TextWidth / 2, TextY = GlyphY - Spacing - TextHeight;
      break;
  }
}

TPlaced impl::PlaceImageAndText(TCanvas* Canvas, const TRect& R, int Margin, int Spacing, TbsButtonLayout Layout,
                          const String& Caption, int GlyphW, int GlyphH, bool Pressed) {
  const TSize text = CaptionSize(Canvas, Caption, R, Layout, GlyphW, GlyphH);
  Canvas->Brush()->SetStyle(bsClear);
  int tx = 0, ty = 0, gx = 0, gy = 0;
  CalcGlyphAndTextPos(Layout, R, GlyphW, GlyphH, text.cx, text.cy, Spacing, Margin, tx, ty, gx, gy);
  if (Pressed) {
    ++tx, ++ty, ++gx, ++gy;
  }
  TRect tr{tx, ty, tx + text.cx, ty + text.cy};
  if (!Caption.empty()) {
    tr.Right += 2;
    if (OddFontHeight(Canvas)) --tr.Top;
  }
  return {gx, gy, tr};
}

void DrawImageAndText(TCanvas* Canvas, const TRect& R, int Margin, int Spacing, TbsButtonLayout Layout,
                      const String& Caption, int ImageIndex, TCustomImageList* ImageList, bool Pressed,
                      bool Enabled, bool DrawColorBar, TColor ColorBarColor) {
  const bool glyph = ImageList && ImageIndex >= 0 && ImageIndex < ImageList->Count();
  const int gw = glyph ? ImageList->Width() : 0, gh = glyph ? ImageList->Height() : 0;
  const TPlaced at = PlaceAndDrawCaption(Canvas, R, Margin, Spacing, Layout, Caption, gw, gh, Pressed);
  impl::DrawPlacedImage(Canvas, R, at, Caption, ImageIndex, ImageList, Enabled, DrawColorBar, ColorBarColor);
}

void impl::DrawPlacedImage(TCanvas* Canvas, const TRect& R, const TPlaced& At, const String& Caption, int ImageIndex,
                     TCustomImageList* ImageList, bool Enabled, bool DrawColorBar, TColor ColorBarColor) {
  const bool glyph = ImageList && ImageIndex >= 0 && ImageIndex < ImageList->Count();
  const int gw = glyph ? ImageList->Width() : 0, gh = glyph ? ImageList->Height() : 0;
  if (glyph) {
    ImageList->Draw(Canvas, At.GlyphX, At.GlyphY, ImageIndex, Enabled);
    if (DrawColorBar) {
      Canvas->Pen()->SetColor(ColorBarColor);
      for (int d = -2; d <= 0; ++d) HLine(Canvas, At.GlyphX, At.GlyphX + gw, At.GlyphY + gh + d);
    }
  } else if (DrawColorBar) {
    if (!Caption.empty())
      DrawBarUnderCaption(Canvas, At.Text, ColorBarColor);
    else
      DrawBarBlock(Canvas, {R.Left + 4, R.Top + 4, R.Right - 2, R.Bottom - 4}, ColorBarColor);
  }
}

void DrawGlyphAndText(TCanvas* Canvas, const TRect& R, int Margin, int Spacing, TbsButtonLayout Layout,
                      const String& Caption, TBitmap* Glyph, TbsNumGlyphs NumGlyphs, int GlyphNum, bool Pressed,
                      bool DrawColorBar, TColor ColorBarColor) {
  // A strip without cells has no glyph: the caption is laid out alone.
  const bool glyph = Glyph && !Glyph->Empty() && NumGlyphs >= 1 && Glyph->Width() / NumGlyphs > 0;
  const int gw = glyph ? Glyph->Width() / NumGlyphs : 0, gh = glyph ? Glyph->Height() : 0;
  const TPlaced at = PlaceAndDrawCaption(Canvas, R, Margin, Spacing, Layout, Caption, gw, gh, Pressed);
  if (glyph) {
    DrawGlyphFromStrip(Canvas, at.GlyphX, at.GlyphY, Glyph, NumGlyphs, GlyphNum);
    if (DrawColorBar) {
      Canvas->Pen()->SetColor(ColorBarColor);
      for (int d = -2; d <= 0; ++d) HLine(Canvas, at.GlyphX, at.GlyphX + Glyph->Width(), at.GlyphY + gh + d);
    }
  } else if (DrawColorBar) {
    if (!Caption.empty())
      DrawBarUnderCaption(Canvas, at.Text, ColorBarColor);
    else if (Pressed)
      DrawBarBlock(Canvas, {R.Left + 4, R.Top + 5, R.Right - 2, R.Bottom - 3}, ColorBarColor);
    else
      DrawBarBlock(Canvas, {R.Left + 4, R.Top + 4, R.Right - 2, R.Bottom - 4}, ColorBarColor);
  }
}

void DrawGlyphFromStrip(TCanvas* Canvas, int X, int Y, TBitmap* Glyph, int NumGlyphs, int GlyphNum) {
  if (!Glyph || Glyph->Empty() || NumGlyphs < 1) return;
  const int cw = Glyph->Width() / NumGlyphs;
  if (cw <= 0 || GlyphNum < 1 || GlyphNum > NumGlyphs) return;
  TBitmap cell;
  cell.SetSize(cw, Glyph->Height());
  cell.Canvas()->CopyRect({0, 0, cw, Glyph->Height()}, Glyph->Canvas(),
                          {cw * (GlyphNum - 1), 0, cw * GlyphNum, Glyph->Height()});
  cell.SetTransparent(true);
  Canvas->Draw(X, Y, &cell);
}

int DrawWideText(TCanvas* Canvas, const String& S, TRect& R, UINT Flags) {
  return DrawText(Canvas->Handle(), S, -1, &R, Flags);
}

int GetWideTextWidth(TCanvas* Canvas, const String& S) {
  TRect r{0, 0, 0, 0};
  DrawWideText(Canvas, S, r, DT_CALCRECT);
  return GetRectWidth(r);
}

int GetWideTextHeight(TCanvas* Canvas, const String& S) {
  TRect r{0, 0, 0, 0};
  DrawWideText(Canvas, S, r, DT_CALCRECT);
  return GetRectHeight(r);
}

void FitWideTextToWidth(TCanvas* Canvas, String& S, int Width) {
  Fit(S, Width, [Canvas](const String& s) { return GetWideTextWidth(Canvas, s); });
}

void FitTextToWidth(TCanvas* Canvas, String& S, int Width) {
  Fit(S, Width, [Canvas](const String& s) { return Canvas->TextWidth(s); });
}

void DrawCenteredLine(TCanvas* Canvas, const String& S, TRect R) { DrawOneLine(Canvas, S, R, DT_CENTER, true); }
void DrawLeftLineAdjusted(TCanvas* Canvas, const String& S, TRect R) { DrawOneLine(Canvas, S, R, 0, true); }
void DrawLeftLine(TCanvas* Canvas, const String& S, TRect R) { DrawOneLine(Canvas, S, R, 0, false); }

void DrawAlignedLine(TCanvas* Canvas, const String& S, TRect R, int Alignment) {
  static constexpr UINT kFlags[] = {0, DT_RIGHT, DT_CENTER};
  if (Alignment < 0 || Alignment > 2) return;
  DrawOneLine(Canvas, S, R, kFlags[Alignment], false);
}

void DrawWrappedText(TCanvas* Canvas, const String& S, TRect R, bool BreakWords) {
  if (S.empty()) return;
  if (OddFontHeight(Canvas)) --R.Top;
  const int width = GetRectWidth(R);
  String result, line;
  bool skipping = false;  // dropping the rest of a word that did not fit
  for (std::size_t i = 0; i < S.size();) {
    const std::size_t n = DecodeUtf8(S, i).size;
    const String c = S.substr(i, n);
    i += n;
    if (c == " ") {
      result += c;
      line.clear();
      skipping = false;
      continue;
    }
    if (skipping) continue;
    if (LineWidth(Canvas, line + c) <= width) {
      result += c;
      line += c;
    } else if (BreakWords) {
      result += " " + c;
      line.clear();
    } else {
      if (Length(result) > 3) {
        for (int k = 0; k < 3; ++k) DropLastChar(result);
        result += "...";
      }
      result += " ";
      line.clear();
      skipping = true;
    }
  }
  DrawText(Canvas->Handle(), result, -1, &R, DT_WORDBREAK | DT_CENTER);
}

void DrawVCenteredText(TCanvas* Canvas, const String& S, const TRect& R) { DrawVCenteredTextOffset(Canvas, S, R, 0); }

void DrawVCenteredTextOffset(TCanvas* Canvas, const String& S, const TRect& R, int Offset) {
  if (S.empty()) return;
  int y = R.Top + GetRectHeight(R) / 2 - Canvas->TextHeight(S) / 2;
  if (OddFontHeight(Canvas)) --y;
  Canvas->TextRect(R, R.Left + Offset + 2, y, S);
}

}  // namespace skin
