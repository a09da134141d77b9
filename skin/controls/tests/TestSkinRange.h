#pragma once
// Adds to the test skin (TestSkin.h) pictures and elements for the range controls: scroll bars
// "hscrollbar" and "vscrollbar": a pale groove between two arrow cells (hot and pressed arrow pictures beside
// it) and a glossy thumb in three looks with a grip glyph; a "slider" with a rounded groove and
// a round knob. Colours follow the test skin.

#include "skin/controls/tests/TestSkin.h"
#include "skin/core/bsGlyphs.h"
#include "skin/core/bsSkinRangeElements.h"

namespace testskin {

// Horizontal bar picture cells (in the range picture).
constexpr TRect kHBar{0, 0, 100, 17}, kHUpHot{100, 0, 117, 17}, kHUpDown{117, 0, 134, 17},
    kHDownHot{134, 0, 151, 17}, kHDownDown{151, 0, 168, 17}, kHThumb{0, 20, 30, 33}, kHThumbHot{30, 20, 60, 33},
    kHThumbDown{60, 20, 90, 33}, kHGrip{92, 23, 100, 30};
// Vertical bar cells.
constexpr TRect kVBar{0, 40, 17, 140}, kVUpHot{20, 40, 37, 57}, kVUpDown{20, 57, 37, 74}, kVDownHot{20, 74, 37, 91},
    kVDownDown{20, 91, 37, 108}, kVThumb{40, 40, 53, 70}, kVThumbHot{53, 40, 66, 70}, kVThumbDown{66, 40, 79, 70},
    kVGrip{82, 42, 89, 50};

inline void DrawGroove(TCanvas* c, const TRect& R, bool Horz) {
  const int n = Horz ? R.Height() : R.Width();
  for (int i = 0; i < n; ++i) {
    const double t = n > 1 ? static_cast<double>(i) / (n - 1) : 0;
    c->Brush()->SetColor(Mix(Rgb(0xE6, 0xEB, 0xF2), Rgb(0xF7, 0xF9, 0xFC), t));
    if (Horz)
      c->FillRect({R.Left, R.Top + i, R.Right, R.Top + i + 1});
    else
      c->FillRect({R.Left + i, R.Top, R.Left + i + 1, R.Bottom});
  }
}

inline void DrawArrowCell(TCanvas* c, const TRect& R, const Face& f, int Direction, TColor ArrowColor) {
  DrawFace(c, R, f);
  DrawSmallArrow(c, R, ArrowColor, Direction);
}

inline void DrawGrip(TCanvas* c, const TRect& R, bool Horz) {
  c->Brush()->SetColor(Rgb(0xFF, 0x00, 0xFF));
  c->FillRect(R);
  for (int i = 0; i < 3; ++i) {
    const TRect line = Horz ? TRect{R.Left + 1 + i * 3, R.Top + 1, R.Left + 2 + i * 3, R.Bottom - 1}
                            : TRect{R.Left + 1, R.Top + 1 + i * 3, R.Right - 1, R.Top + 2 + i * 3};
    c->Brush()->SetColor(Rgb(0x6E, 0x8B, 0xB4));
    c->FillRect(line);
  }
}

inline void AddScrollBarElements(TbsSkinData* sd) {
  auto pic = std::make_unique<TBitmap>();
  pic->SetSize(200, 140);
  TCanvas* c = pic->Canvas();
  c->Brush()->SetColor(kBackground);
  c->FillRect({0, 0, 200, 140});
  const Face arrowNormal{Rgb(0xF4, 0xF7, 0xFB), Rgb(0xE2, 0xE8, 0xF0), Rgb(0xB4, 0xC2, 0xD4), 30};
  const Face arrowHot{Rgb(0xF3, 0xF8, 0xFE), Rgb(0xD2, 0xE5, 0xFB), Rgb(0x2F, 0x7B, 0xE0), 45};
  const Face arrowDown{Rgb(0x2E, 0x5C, 0x9C), Rgb(0x3D, 0x6F, 0xB0), Rgb(0x24, 0x46, 0x76), 0};
  const TColor ink = Rgb(0x3A, 0x4E, 0x6A);
  // Horizontal bar: groove between the two normal arrows.
  DrawGroove(c, kHBar, true);
  c->Brush()->SetColor(Rgb(0xC9, 0xD3, 0xE0));
  c->FillRect({kHBar.Left, kHBar.Top, kHBar.Right, kHBar.Top + 1});
  c->FillRect({kHBar.Left, kHBar.Bottom - 1, kHBar.Right, kHBar.Bottom});
  DrawArrowCell(c, {0, 0, 17, 17}, arrowNormal, bsArrowLeft, ink);
  DrawArrowCell(c, {83, 0, 100, 17}, arrowNormal, bsArrowRight, ink);
  DrawArrowCell(c, kHUpHot, arrowHot, bsArrowRight, Rgb(0x10, 0x3E, 0x7A));
  DrawArrowCell(c, kHUpDown, arrowDown, bsArrowRight, clWhite);
  DrawArrowCell(c, kHDownHot, arrowHot, bsArrowLeft, Rgb(0x10, 0x3E, 0x7A));
  DrawArrowCell(c, kHDownDown, arrowDown, bsArrowLeft, clWhite);
  // Vertical bar.
  DrawGroove(c, kVBar, false);
  c->Brush()->SetColor(Rgb(0xC9, 0xD3, 0xE0));
  c->FillRect({kVBar.Left, kVBar.Top, kVBar.Left + 1, kVBar.Bottom});
  c->FillRect({kVBar.Right - 1, kVBar.Top, kVBar.Right, kVBar.Bottom});
  DrawArrowCell(c, {0, 40, 17, 57}, arrowNormal, bsArrowUp, ink);
  DrawArrowCell(c, {0, 123, 17, 140}, arrowNormal, bsArrowDown, ink);
  DrawArrowCell(c, kVUpHot, arrowHot, bsArrowDown, Rgb(0x10, 0x3E, 0x7A));
  DrawArrowCell(c, kVUpDown, arrowDown, bsArrowDown, clWhite);
  DrawArrowCell(c, kVDownHot, arrowHot, bsArrowUp, Rgb(0x10, 0x3E, 0x7A));
  DrawArrowCell(c, kVDownDown, arrowDown, bsArrowUp, clWhite);
  // Thumbs.
  const Face thumb{Rgb(0xF9, 0xFB, 0xFE), Rgb(0xDA, 0xE3, 0xEF), Rgb(0x8E, 0xA4, 0xC2), 35};
  const Face thumbHot{Rgb(0xF3, 0xF8, 0xFE), Rgb(0xC8, 0xDE, 0xFA), Rgb(0x2F, 0x7B, 0xE0), 45};
  const Face thumbDown{Rgb(0xC8, 0xDC, 0xF6), Rgb(0xA9, 0xC7, 0xF0), Rgb(0x24, 0x5A, 0xA8), 10};
  DrawFace(c, kHThumb, thumb);
  DrawFace(c, kHThumbHot, thumbHot);
  DrawFace(c, kHThumbDown, thumbDown);
  DrawFace(c, kVThumb, thumb);
  DrawFace(c, kVThumbHot, thumbHot);
  DrawFace(c, kVThumbDown, thumbDown);
  DrawGrip(c, kHGrip, true);
  DrawGrip(c, kVGrip, false);
  const int index = static_cast<int>(sd->FActivePictures.size());
  sd->FActivePictures.push_back(std::move(pic));

  auto common = [&](TbsDataSkinScrollBarControl& e) {
    e.PictureIndex = index;
    e.StretchEffect = true;
    e.ThumbOffset1 = e.ThumbOffset2 = 4;
    e.ThumbStretchEffect = true;
    e.ThumbTransparent = true;
    e.ThumbTransparentColor = kBackground;
    e.GlyphTransparent = true;
    e.GlyphTransparentColor = Rgb(0xFF, 0x00, 0xFF);
  };
  auto h = std::make_unique<TbsDataSkinScrollBarControl>("hscrollbar");
  common(*h);
  h->SkinRect = kHBar;
  h->LTPoint = {17, 0};
  h->RTPoint = {83, 0};
  h->ClRect = {17, 0, 83, 17};
  h->TrackArea = {17, 0, 83, 17};
  h->DownButtonRect = {0, 0, 17, 17};
  h->UpButtonRect = {83, 0, 100, 17};
  h->ActiveUpButtonRect = kHUpHot;
  h->DownUpButtonRect = kHUpDown;
  h->ActiveDownButtonRect = kHDownHot;
  h->DownDownButtonRect = kHDownDown;
  h->ThumbRect = kHThumb;
  h->ActiveThumbRect = kHThumbHot;
  h->DownThumbRect = kHThumbDown;
  h->ThumbMinSize = 18;
  h->GlyphRect = kHGrip;
  sd->CtrlList.push_back(std::move(h));

  auto v = std::make_unique<TbsDataSkinScrollBarControl>("vscrollbar");
  common(*v);
  v->SkinRect = kVBar;
  v->LTPoint = {0, 17};
  v->LBPoint = {0, 83};
  v->ClRect = {0, 17, 17, 83};
  v->TrackArea = {0, 17, 17, 83};
  v->DownButtonRect = {0, 0, 17, 17};
  v->UpButtonRect = {0, 83, 17, 100};
  v->ActiveUpButtonRect = kVUpHot;
  v->DownUpButtonRect = kVUpDown;
  v->ActiveDownButtonRect = kVDownHot;
  v->DownDownButtonRect = kVDownDown;
  v->ThumbRect = kVThumb;
  v->ActiveThumbRect = kVThumbHot;
  v->DownThumbRect = kVThumbDown;
  v->ThumbMinSize = 18;
  v->GlyphRect = kVGrip;
  sd->CtrlList.push_back(std::move(v));
}

}  // namespace testskin

namespace testskin {

// Slider cells: a rounded groove (its last row and its corners in the key colour) and a round
// knob, normal and active, on the key colour.
constexpr TColor kKey = Rgb(0xFF, 0x00, 0xFF);
constexpr TRect kSlHRuler{0, 0, 40, 8}, kSlHThumb{0, 10, 30, 25}, kSlVRuler{40, 0, 48, 40}, kSlVThumb{50, 0, 80, 15};

inline void DrawKnob(TCanvas* c, const TRect& R, bool Active) {
  const int w = R.Width(), h = R.Height();
  const double r = std::min(w, h) / 2.0 - 0.5, cx = w / 2.0, cy = h / 2.0;
  const TColor border = Active ? Rgb(0x24, 0x5A, 0xA8) : Rgb(0x6E, 0x8B, 0xB4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      if (d > r + 0.3) {
        c->SetPixels(R.Left + x, R.Top + y, kKey);
        continue;
      }
      const double t = static_cast<double>(y) / std::max(h - 1, 1);
      TColor fill = Active ? Mix(Rgb(0xD6, 0xE7, 0xFC), Rgb(0x7F, 0xB2, 0xF0), t)
                           : Mix(Rgb(0xFF, 0xFF, 0xFF), Rgb(0xD8, 0xE2, 0xEE), t);
      // The rim blends into the background colour, never into the key.
      if (d > r - 1) fill = Mix(border, kBackground, std::clamp(d - r + 0.3, 0.0, 0.6));
      c->SetPixels(R.Left + x, R.Top + y, fill);
    }
  if (Active) {
    c->Brush()->SetColor(Rgb(0xFF, 0xFF, 0xFF));
    c->FillRect({R.Left + w / 2 - 1, R.Top + h / 2 - 1, R.Left + w / 2 + 2, R.Top + h / 2 + 2});
  }
}

inline void DrawSliderGroove(TCanvas* c, const TRect& R, bool Horz) {
  const int w = R.Width(), h = R.Height();
  const int gw = Horz ? w : w - 1, gh = Horz ? h - 1 : h;  // the groove; the rest is key
  c->Brush()->SetColor(kKey);
  c->FillRect(R);
  for (int y = 0; y < gh; ++y)
    for (int x = 0; x < gw; ++x) {
      const double cov = Coverage(x, y, gw, gh, 2.5, 0);
      if (cov <= 0.2) continue;
      const double t = Horz ? static_cast<double>(y) / std::max(gh - 1, 1) : static_cast<double>(x) / std::max(gw - 1, 1);
      TColor px = Mix(Rgb(0xB4, 0xC2, 0xD4), Rgb(0xE9, 0xEE, 0xF5), t);
      if (Coverage(x, y, gw, gh, 2, 1) < 0.5) px = Rgb(0x9A, 0xAD, 0xC6);
      c->SetPixels(R.Left + (Horz ? x : x + 1), R.Top + y, Mix(kBackground, px, cov));
    }
}

inline void AddSliderElement(TbsSkinData* sd) {
  auto pic = std::make_unique<TBitmap>();
  pic->SetSize(80, 40);
  TCanvas* c = pic->Canvas();
  c->Brush()->SetColor(kKey);
  c->FillRect({0, 0, 80, 40});
  DrawSliderGroove(c, kSlHRuler, true);
  DrawSliderGroove(c, kSlVRuler, false);
  DrawKnob(c, {kSlHThumb.Left, kSlHThumb.Top, kSlHThumb.Left + 15, kSlHThumb.Bottom}, false);
  DrawKnob(c, {kSlHThumb.Left + 15, kSlHThumb.Top, kSlHThumb.Right, kSlHThumb.Bottom}, true);
  DrawKnob(c, {kSlVThumb.Left, kSlVThumb.Top, kSlVThumb.Left + 15, kSlVThumb.Bottom}, false);
  DrawKnob(c, {kSlVThumb.Left + 15, kSlVThumb.Top, kSlVThumb.Right, kSlVThumb.Bottom}, true);
  const int index = static_cast<int>(sd->FActivePictures.size());
  sd->FActivePictures.push_back(std::move(pic));
  auto e = std::make_unique<TbsDataSkinSlider>("slider");
  e->PictureIndex = index;
  e->HRulerRect = kSlHRuler;
  e->HThumbRect = kSlHThumb;
  e->VRulerRect = kSlVRuler;
  e->VThumbRect = kSlVThumb;
  e->EdgeSize = 4;
  e->BGColor = kBackground;
  e->PointsColor = Rgb(0x6E, 0x8B, 0xB4);
  sd->CtrlList.push_back(std::move(e));
}

}  // namespace testskin

namespace testskin {

// Check and radio glyphs, 13 × 13 each on the key colour (rim pixels blend into the dialog
// background): columns unchecked, checked, grayed; rows normal, hot, disabled; check boxes at
// y 0, radio buttons at y 40. The non-flat background faces lie below.
constexpr int kGlyph = 13;
constexpr TRect kCheckFace{0, 80, 120, 104}, kCheckFaceHot{0, 104, 120, 128};

inline TRect GlyphCell(int Column, int Row, bool Radio) {
  const int x = Column * 15, y = Row * 13 + (Radio ? 40 : 0);
  return {x, y, x + kGlyph, y + kGlyph};
}

inline void DrawCheckGlyph(TCanvas* c, const TRect& R, int Mark, int Look, bool Radio) {
  // Look: 0 normal, 1 hot, 2 disabled. Mark: 0 none, 1 checked, 2 grayed.
  const TColor border = Look == 1 ? Rgb(0x2F, 0x7B, 0xE0) : Look == 2 ? Rgb(0xC4, 0xC8, 0xCC) : Rgb(0x8E, 0xA4, 0xC2);
  const TColor top = Look == 2 ? Rgb(0xF3, 0xF4, 0xF5) : Look == 1 ? Rgb(0xF3, 0xF8, 0xFE) : Rgb(0xFF, 0xFF, 0xFF);
  const TColor bottom = Look == 2 ? Rgb(0xEA, 0xEB, 0xEC) : Look == 1 ? Rgb(0xD2, 0xE5, 0xFB) : Rgb(0xE6, 0xEC, 0xF4);
  const TColor ink = Look == 2 ? Rgb(0xA8, 0xAE, 0xB6) : Rgb(0x1F, 0x5F, 0xB8);
  const double radius = Radio ? 6.0 : 2.0;
  for (int y = 0; y < kGlyph; ++y)
    for (int x = 0; x < kGlyph; ++x) {
      const double outer = Coverage(x, y, kGlyph, kGlyph, radius, 0);
      if (outer <= 0) {
        c->SetPixels(R.Left + x, R.Top + y, kKey);
        continue;
      }
      const double inner = Coverage(x, y, kGlyph, kGlyph, radius - 1, 1);
      TColor px = Mix(kBackground, border, outer);
      px = Mix(px, Mix(top, bottom, y / 12.0), inner);
      c->SetPixels(R.Left + x, R.Top + y, px);
    }
  if (Mark == 1 && !Radio) {
    DrawCheckMark(c, R.Left + 2, R.Top + 1, ink);
  } else if (Mark == 1) {
    for (int y = 0; y < kGlyph; ++y)
      for (int x = 0; x < kGlyph; ++x) {
        const double d = std::hypot(x + 0.5 - 6.5, y + 0.5 - 6.5);
        const double cov = std::clamp(3.2 - d, 0.0, 1.0);
        if (cov > 0) {
          const TColor under = c->Pixels(R.Left + x, R.Top + y);
          c->SetPixels(R.Left + x, R.Top + y, Mix(under, ink, cov));
        }
      }
  } else if (Mark == 2) {
    c->Brush()->SetColor(Mix(ink, clWhite, 0.35));
    c->FillRect({R.Left + 4, R.Top + 4, R.Left + 9, R.Top + 9});
  }
}

inline void AddCheckRadioElements(TbsSkinData* sd) {
  auto pic = std::make_unique<TBitmap>();
  pic->SetSize(120, 128);
  TCanvas* c = pic->Canvas();
  c->Brush()->SetColor(kKey);
  c->FillRect({0, 0, 120, 128});
  for (int radio = 0; radio < 2; ++radio)
    for (int look = 0; look < 3; ++look)
      for (int mark = 0; mark < 3; ++mark) DrawCheckGlyph(c, GlyphCell(mark, look, radio), mark, look, radio);
  DrawFace(c, kCheckFace, {Rgb(0xFB, 0xFC, 0xFE), Rgb(0xE9, 0xEE, 0xF5), Rgb(0xB9, 0xC6, 0xD6), 25});
  DrawFace(c, kCheckFaceHot, {Rgb(0xF3, 0xF8, 0xFE), Rgb(0xD9, 0xE8, 0xFB), Rgb(0x2F, 0x7B, 0xE0), 35});
  const int index = static_cast<int>(sd->FActivePictures.size());
  sd->FActivePictures.push_back(std::move(pic));
  for (int radio = 0; radio < 2; ++radio) {
    auto e = std::make_unique<TbsDataSkinCheckRadioControl>(radio ? "radiobox" : "checkbox");
    e->PictureIndex = index;
    e->SkinRect = kCheckFace;
    e->ActiveSkinRect = kCheckFaceHot;
    e->LTPoint = {4, 4};
    e->RTPoint = {116, 4};
    e->LBPoint = {4, 20};
    e->RBPoint = {116, 20};
    e->ClRect = {4, 4, 116, 20};
    e->StretchEffect = true;
    e->LeftStretch = e->TopStretch = e->RightStretch = e->BottomStretch = true;
    e->CheckImageArea = {4, 4, 20, 20};
    e->TextArea = {24, 2, 116, 22};
    e->UnCheckImageRect = GlyphCell(0, 0, radio);
    e->CheckImageRect = GlyphCell(1, 0, radio);
    e->ActiveUnCheckImageRect = GlyphCell(0, 1, radio);
    e->ActiveCheckImageRect = GlyphCell(1, 1, radio);
    e->UnEnabledUnCheckImageRect = GlyphCell(0, 2, radio);
    e->UnEnabledCheckImageRect = GlyphCell(1, 2, radio);
    e->GrayedCheckImageRect = GlyphCell(2, 0, radio);
    e->ActiveGrayedCheckImageRect = GlyphCell(2, 1, radio);
    e->FontName = "Tahoma";
    e->FontHeight = 12;
    e->FontColor = Rgb(0x1E, 0x2A, 0x3A);
    e->ActiveFontColor = Rgb(0x10, 0x3E, 0x7A);
    e->FrameFontColor = Rgb(0x1E, 0x2A, 0x3A);
    e->UnEnabledFontColor = Rgb(0x9A, 0xA0, 0xA8);
    e->Morphing = true;
    sd->CtrlList.push_back(std::move(e));
  }
}

}  // namespace testskin
