#pragma once
// A small skin built in code for the skinned-control tests and grabs: one picture with the
// button's five looks (normal, hot, down, disabled, focused) as 3-pixel-radius glossy faces, a
// mask cutting the rounded corners, a label face, a status panel face and an animation strip;
// elements "button", "resizebutton" (the same, as a menu button), "label", "statuspanel",
// "stdlabel" and "bevel". Colours follow the blue default skin.

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/gfx/Gdi.h"
#include "platform/gfx/Graphics.h"
#include "skin/core/bsSkinButtonElements.h"
#include "skin/core/bsSkinData.h"

namespace testskin {

using namespace pl;
using namespace skin;

constexpr TColor Rgb(int r, int g, int b) { return static_cast<TColor>(RGB(r, g, b)); }

// The dialog background the corners blend into.
constexpr TColor kBackground = Rgb(0xF4, 0xF6, 0xF9);

// Cells of the picture (each 60 × 24) and the other faces.
constexpr TRect kNormal{0, 0, 60, 24}, kHot{60, 0, 120, 24}, kDown{120, 0, 180, 24},
    kDisabled{180, 0, 240, 24}, kFocused{240, 0, 300, 24}, kLabel{0, 24, 60, 44},
    kPanel{60, 24, 120, 44}, kStrip{0, 48, 360, 72};

struct Face {
  TColor top, bottom, border;
  int gloss;  // percent of white over the upper part
  TColor ring = clNone;
};

inline int Ch(TColor c, int shift) { return (static_cast<int>(ColorToRGB(c)) >> shift) & 0xFF; }
inline TColor Mix(TColor a, TColor b, double t) {
  auto m = [&](int s) { return static_cast<int>(std::lround(Ch(a, s) * (1 - t) + Ch(b, s) * t)); };
  return Rgb(m(0), m(8), m(16));
}

// Coverage of pixel (x, y) by a rounded rectangle w × h of radius r (inset by `inset`).
inline double Coverage(int x, int y, int w, int h, double r, double inset) {
  const double px = x + 0.5, py = y + 0.5;
  const double l = inset, t = inset, rr = w - inset, b = h - inset;
  if (px < l || px > rr || py < t || py > b) return 0;
  const double cx = std::clamp(px, l + r, rr - r), cy = std::clamp(py, t + r, b - r);
  const double d = std::hypot(px - cx, py - cy);
  return std::clamp(r + 0.5 - d, 0.0, 1.0);
}

inline void DrawFace(TCanvas* c, const TRect& R, const Face& f) {
  const int w = R.Width(), h = R.Height();
  for (int y = 0; y < h; ++y) {
    const double t = h > 1 ? static_cast<double>(y) / (h - 1) : 0;
    TColor fill = Mix(f.top, f.bottom, t);
    if (y < h * 45 / 100) fill = Mix(fill, clWhite, f.gloss / 100.0);
    for (int x = 0; x < w; ++x) {
      const double outer = Coverage(x, y, w, h, 3, 0), inner = Coverage(x, y, w, h, 2, 1);
      TColor px = kBackground;
      px = Mix(px, f.border, outer);
      px = Mix(px, fill, inner);
      if (f.ring != clNone) {
        const double ring = Coverage(x, y, w, h, 2, 1) - Coverage(x, y, w, h, 1.5, 2.5);
        px = Mix(px, f.ring, std::clamp(ring, 0.0, 1.0) * 0.55);
      }
      c->SetPixels(R.Left + x, R.Top + y, px);
    }
  }
}

inline void SetButtonElement(TbsDataSkinButtonControl& e) {
  e.PictureIndex = 0;
  e.MaskPictureIndex = 1;
  e.SkinRect = kNormal;
  e.ActiveSkinRect = kHot;
  e.DownSkinRect = kDown;
  e.DisabledSkinRect = kDisabled;
  e.FocusedSkinRect = kFocused;
  e.LTPoint = {4, 4};
  e.RTPoint = {56, 4};
  e.LBPoint = {4, 20};
  e.RBPoint = {56, 20};
  e.ClRect = {4, 4, 56, 20};
  e.StretchEffect = true;
  e.LeftStretch = e.TopStretch = e.RightStretch = e.BottomStretch = true;
  e.FontName = "Tahoma";
  e.FontHeight = 12;
  e.FontColor = Rgb(0x1E, 0x2A, 0x3A);
  e.ActiveFontColor = Rgb(0x10, 0x3E, 0x7A);
  e.DownFontColor = Rgb(0xFF, 0xFF, 0xFF);
  e.DisabledFontColor = Rgb(0x9A, 0xA0, 0xA8);
  e.Morphing = true;
  e.MorphKind = mkDefault;
}

// The skin; Empty false. Owned by `owner`.
inline TbsSkinData* MakeSkin(TComponent* owner) {
  auto* sd = TComponent::Create<TbsSkinData>(owner);
  auto pic = std::make_unique<TBitmap>();
  pic->SetSize(360, 72);
  TCanvas* c = pic->Canvas();
  c->Brush()->SetColor(kBackground);
  c->FillRect({0, 0, 360, 72});
  DrawFace(c, kNormal, {Rgb(0xFB, 0xFC, 0xFE), Rgb(0xE3, 0xEA, 0xF3), Rgb(0x8E, 0xA4, 0xC2), 35});
  DrawFace(c, kHot, {Rgb(0xF3, 0xF8, 0xFE), Rgb(0xD2, 0xE5, 0xFB), Rgb(0x2F, 0x7B, 0xE0), 45});
  DrawFace(c, kDown, {Rgb(0x2E, 0x5C, 0x9C), Rgb(0x3D, 0x6F, 0xB0), Rgb(0x24, 0x46, 0x76), 0});
  DrawFace(c, kDisabled, {Rgb(0xF3, 0xF4, 0xF5), Rgb(0xEA, 0xEB, 0xEC), Rgb(0xC4, 0xC8, 0xCC), 20});
  DrawFace(c, kFocused,
           {Rgb(0xFB, 0xFC, 0xFE), Rgb(0xE3, 0xEA, 0xF3), Rgb(0x2F, 0x7B, 0xE0), 35, Rgb(0x7F, 0xB2, 0xF0)});
  DrawFace(c, kLabel, {Rgb(0xFF, 0xFF, 0xFF), Rgb(0xF1, 0xF4, 0xF8), Rgb(0xB9, 0xC6, 0xD6), 0});
  DrawFace(c, kPanel, {Rgb(0xEE, 0xF2, 0xF7), Rgb(0xE2, 0xE8, 0xF0), Rgb(0xA9, 0xB8, 0xCC), 0});
  // Six animation frames of the button's size, fading from the normal to the hot colours.
  for (int i = 0; i < 6; ++i)
    DrawFace(c, {kStrip.Left + i * 60, kStrip.Top, kStrip.Left + i * 60 + 60, kStrip.Bottom},
             {Mix(Rgb(0xFB, 0xFC, 0xFE), Rgb(0xF3, 0xF8, 0xFE), i / 5.0),
              Mix(Rgb(0xE3, 0xEA, 0xF3), Rgb(0xD2, 0xE5, 0xFB), i / 5.0),
              Mix(Rgb(0x8E, 0xA4, 0xC2), Rgb(0x2F, 0x7B, 0xE0), i / 5.0), 40});
  sd->FActivePictures.push_back(std::move(pic));
  // The mask: black inside the rounded shape, white in the cut corners.
  auto mask = std::make_unique<TBitmap>();
  mask->SetSize(60, 24);
  TCanvas* m = mask->Canvas();
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 60; ++x) m->SetPixels(x, y, Coverage(x, y, 60, 24, 3, 0) > 0.3 ? clBlack : clWhite);
  sd->FActivePictures.push_back(std::move(mask));

  auto button = std::make_unique<TbsDataSkinButtonControl>("button");
  SetButtonElement(*button);
  sd->CtrlList.push_back(std::move(button));

  auto menu = std::make_unique<TbsDataSkinMenuButtonControl>("resizebutton");
  SetButtonElement(*menu);
  sd->CtrlList.push_back(std::move(menu));

  auto label = std::make_unique<TbsDataSkinLabelControl>("label");
  label->PictureIndex = 0;
  label->SkinRect = kLabel;
  label->LTPoint = {3, 3};
  label->RTPoint = {57, 3};
  label->LBPoint = {3, 17};
  label->RBPoint = {57, 17};
  label->ClRect = {3, 3, 57, 17};
  label->StretchEffect = true;
  label->LeftStretch = label->TopStretch = label->RightStretch = label->BottomStretch = true;
  label->FontName = "Tahoma";
  label->FontHeight = 12;
  label->FontColor = Rgb(0x1E, 0x2A, 0x3A);
  sd->CtrlList.push_back(std::move(label));

  auto panel = std::make_unique<TbsDataSkinLabelControl>("statuspanel");
  panel->PictureIndex = 0;
  panel->SkinRect = kPanel;
  panel->LTPoint = {3, 3};
  panel->RTPoint = {57, 3};
  panel->LBPoint = {3, 17};
  panel->RBPoint = {57, 17};
  panel->ClRect = {3, 3, 57, 17};
  panel->StretchEffect = true;
  panel->LeftStretch = panel->TopStretch = panel->RightStretch = panel->BottomStretch = true;
  panel->FontName = "Tahoma";
  panel->FontHeight = 12;
  panel->FontColor = Rgb(0x33, 0x3D, 0x4A);
  sd->CtrlList.push_back(std::move(panel));

  auto std = std::make_unique<TbsDataSkinStdLabelControl>("stdlabel");
  std->FontName = "Tahoma";
  std->FontHeight = 12;
  std->FontColor = Rgb(0x28, 0x4C, 0x7E);
  sd->CtrlList.push_back(std::move(std));

  auto bevel = std::make_unique<TbsDataSkinBevel>("bevel");
  bevel->LightColor = Rgb(0xFF, 0xFF, 0xFF);
  bevel->DarkColor = Rgb(0xA9, 0xB8, 0xCC);
  sd->CtrlList.push_back(std::move(bevel));

  sd->SkinColors()->FcBtnFace = kBackground;
  sd->SkinColors()->FcBtnHighLight = Rgb(0xFF, 0xFF, 0xFF);
  sd->SkinColors()->FcBtnShadow = Rgb(0x8E, 0xA4, 0xC2);
  sd->Empty = false;
  return sd;
}

}  // namespace testskin
