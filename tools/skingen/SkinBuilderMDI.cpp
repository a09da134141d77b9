// The looks of MDI forms: the MDI client's background picture and, on the "tab" element, the close
// buttons of the MDI tabs bar's tabs and the bar's background strip.

#include "tools/skingen/SkinBuilderImpl.h"

namespace skingen::impl {

namespace {

constexpr int kClose = 14;  // the close button's cell
constexpr int kMDIBG = 64;  // the background picture, stretched over the client

// A 2-px cross of 8 px in the middle of the cell, drawn pixel-exact so that it keys cleanly.
void HardCross(TImage& I, TRgb C) {
  const int o = (kClose - 8) / 2;
  for (int i = 0; i < 8; ++i) {
    I.Set(o + i, o + i, C);
    I.Set(o + 7 - i, o + i, C);
    if (i < 7) {
      I.Set(o + i + 1, o + i, C);
      I.Set(o + 6 - i, o + i, C);
    }
  }
}

}  // namespace

void TBuilder::MDI() {
  // The client's background: a calm, slightly deeper shade of the dialog surface, light at the
  // top, so the children stand off it.
  TImage bg(kMDIBG, kMDIBG, T.Face);
  const TRgb top = T.P.DarkLook ? Mix(T.Base, T.Dark, 0.35) : Mix(T.Face, T.Dark, 0.10);
  const TRgb bottom = T.P.DarkLook ? Mix(T.Base, T.Dark, 0.7) : Mix(T.Face, T.Dark, 0.2);
  FillRound(bg, {0, 0, kMDIBG, kMDIBG}, 0, {{0, top}, {1, bottom}});
  D.MDIBGPictureIndex = Picture(bg, "_mdibg.bmp");
  D.MDIBGStretchEffect = true;
  D.MDIBGStretchType = bsstFull;

  const int ti = D.GetControlIndex("tab");
  auto* t = ti < 0 ? nullptr : dynamic_cast<TbsDataSkinTabControl*>(D.CtrlList[static_cast<size_t>(ti)].get());
  if (!t) return;
  // The tabs bar's background: the tool-bar gradient, one column stretched across the bar.
  TImage strip(8, t->TabRect.Height(), T.Face);
  FillRound(strip, {0, 0, 8, static_cast<double>(strip.H)}, 0, T.Bar());
  t->TabsBGRect = A.Put(strip);
  // Close buttons, keyed: a plain cross at rest; a red-tinted square with a white cross under the
  // cursor, darker while pressed (as the caption's close button).
  const TRgb red = Hex(0xD9534F);
  const auto cell = [&](int Kind /*0 normal 1 hot 2 down*/) {
    TImage i(kClose, kClose, kKey);
    if (Kind == 0) {
      HardCross(i, T.Glyph);
    } else {
      const TRgb fill = Kind == 1 ? red : Darken(red, 0.25);
      FillRound(i, {0, 0, kClose, kClose}, 0, {{0, Lighten(fill, 0.12)}, {1, fill}});
      StrokeRound(i, {0, 0, kClose, kClose}, 0, Darken(fill, 0.3));
      const double a = 4.0, b = kClose - 4.0;
      Line(i, a, a, b, b, 1.8, kWhite);
      Line(i, b, a, a, b, 1.8, kWhite);
    }
    return A.Put(i);
  };
  t->CloseButtonRect = cell(0);
  t->CloseButtonActiveRect = cell(1);
  t->CloseButtonDownRect = cell(2);
  t->ButtonTransparent = true;
  t->ButtonTransparentColor = ToColor(kKey);
}

}  // namespace skingen::impl
