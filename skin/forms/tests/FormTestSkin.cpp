#include "skin/forms/tests/FormTestSkin.h"

#include <algorithm>
#include <cmath>

#include "assets/Assets.h"
#include "skin/core/bsGlyphs.h"
#include "skin/core/bsSkinObjects.h"
#include "skin/core/bsSkinButtonElements.h"
#include "skin/core/bsSkinViewElements.h"
#include "platform/gfx/ImageList.h"

using namespace pl;
using namespace skin;

namespace formtest {
namespace {

using G = TestSkinGeometry;

struct Rgb {
  int r, g, b;
};
TColor C(Rgb c) { return static_cast<TColor>(c.r | (c.g << 8) | (c.b << 16)); }
Rgb Mix(Rgb a, Rgb b, double t) {
  return {static_cast<int>(std::lround(a.r + (b.r - a.r) * t)), static_cast<int>(std::lround(a.g + (b.g - a.g) * t)),
          static_cast<int>(std::lround(a.b + (b.b - a.b) * t))};
}

struct Palette {
  Rgb glossTop, glossBottom, baseTop, baseBottom, outline, inner, content;
};
const Palette kActive{{0x74, 0x9C, 0xD2}, {0x5C, 0x89, 0xC6}, {0x3D, 0x6F, 0xB0}, {0x35, 0x64, 0xA3},
                      {0x28, 0x4C, 0x7E}, {0x8F, 0xB3, 0xE2}, {0xF7, 0xF9, 0xFC}};
const Palette kInactive{{0xB4, 0xC0, 0xCF}, {0xA6, 0xB3, 0xC4}, {0x93, 0xA2, 0xB6}, {0x8B, 0x9A, 0xAE},
                        {0x6E, 0x7B, 0x8C}, {0xC8, 0xD2, 0xDE}, {0xF7, 0xF9, 0xFC}};

// The caption colour at row y (gloss over the upper 45 %, then the base).
Rgb CaptionRow(const Palette& p, int y) {
  const int split = G::Caption * 45 / 100;
  if (y < split) return Mix(p.glossTop, p.glossBottom, static_cast<double>(y) / split);
  return Mix(p.baseTop, p.baseBottom, static_cast<double>(y - split) / (G::Caption - split));
}

void PaintFrame(TBitmap& B, const Palette& p) {
  B.SetSize(G::W, G::H);
  TCanvas* c = B.Canvas();
  for (int y = 0; y < G::H; ++y) {
    const Rgb row = y < G::Caption ? CaptionRow(p, y) : p.baseBottom;
    c->Brush()->SetColor(C(row));
    c->FillRect({0, y, G::W, y + 1});
  }
  // Side and bottom borders: the base with a light inner line.
  c->Brush()->SetColor(C(p.content));
  c->FillRect({G::Border, G::Caption, G::W - G::Border, G::H - G::Border});
  c->Brush()->SetColor(C(Mix(p.baseBottom, p.content, 0.55)));
  c->FrameRect({G::Border - 1, G::Caption - 1, G::W - G::Border + 1, G::H - G::Border + 1});
  c->Brush()->SetColor(C(p.inner));
  c->FillRect({1, 1, G::W - 1, 2});
  c->FillRect({1, 1, 2, G::H - 1});
  c->Brush()->SetColor(C(p.outline));
  c->FrameRect({0, 0, G::W, G::H});
  // Rounded top corners: the outline follows the mask's curve.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      const double d = std::hypot(5.5 - x, 5.5 - y);
      if (d > 5.5 && d < 6.8) {
        c->SetPixels(x, y, C(p.outline));
        c->SetPixels(G::W - 1 - x, y, C(p.outline));
      }
    }
}

void PaintMask(TBitmap& M, int w, int h) {
  M.SetSize(w, h);
  TCanvas* c = M.Canvas();
  c->Brush()->SetColor(clBlack);
  c->FillRect({0, 0, w, h});
  for (int y = 0; y < 6 && y < h; ++y)
    for (int x = 0; x < 6 && x < w; ++x)
      if (std::hypot(5.5 - x, 5.5 - y) > 6.2) {
        c->SetPixels(x, y, clWhite);
        c->SetPixels(w - 1 - x, y, clWhite);
      }
}

// Row r of the button strip: 0 close, 1 maximize, 2 minimize, 3 restore; column 0 normal, 1 hot,
// 2 pressed; rows 4 to 7 the same glyphs on the inactive caption. The face is the caption's own
// gradient, so the normal look blends into the caption.
void PaintButtons(TBitmap& B) {
  B.SetSize(3 * G::ButtonW, 8 * G::ButtonH);
  TCanvas* c = B.Canvas();
  const int top = 4;  // the buttons' row in the caption
  for (int look = 0; look < 8; ++look)
    for (int col = 0; col < 3; ++col) {
      const int row = look % 4;
      const Palette& pal = look < 4 ? kActive : kInactive;
      const TRect r = Bounds(col * G::ButtonW, look * G::ButtonH, G::ButtonW, G::ButtonH);
      for (int y = 0; y < G::ButtonH; ++y) {
        Rgb face = CaptionRow(pal, top + y);
        if (col == 1) face = row == 0 ? Mix(face, Rgb{0xE0, 0x4B, 0x4B}, 0.85) : Mix(face, Rgb{0xFF, 0xFF, 0xFF}, 0.22);
        if (col == 2) face = row == 0 ? Rgb{0xB8, 0x32, 0x32} : Mix(face, Rgb{0x1C, 0x38, 0x60}, 0.35);
        c->Brush()->SetColor(C(face));
        c->FillRect({r.Left, r.Top + y, r.Right, r.Top + y + 1});
      }
      if (col > 0) {
        c->Brush()->SetColor(C(col == 2 ? Rgb{0x20, 0x3C, 0x66} : Rgb{0xA8, 0xC6, 0xEC}));
        if (row == 0) c->Brush()->SetColor(C(col == 2 ? Rgb{0x8A, 0x20, 0x20} : Rgb{0xF2, 0x8C, 0x8C}));
        c->FrameRect(r);
      }
      const int off = col == 2 ? 1 : 0;
      const int gx = r.Left + G::ButtonW / 2 - 5 + off, gy = r.Top + G::ButtonH / 2 - 4 + off;
      c->Pen()->SetWidth(2);
      c->Pen()->SetColor(look < 4 ? clWhite : C({0xF2, 0xF4, 0xF7}));
      switch (row) {
        case 0:
          c->MoveTo(gx + 1, gy);
          c->LineTo(gx + 9, gy + 8);
          c->MoveTo(gx + 9, gy);
          c->LineTo(gx + 1, gy + 8);
          break;
        case 1:
          c->Brush()->SetStyle(bsClear);
          c->Pen()->SetWidth(1);
          c->Rectangle(gx + 1, gy, gx + 10, gy + 8);
          c->MoveTo(gx + 1, gy + 1);
          c->LineTo(gx + 10, gy + 1);
          break;
        case 2:
          c->MoveTo(gx + 1, gy + 7);
          c->LineTo(gx + 9, gy + 7);
          break;
        case 3:
          c->Brush()->SetStyle(bsClear);
          c->Pen()->SetWidth(1);
          c->Rectangle(gx + 3, gy, gx + 10, gy + 6);
          c->Rectangle(gx + 1, gy + 2, gx + 8, gy + 8);
          break;
      }
      c->Pen()->SetWidth(1);
      c->Brush()->SetStyle(bsSolid);
    }
}

TRect Look(int row, int col) { return Bounds(col * G::ButtonW, row * G::ButtonH, G::ButtonW, G::ButtonH); }

}  // namespace

void BuildTestSkin(TbsSkinData& Sd, int AMaskW, int AMaskH) {
  Sd.FPicture = std::make_unique<TBitmap>();
  PaintFrame(*Sd.FPicture, kActive);
  Sd.FInActivePicture = std::make_unique<TBitmap>();
  PaintFrame(*Sd.FInActivePicture, kInactive);
  Sd.FMask = std::make_unique<TBitmap>();
  PaintMask(*Sd.FMask, AMaskW, AMaskH);
  auto buttons = std::make_unique<TBitmap>();
  PaintButtons(*buttons);
  Sd.FActivePictures.push_back(std::move(buttons));
  Sd.FActivePicturesNames->Add("buttons.bmp");

  Sd.LTPoint = {10, 30};
  Sd.RTPoint = {100, 30};
  Sd.LBPoint = {10, G::H - 10};
  Sd.RBPoint = {G::W - 10, G::H - 10};
  Sd.ClRect = {G::Border, G::Caption, G::W - G::Border, G::H - G::Border};
  Sd.MaskRectArea = Sd.ClRect;
  Sd.HitTestLTPoint = {8, 8};
  Sd.HitTestRTPoint = {G::W - 8, 8};
  Sd.HitTestLBPoint = {8, G::H - 8};
  Sd.HitTestRBPoint = {G::W - 8, G::H - 8};
  Sd.BorderW = G::Border;
  Sd.CaptionRect = {G::Border, 0, G::W - G::Border, G::Caption};
  Sd.ButtonsRect = {110, 4, G::W - 6, 4 + G::ButtonH};
  Sd.ButtonsOffset = 1;

  auto caption = std::make_unique<TbsDataSkinCaption>("caption");
  // The caption ends where the buttons begin (its right end lies in the right-hand corner, so it
  // grows with the form).
  caption->SkinRect = {G::Border, 0, 126, G::Caption};
  caption->TextRct = {6, 0, 118, G::Caption};
  caption->FontName = "Tahoma";
  caption->FontHeight = -12;
  caption->FontStyle = TFontStyles{fsBold};
  caption->FontColor = static_cast<TColor>(0x00F4EEE8);
  caption->ActiveFontColor = clWhite;
  caption->Shadow = true;
  caption->ActiveShadowColor = static_cast<TColor>(0x007A4A24);
  caption->ShadowColor = static_cast<TColor>(0x00907C6C);
  caption->Alignment = taLeftJustify;
  Sd.ObjectList.push_back(std::move(caption));

  const struct {
    const char* name;
    TbsStdCommand command;
    int row;
    const char* hint;
  } kButtons[] = {{"closebutton", cmClose, 0, "Close"},
                 {"maxbutton", cmMaximize, 1, "Maximize"},
                 {"minbutton", cmMinimize, 2, "Minimize"}};
  for (const auto& b : kButtons) {
    auto d = std::make_unique<TbsDataSkinStdButton>(b.name);
    d->Command = b.command;
    d->Hint = b.hint;
    d->SkinRectInAPicture = true;
    d->ActivePictureIndex = 0;
    d->SkinRect = Look(b.row, 0);
    d->ActiveSkinRect = Look(b.row, 1);
    d->DownRect = Look(b.row, 2);
    d->InActiveSkinRect = Look(b.row + 4, 0);
    if (b.command == cmMaximize) {
      d->RestoreRect = Look(3, 0);
      d->RestoreActiveRect = Look(3, 1);
      d->RestoreDownRect = Look(3, 2);
      d->RestoreInActiveRect = Look(7, 0);
    }
    Sd.ObjectList.push_back(std::move(d));
  }
  Sd.Empty = false;
}

}  // namespace formtest

namespace formtest {

namespace {

// Black picture and a grey mask whose level is the shadow's alpha: a Gaussian fall-off with the
// distance from the form's rectangle (ClRect), the same along each side so the sides repeat.
void PaintShadow(TBitmap& Picture, TBitmap& Mask, int APeak) {
  using L = LayerGeometry;
  Picture.SetSize(L::Size, L::Size);
  Picture.Canvas()->Brush()->SetColor(clBlack);
  Picture.Canvas()->FillRect({0, 0, L::Size, L::Size});
  Mask.SetSize(L::Size, L::Size);
  constexpr double kSigma = 6.5;
  for (int y = 0; y < L::Size; ++y)
    for (int x = 0; x < L::Size; ++x) {
      const double dx = std::max({L::Margin - x - 0.5, x + 0.5 - (L::Size - L::Margin), 0.0});
      const double dy = std::max({L::Margin - y - 0.5, y + 0.5 - (L::Size - L::Margin), 0.0});
      const double d2 = dx * dx + dy * dy;
      const int a = static_cast<int>(std::lround(APeak * std::exp(-d2 / (2 * kSigma * kSigma))));
      Mask.Canvas()->SetPixels(x, y, static_cast<TColor>(a | (a << 8) | (a << 16)));
    }
}

}  // namespace

void AddLayerFrame(TbsSkinData& Sd, bool AHitTest) {
  using L = LayerGeometry;
  auto add = [&](std::unique_ptr<TBitmap> B, const char* Name) {
    Sd.FActivePictures.push_back(std::move(B));
    Sd.FActivePicturesNames->Add(Name);
    return static_cast<int>(Sd.FActivePictures.size()) - 1;
  };
  auto pic = std::make_unique<TBitmap>(), mask = std::make_unique<TBitmap>();
  PaintShadow(*pic, *mask, 120);
  auto ipic = std::make_unique<TBitmap>(), imask = std::make_unique<TBitmap>();
  PaintShadow(*ipic, *imask, 70);
  TbsDataSkinLayerFrame& f = *Sd.LayerFrame;
  f.PictureIndex = add(std::move(pic), "layer.bmp");
  f.MaskPictureIndex = add(std::move(mask), "layermask.bmp");
  f.InActivePictureIndex = add(std::move(ipic), "layerinactive.bmp");
  f.InActiveMaskPictureIndex = add(std::move(imask), "layerinactivemask.bmp");
  const int m = L::Margin, e = L::Size - L::Margin;
  f.LTPoint = {m, m};
  f.RTPoint = {e, m};
  f.LBPoint = {m, e};
  f.RBPoint = {e, e};
  f.ClRect = {m, m, e, e};
  f.BorderRect = {m - L::Live, m - L::Live, e + L::Live, e + L::Live};
  f.HitTestEnable = AHitTest;
  f.HitTestSize = L::Live;
  f.HitTestLTPoint = {m - L::Live + L::Corner, m - L::Live + L::Corner};
  f.HitTestRTPoint = {e + L::Live - L::Corner, m - L::Live + L::Corner};
  f.HitTestLBPoint = {m - L::Live + L::Corner, e + L::Live - L::Corner};
  f.HitTestRBPoint = {e + L::Live - L::Corner, e + L::Live - L::Corner};
  f.AlphaBlendValue = 255;
  f.InActiveAlphaBlendValue = 200;
  f.InitAlphaImages(Sd);
}

}  // namespace formtest

namespace formtest {

void AddQuickButtonLook(TbsSkinData& Sd) {
  constexpr int S = 20, Top = 3;  // the quick buttons' row in the caption
  auto pic = std::make_unique<TBitmap>();
  pic->SetSize(2 * S, S);
  TCanvas* c = pic->Canvas();
  for (int look = 0; look < 2; ++look) {
    for (int y = 0; y < S; ++y) {
      const Rgb row = CaptionRow(kActive, Top + y);
      c->Brush()->SetColor(C(look == 0 ? Mix(row, Rgb{0xFF, 0xFF, 0xFF}, 0.22) : Mix(row, Rgb{0x1C, 0x38, 0x60}, 0.35)));
      c->FillRect({look * S, y, look * S + S, y + 1});
    }
    c->Brush()->SetColor(C(look == 0 ? Rgb{0xA8, 0xC6, 0xEC} : Rgb{0x20, 0x3C, 0x66}));
    c->FrameRect({look * S, 0, look * S + S, S});
    // Rounded corners: the caption shows through the corner pixels.
    for (const TPoint p : {TPoint{0, 0}, TPoint{S - 1, 0}, TPoint{0, S - 1}, TPoint{S - 1, S - 1}})
      c->SetPixels(look * S + p.X, p.Y, C(CaptionRow(kActive, Top + p.Y)));
  }
  Sd.FActivePictures.push_back(std::move(pic));
  Sd.FActivePicturesNames->Add("quickbutton.bmp");
  auto e = std::make_unique<TbsDataSkinButtonControl>("resizetoolbutton");
  e->PictureIndex = static_cast<int>(Sd.FActivePictures.size()) - 1;
  e->SkinRect = {0, 0, S, S};
  e->ActiveSkinRect = {0, 0, S, S};
  e->DownSkinRect = {S, 0, 2 * S, S};
  e->LTPoint = {3, 3};
  e->RTPoint = {S - 3, 3};
  e->LBPoint = {3, S - 3};
  e->RBPoint = {S - 3, S - 3};
  e->ClRect = {3, 3, S - 3, S - 3};
  Sd.CtrlList.push_back(std::move(e));
}

TCustomImageList* MakeQuickImages(TComponent* AOwner) {
  auto* il = TComponent::Create<TCustomImageList>(AOwner, 16, 16);
  TBitmap b;
  b.SetSize(48, 16);
  TCanvas* c = b.Canvas();
  c->Brush()->SetColor(clFuchsia);
  c->FillRect({0, 0, 48, 16});
  const TColor ink = static_cast<TColor>(0x00FFFFFF), shade = static_cast<TColor>(0x00E8D6C4);
  // Folder.
  c->Brush()->SetColor(shade);
  c->FillRect({1, 3, 7, 5});
  c->Brush()->SetColor(ink);
  c->FillRect({1, 5, 15, 13});
  // Play mark.
  c->Pen()->SetColor(ink);
  c->Brush()->SetColor(ink);
  c->Polygon({{21, 2}, {21, 13}, {29, 7}});
  // Gear: a ring with eight teeth.
  for (int k = 0; k < 8; ++k) {
    const double a = k * 3.14159265 / 4;
    const int x = 40 + static_cast<int>(std::lround(5.5 * std::cos(a))), y = 8 + static_cast<int>(std::lround(5.5 * std::sin(a)));
    c->FillRect({x - 1, y - 1, x + 1, y + 1});
  }
  c->Ellipse(35, 3, 45, 13);
  c->Brush()->SetColor(clFuchsia);
  c->Pen()->SetColor(clFuchsia);
  c->Ellipse(38, 6, 42, 10);
  il->AddMasked(&b, clFuchsia);
  return il;
}

}  // namespace formtest

namespace formtest {

namespace {

void PaintFullBorder(TBitmap& P, TBitmap& M, const Palette& Pal) {
  using F = FullBorderGeometry;
  P.SetSize(F::W, F::H);
  M.SetSize(F::W, F::H);
  TCanvas* c = P.Canvas();
  const TRect frame{F::Shadow, F::CaptionTop, F::W - F::Shadow, F::H - F::Shadow};
  for (int y = 0; y < F::H; ++y) {
    const int cy = y - F::CaptionTop;
    const Rgb row = cy >= 0 && cy < F::Caption ? CaptionRow(Pal, cy) : Pal.baseBottom;
    c->Brush()->SetColor(C(row));
    c->FillRect({0, y, F::W, y + 1});
  }
  c->Brush()->SetColor(C(Pal.inner));
  c->FillRect({frame.Left + 1, frame.Top + 1, frame.Right - 1, frame.Top + 2});
  c->Brush()->SetColor(C(Pal.outline));
  c->FrameRect(frame);
  c->Brush()->SetColor(C(Pal.content));
  c->FillRect({F::ClLeft, F::ClTop, F::W - F::ClLeft, F::H - F::ClLeft});
  for (int y = 0; y < F::H; ++y)
    for (int x = 0; x < F::W; ++x) {
      int a = 255;
      const double dx = std::max({frame.Left - x - 0.5, x + 0.5 - frame.Right, 0.0});
      const double dy = std::max({frame.Top - y - 0.5, y + 0.5 - frame.Bottom, 0.0});
      if (dx > 0 || dy > 0) {
        a = static_cast<int>(std::lround(90 * std::exp(-(dx * dx + dy * dy) / 18.0)));
        c->SetPixels(x, y, clBlack);
      } else {
        // Rounded top corners, 6 px.
        const int rx = x < frame.Left + 6 ? frame.Left + 6 : (x >= frame.Right - 6 ? frame.Right - 7 : x);
        const int ry = y < frame.Top + 6 ? frame.Top + 6 : y;
        if (std::hypot(x + 0.5 - (rx + 0.5), y + 0.5 - (ry + 0.5)) > 6.0 && y < frame.Top + 6) {
          a = 0;
          c->SetPixels(x, y, clBlack);
        }
      }
      M.Canvas()->SetPixels(x, y, static_cast<TColor>(a | (a << 8) | (a << 16)));
    }
}

}  // namespace

void AddFullBorderLayerFrame(TbsSkinData& Sd) {
  using F = FullBorderGeometry;
  auto add = [&](std::unique_ptr<TBitmap> B, const char* Name) {
    Sd.FActivePictures.push_back(std::move(B));
    Sd.FActivePicturesNames->Add(Name);
    return static_cast<int>(Sd.FActivePictures.size()) - 1;
  };
  auto pic = std::make_unique<TBitmap>(), mask = std::make_unique<TBitmap>();
  PaintFullBorder(*pic, *mask, kActive);
  auto ipic = std::make_unique<TBitmap>(), imask = std::make_unique<TBitmap>();
  PaintFullBorder(*ipic, *imask, kInactive);
  TbsDataSkinLayerFrame& f = *Sd.LayerFrame;
  f.PictureIndex = add(std::move(pic), "fullframe.bmp");
  f.MaskPictureIndex = add(std::move(mask), "fullframemask.bmp");
  f.InActivePictureIndex = add(std::move(ipic), "fullframeinactive.bmp");
  f.InActiveMaskPictureIndex = add(std::move(imask), "fullframeinactivemask.bmp");
  f.FullBorder = true;
  f.LTPoint = {F::ClLeft + 4, F::ClTop};
  f.RTPoint = {F::W - F::ClLeft - 4, F::ClTop};
  f.LBPoint = {F::ClLeft + 4, F::H - F::ClLeft};
  f.RBPoint = {F::W - F::ClLeft - 4, F::H - F::ClLeft};
  f.ClRect = {F::ClLeft, F::ClTop, F::W - F::ClLeft, F::H - F::ClLeft};
  f.BorderRect = {F::Shadow, F::CaptionTop, F::W - F::Shadow, F::H - F::Shadow};
  f.HitTestEnable = true;
  f.HitTestSize = 4;
  f.HitTestLTPoint = {F::Shadow + 8, F::CaptionTop + 8};
  f.HitTestRTPoint = {F::W - F::Shadow - 8, F::CaptionTop + 8};
  f.HitTestLBPoint = {F::Shadow + 8, F::H - F::Shadow - 8};
  f.HitTestRBPoint = {F::W - F::Shadow - 8, F::H - F::Shadow - 8};
  f.CaptionRect = {F::Shadow + 6, F::CaptionTop, F::W - F::Shadow - 4, F::CaptionTop + F::Caption};
  f.ButtonsTopOffset = F::CaptionTop + 4;  // the rows the buttons' faces were painted for
  f.RollUpFormHeight = 0;
  f.InitAlphaImages(Sd);
  for (auto& o : Sd.ObjectList) o->InitAlphaImages(Sd);
}

}  // namespace formtest

namespace formtest {

void AddMDILook(TbsSkinData& Sd) {
  using M = MDIGeometry;
  auto bg = std::make_unique<TBitmap>();
  bg->SetSize(32, 32);
  bg->Canvas()->Brush()->SetColor(static_cast<TColor>(M::MDIBGColor));
  bg->Canvas()->FillRect({0, 0, 32, 32});
  Sd.MDIBGPictureIndex = static_cast<int>(Sd.FActivePictures.size());
  Sd.MDIBGStretchEffect = true;
  Sd.FActivePictures.push_back(std::move(bg));
  Sd.FActivePicturesNames->Add("mdibg.bmp");

  // Row 0: normal, hot and active tabs; row 1: the page (40×40) and the close buttons.
  auto pic = std::make_unique<TBitmap>();
  pic->SetSize(3 * M::TabW, M::TabH + 40);
  TCanvas* c = pic->Canvas();
  const TColor fills[] = {static_cast<TColor>(0x00D8C8B8), static_cast<TColor>(0x00F0E0D0), clWhite};
  for (int i = 0; i < 3; ++i) {
    c->Brush()->SetColor(fills[i]);
    c->FillRect(Bounds(i * M::TabW, 0, M::TabW, M::TabH));
    c->Brush()->SetColor(static_cast<TColor>(0x00804020));
    c->FrameRect(Bounds(i * M::TabW, 0, M::TabW, M::TabH));
  }
  c->Brush()->SetColor(clWhite);
  c->FillRect(Bounds(0, M::TabH, 40, 40));
  for (int i = 0; i < 3; ++i) {
    c->Brush()->SetColor(i == 0 ? clSilver : i == 1 ? clRed : clMaroon);
    c->FillRect(Bounds(40 + i * M::Close, M::TabH, M::Close, M::Close));
  }
  auto t = std::make_unique<TbsDataSkinTabControl>("tab");
  t->PictureIndex = static_cast<int>(Sd.FActivePictures.size());
  t->TabRect = Bounds(0, 0, M::TabW, M::TabH);
  t->MouseInTabRect = Bounds(M::TabW, 0, M::TabW, M::TabH);
  t->ActiveTabRect = Bounds(2 * M::TabW, 0, M::TabW, M::TabH);
  t->TabLeftOffset = t->TabRightOffset = 4;
  t->SkinRect = Bounds(0, M::TabH, 40, 40);
  t->ClRect = {M::Strip, M::Strip, 38, 38};
  t->LTPoint = {3, 3};
  t->RTPoint = {37, 3};
  t->LBPoint = {3, 37};
  t->RBPoint = {37, 37};
  t->CloseButtonRect = Bounds(40, M::TabH, M::Close, M::Close);
  t->CloseButtonActiveRect = Bounds(40 + M::Close, M::TabH, M::Close, M::Close);
  t->CloseButtonDownRect = Bounds(40 + 2 * M::Close, M::TabH, M::Close, M::Close);
  t->FontColor = clBlack;
  t->FocusFontColor = clNavy;
  Sd.FActivePictures.push_back(std::move(pic));
  Sd.FActivePicturesNames->Add("tabs.bmp");
  Sd.CtrlList.push_back(std::move(t));
}

}  // namespace formtest

namespace formtest {

ProgramSkin::ProgramSkin(int AIndex) {
  assets::LoadUserSkinList(List);
  Sd.SetSkinIndex(AIndex);
  Sd.SetSkinList(&List);
}

}  // namespace formtest
