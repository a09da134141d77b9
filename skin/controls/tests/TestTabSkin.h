#pragma once
// The "tab" element added to the test skin (testskin::MakeSkin) for the page control tests and
// grabs: a picture with the frame (1-pixel border, 2-pixel inner margin, white client), the
// inactive, hot and selected tabs (the selected one 2 pixels taller, reaching into the frame,
// with a blue accent at the top), the strip background and the close button's three looks.

#include <memory>

#include "skin/core/bsGlyphs.h"
#include "skin/core/bsSkinViewElements.h"
#include "skin/controls/tests/TestSkin.h"

namespace testskin {

constexpr TColor kTabBorder = Rgb(0x9A, 0xAE, 0xC8), kClient = Rgb(0xFF, 0xFF, 0xFF),
                 kAccent = Rgb(0x2F, 0x7B, 0xE0);
constexpr TRect kFrame{0, 0, 60, 60}, kTab{60, 0, 120, 22}, kActiveTab{120, 0, 180, 24}, kHotTab{180, 0, 240, 22},
    kStripBG{0, 60, 16, 76}, kClose{240, 0, 254, 14}, kCloseHot{254, 0, 268, 14}, kCloseDown{268, 0, 282, 14};

// A tab face in R: rounded top corners, side borders, a bottom border only when `closed`.
inline void DrawTabFace(TCanvas* c, const TRect& R, TColor top, TColor bottom, TColor border, int body,
                        TColor accent = clNone) {
  const int w = R.Width(), h = R.Height();
  for (int y = 0; y < h; ++y) {
    const double t = body > 1 ? std::min(1.0, static_cast<double>(y) / (body - 1)) : 0;
    const TColor fill = y < body ? Mix(top, bottom, t) : kClient;
    for (int x = 0; x < w; ++x) {
      // Round the top corners only: the shape runs on below the tab's foot.
      const double outer = Coverage(x, y, w, h + 8, 3, 0), inner = Coverage(x, y, w, h + 8, 2, 1);
      TColor px = kBackground;
      px = Mix(px, border, outer);
      px = Mix(px, fill, inner);
      if (accent != clNone && y >= 1 && y <= 2) px = Mix(px, accent, inner);
      c->SetPixels(R.Left + x, R.Top + y, px);
    }
  }
}

inline void AddTabElement(TbsSkinData* sd) {
  auto pic = std::make_unique<TBitmap>();
  pic->SetSize(300, 80);
  TCanvas* c = pic->Canvas();
  c->Brush()->SetColor(kBackground);
  c->FillRect({0, 0, 300, 80});
  // The frame: border, then the client colour.
  c->Brush()->SetColor(kTabBorder);
  c->FillRect(kFrame);
  c->Brush()->SetColor(kClient);
  c->FillRect({kFrame.Left + 1, kFrame.Top + 1, kFrame.Right - 1, kFrame.Bottom - 1});
  DrawTabFace(c, kTab, Rgb(0xF6, 0xF8, 0xFB), Rgb(0xE1, 0xE7, 0xEF), kTabBorder, 22);
  DrawTabFace(c, kHotTab, Rgb(0xFB, 0xFD, 0xFF), Rgb(0xD6, 0xE6, 0xFA), Rgb(0x6F, 0x9E, 0xDA), 22);
  DrawTabFace(c, kActiveTab, kClient, kClient, kTabBorder, 24, kAccent);
  c->Brush()->SetColor(kBackground);
  c->FillRect(kStripBG);
  // The close button: a grey cross, a red face when hot, a darker one when pressed.
  const TRect looks[] = {kClose, kCloseHot, kCloseDown};
  for (int i = 0; i < 3; ++i) {
    const TRect& r = looks[i];
    if (i > 0) DrawFace(c, r, {Rgb(0xF0, 0x6A, 0x5E), Rgb(0xD9, 0x43, 0x36), Rgb(0xB5, 0x32, 0x28), i == 1 ? 25 : 0});
    skin::DrawCloseGlyph(c, r.Left + 2, r.Top + 2, i == 0 ? Rgb(0x6A, 0x76, 0x86) : clWhite);
  }
  const int index = static_cast<int>(sd->FActivePictures.size());
  sd->FActivePictures.push_back(std::move(pic));

  auto e = std::make_unique<TbsDataSkinTabControl>("tab");
  e->PictureIndex = index;
  e->SkinRect = kFrame;
  e->ClRect = {3, 3, 57, 57};
  e->LTPoint = {3, 3};
  e->RTPoint = {57, 3};
  e->LBPoint = {3, 57};
  e->RBPoint = {57, 57};
  e->TabRect = kTab;
  e->ActiveTabRect = kActiveTab;
  e->MouseInTabRect = kHotTab;
  e->TabsBGRect = kStripBG;
  e->TabLeftOffset = 4;
  e->TabRightOffset = 4;
  e->TabStretchEffect = true;
  e->LeftStretch = e->TopStretch = e->RightStretch = e->BottomStretch = true;
  e->FontName = "Tahoma";
  e->FontHeight = 12;
  e->FontColor = Rgb(0x44, 0x50, 0x60);
  e->ActiveFontColor = Rgb(0x1E, 0x2A, 0x3A);
  e->FocusFontColor = Rgb(0x10, 0x3E, 0x7A);
  e->MouseInFontColor = Rgb(0x10, 0x3E, 0x7A);
  e->CloseButtonRect = kClose;
  e->CloseButtonActiveRect = kCloseHot;
  e->CloseButtonDownRect = kCloseDown;
  sd->CtrlList.push_back(std::move(e));
}

}  // namespace testskin
