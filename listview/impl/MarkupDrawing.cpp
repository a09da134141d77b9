// Small drawing routines of the mini-HTML renderer.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "listview/MarkupText.h"
#include "listview/MiniHtml.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/gfx/GdiText.h"

namespace pl::listview {

namespace {
TShellIconSource* gShellIconSource = nullptr;  // the seam the shell facade fills (UI thread)
}

void DrawGradient(TCanvas* Canvas, TColor FromColor, TColor ToColor, TColor BorderColor, int Steps,
                  const TRect& Rect, bool Horizontal) {
  if (Steps <= 0) Steps = 1;
  const COLORREF from = ColorToRGB(FromColor), to = ColorToRGB(ToColor);
  const double dr = (GetRValue(to) - GetRValue(from)) / static_cast<double>(Steps);
  const double dg = (GetGValue(to) - GetGValue(from)) / static_cast<double>(Steps);
  const double db = (GetBValue(to) - GetBValue(from)) / static_cast<double>(Steps);
  const double band =
      (Horizontal ? Rect.Right - Rect.Left : Rect.Bottom - Rect.Top) / static_cast<double>(Steps);
  const int bandWhole = static_cast<int>(band);
  for (int i = 0; i < Steps; ++i) {
    const int r = GetRValue(from) + static_cast<int>(Round(i * dr));
    const int g = GetGValue(from) + static_cast<int>(Round(i * dg));
    const int b = GetBValue(from) + static_cast<int>(Round(i * db));
    const TColor c = static_cast<TColor>(RGB(r, g, b));
    Canvas->Pen()->SetColor(c);
    Canvas->Brush()->SetColor(c);
    const int p = static_cast<int>(Round(i * band));
    TRect box = Horizontal ? pl::Rect(Rect.Left + p, Rect.Top, std::min(Rect.Left + p + bandWhole + 1, Rect.Right), Rect.Bottom)
                           : pl::Rect(Rect.Left, Rect.Top + p, Rect.Right, std::min(Rect.Top + p + bandWhole + 1, Rect.Bottom));
    Canvas->FillRect(box);
  }
  if (BorderColor != clNone) {
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Pen()->SetColor(BorderColor);
    Canvas->Rectangle(Rect);
  }
}

void StretchBitmapDIB(TCanvas* Canvas, const TRect& Rect, TBitmap* Bitmap) {
  if (!Canvas || !Bitmap || Bitmap->Empty()) return;
  const int w = Bitmap->Width(), h = Bitmap->Height();
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  HDC dc = Canvas->Handle();
  if (GetDIBits(dc, Bitmap->Handle(), 0, static_cast<UINT>(h), bits.data(), &info, DIB_RGB_COLORS) == 0) return;
  StretchDIBits(dc, Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top, 0, 0, w, h,
                bits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

void SetShellIconSource(TShellIconSource* Source) { gShellIconSource = Source; }
TShellIconSource* ShellIconSource() { return gShellIconSource; }

void DrawShellIcon(TCanvas* Canvas, int X, int Y, TSize& Size, double ScaleFactor, bool Printing,
                   bool Draw, bool Large, const String& Name) {
  Size = TSize{0, 0};
  TShellIconSource* source = gShellIconSource;
  if (!source) return;
  int index = 0;
  if (!Name.empty() && !TryStrToInt(Name, index)) {
    const bool exists = FileExists(Name) || IsDirectory(Name);
    index = source->IconIndex(Name, !exists);
  }
  TCustomImageList* list = source->SystemImageList(Large);
  if (!list) return;
  Size = TSize{list->Width(), list->Height()};
  if (!Draw || index < 0 || index >= list->Count()) return;
  if (!Printing) {
    list->Draw(Canvas, X, Y, index, true);
    return;
  }
  TBitmap icon;
  icon.SetSize(Size.cx, Size.cy);
  icon.Canvas()->Brush()->SetColor(clWhite);
  icon.Canvas()->FillRect(pl::Rect(0, 0, Size.cx, Size.cy));
  list->Draw(icon.Canvas(), 0, 0, index, true);
  StretchBitmapDIB(Canvas,
                   pl::Rect(X, Y, X + static_cast<int>(Round(Size.cx * ScaleFactor)),
                            Y + static_cast<int>(Round(Size.cy * ScaleFactor))),
                   &icon);
}

UINT BiDiDrawTextFlags(UINT Flags, std::uint8_t RightToLeft) {
  // Right-to-left locales: Arabic, Hebrew, Persian, Urdu, Yiddish.
  const char* lang = std::getenv("LC_ALL");
  if (!lang || !*lang) lang = std::getenv("LC_MESSAGES");
  if (!lang || !*lang) lang = std::getenv("LANG");
  const String l = lang ? String(lang).substr(0, 2) : String();
  const bool middleEast = l == "ar" || l == "he" || l == "fa" || l == "ur" || l == "yi";
  if (!middleEast) return Flags;
  if (RightToLeft == 1) {
    if (Flags & DT_RIGHT) Flags &= ~DT_RIGHT;
    else if (!(Flags & DT_CENTER)) Flags |= DT_RIGHT;
  }
  if (RightToLeft != 0) Flags |= DT_RTLREADING;
  return Flags;
}

void CreateRotatedFont(TCanvas* Canvas, int Angle, TRotatedFont& Font) {
  DeleteRotatedFont(Canvas, Font);
  HDC dc = Canvas->Handle();
  LOGFONT lf;
  if (GetObject(Canvas->Font()->Handle(), sizeof(LOGFONT), &lf) == 0) return;
  lf.lfEscapement = Angle * 10;
  lf.lfOrientation = Angle * 10;
  HFONT rotated = CreateFontIndirect(&lf);
  if (!rotated) return;
  Font.Retained = HFONT(SelectObject(dc, rotated));
  Font.Rotated = rotated;
}

void DeleteRotatedFont(TCanvas* Canvas, TRotatedFont& Font) {
  if (!Font.Rotated) return;
  HDC dc = Canvas->Handle();
  // Still selected: put the retained font back (or the canvas's own when that one is gone).
  if (GetCurrentObject(dc, OBJ_FONT) == HGDIOBJ(Font.Rotated)) {
    if (!Font.Retained || !SelectObject(dc, Font.Retained)) SelectObject(dc, Canvas->Font()->Handle());
  }
  DeleteObject(Font.Rotated);
  Font = TRotatedFont{};
}

}  // namespace pl::listview
