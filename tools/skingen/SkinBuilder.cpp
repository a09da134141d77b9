#include "tools/skingen/SkinBuilder.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/Lists.h"
#include "skin/core/bsSkinElements.h"
#include "skin/core/bsSkinObjects.h"
#include "skin/core/bsSkinSections.h"
#include "tools/skingen/SkinPaint.h"

namespace skingen {

using pl::TPoint;
using pl::TRect;
using namespace skin;

namespace {

const TRgb kWhite = Hex(0xFFFFFF);
const TRgb kBlack = Hex(0x000000);
// Colour key of glyphs drawn with a transparent colour.
const TRgb kKey = Hex(0xFF00FF);
constexpr int kAtlasWidth = 256;
constexpr const char* kFontName = "Tahoma";
constexpr int kFontHeight = 12;  // 9 pt

// clang-format off
const TRequiredElement kRequired[] = {
  // name              kind            object user   fixed
  {"caption",          "caption",      true,  true,  true},
  {"closebutton",      "stdbutton",    true,  true,  true},
  {"minbutton",        "stdbutton",    true,  true,  false},
  {"maxbutton",        "stdbutton",    true,  true,  false},
  {"rollupbutton",     "stdbutton",    true,  true,  false},
  {"sysmenubutton",    "stdbutton",    true,  true,  false},
  {"menuitem",         "menuitem",     true,  true,  true},
  {"button",           "button",       false, true,  true},
  {"resizebutton",     "button",       false, true,  true},
  {"resizetoolbutton", "button",       false, true,  true},
  {"toolbutton",       "button",       false, true,  true},
  {"toolmenubutton",   "menubutton",   false, true,  false},
  {"panel",            "panel",        false, true,  true},
  {"groupbox",         "panel",        false, true,  false},
  {"toolpanel",        "panel",        false, true,  false},
  {"resizetoolpanel",  "panel",        false, true,  true},
  {"statusbar",        "panel",        false, true,  false},
  {"statuspanel",      "label",        false, true,  false},
  {"label",            "label",        false, true,  false},
  {"stdlabel",         "stdlabel",     false, true,  false},
  {"bevel",            "bevel",        false, true,  false},
  {"edit",             "edit",         false, true,  false},
  {"combobox",         "combobox",     false, true,  false},
  {"listbox",          "listbox",      false, true,  true},
  {"vscrollbar",       "scrollbar",    false, true,  true},
  {"hscrollbar",       "scrollbar",    false, true,  true},
  {"bothhscrollbar",   "scrollbar",    false, true,  false},
  {"slider",           "slider",       false, true,  false},
  {"checkbox",         "checkradio",   false, true,  false},
  {"radiobox",         "checkradio",   false, true,  false},
  {"listview",         "listview",     false, true,  true},
  {"treeview",         "treeview",     false, true,  false},
  {"tab",              "tab",          false, true,  false},
  {"hupdown",          "updown",       false, true,  false},
  {"vupdown",          "updown",       false, true,  false},
};
// clang-format on

enum TState { stNormal, stHot, stDown, stFocused, stDisabled };
constexpr TState kStates[] = {stNormal, stHot, stDown, stFocused, stDisabled};

// The palette's colours and the shades derived from them.
struct TTheme {
  const TSkinPalette& P;
  TRgb Base, Light, Dark, Accent, CaptionText, Content, ContentText, Face, FaceText, Border, Select, SelectText;
  TRgb BtnTop, BtnBottom, BtnBorder, HotTop, HotBottom, HotBorder, DownTop, DownBottom, DownBorder, DisFill,
      DisBorder, DisText, Ring, Outline, FrameLine, FrameBorder, Track, TrackEdge, Glyph, ItemHot;

  explicit TTheme(const TSkinPalette& AP) : P(AP) {
    Base = Hex(P.Base), Light = Hex(P.Light), Dark = Hex(P.Dark), Accent = Hex(P.Accent);
    CaptionText = Hex(P.CaptionText), Content = Hex(P.Content), ContentText = Hex(P.ContentText);
    Face = Hex(P.Face), FaceText = Hex(P.FaceText), Border = Hex(P.Border), Select = Hex(P.Select);
    SelectText = Hex(P.SelectText);
    if (!P.DarkLook) {
      BtnTop = Mix(Face, kWhite, 0.85), BtnBottom = Mix(Face, Dark, 0.07), BtnBorder = Mix(Border, Dark, 0.12);
      HotTop = Mix(Light, kWhite, 0.62), HotBottom = Mix(Light, kWhite, 0.04), HotBorder = Mix(Accent, Dark, 0.15);
      DownTop = Mix(Light, Dark, 0.2), DownBottom = Mix(Light, kWhite, 0.3), DownBorder = Mix(Accent, Dark, 0.45);
      DisFill = Mix(Face, kWhite, 0.45), DisBorder = Mix(Border, Face, 0.45);
      Track = Mix(Face, Dark, 0.05), TrackEdge = Mix(Face, Dark, 0.13);
      Glyph = Mix(FaceText, Face, 0.3), ItemHot = Mix(Light, Content, 0.45);
    } else {
      BtnTop = Mix(Light, kWhite, 0.07), BtnBottom = Mix(Base, Light, 0.45), BtnBorder = Dark;
      HotTop = Mix(Light, kWhite, 0.18), HotBottom = Mix(Light, Base, 0.15), HotBorder = Accent;
      DownTop = Mix(Base, Dark, 0.65), DownBottom = Mix(Base, Light, 0.25), DownBorder = Mix(Accent, Dark, 0.3);
      DisFill = Mix(Face, Light, 0.2), DisBorder = Mix(Dark, Face, 0.35);
      Track = Mix(Face, Dark, 0.45), TrackEdge = Dark;
      Glyph = Mix(FaceText, Face, 0.3), ItemHot = Mix(Light, Content, 0.35);
    }
    DisText = Mix(FaceText, Face, 0.55);
    Ring = Mix(Accent, kWhite, 0.5);
    Outline = Darken(Base, 0.45);
    FrameLine = Mix(Base, kWhite, 0.32);
    FrameBorder = Mix(Base, Dark, 0.25);
    if (P.Glass) {
      FrameBorder = Mix(Base, Light, 0.45);
      FrameLine = Mix(Light, kWhite, 0.5);
      Outline = Mix(Base, Dark, 0.55);
    }
  }

  // The caption's gloss: a lighter upper part, a gentle step, the base colour below.
  TShade Caption() const {
    // Glass: a clear upper sheen, a dip below the step and a soft reflection towards the bottom.
    if (P.Glass)
      return {{0, Lighten(Base, 0.12)}, {0.44, Lighten(Base, 0.05)}, {0.5, Darken(Base, 0.04)}, {1, Lighten(Base, 0.1)}};
    return {{0, Lighten(Base, 0.12)}, {0.44, Lighten(Base, 0.06)}, {0.5, Lighten(Base, 0.015)}, {1, Darken(Base, 0.06)}};
  }
  static TShade Gloss(TRgb Top, TRgb Bottom) {
    return {{0, Top}, {0.45, Mix(Top, Bottom, 0.3)}, {0.55, Mix(Top, Bottom, 0.62)}, {1, Bottom}};
  }
  TShade Bar() const {  // tool bars and status bars
    if (P.DarkLook) return {{0, Mix(Face, Light, 0.3)}, {1, Mix(Face, Dark, 0.15)}};
    return {{0, Mix(Face, kWhite, 0.7)}, {1, Mix(Face, Dark, 0.04)}};
  }
};

TBox Inset(TBox B, double D) { return {B.L + D, B.T + D, B.R - D, B.B - D}; }

// A face of a push button, combo button or thumb in one state.
struct TLook {
  TShade Fill;
  TRgb Border;
  double InnerAlpha = 0;  // white highlight just inside the border
  double RingAlpha = 0;   // accent ring just inside the border
};

TLook ButtonLook(const TTheme& T, TState S) {
  switch (S) {
    case stHot: return {TTheme::Gloss(T.HotTop, T.HotBottom), T.HotBorder, T.P.DarkLook ? 0.12 : 0.7, 0};
    case stDown: return {{{0, T.DownTop}, {1, T.DownBottom}}, T.DownBorder, 0, 0};
    case stFocused: return {TTheme::Gloss(T.BtnTop, T.BtnBottom), T.Accent, 0, 0.85};
    case stDisabled: return {Flat(T.DisFill), T.DisBorder, 0, 0};
    default: return {TTheme::Gloss(T.BtnTop, T.BtnBottom), T.BtnBorder, T.P.DarkLook ? 0.08 : 0.65, 0};
  }
}

void PaintFace(const TTheme& T, TImage& I, TBox B, double Radius, const TLook& L) {
  FillRound(I, B, Radius, L.Fill);
  if (L.InnerAlpha > 0) StrokeRound(I, Inset(B, 1), Radius - 1, kWhite, 1, L.InnerAlpha);
  if (L.RingAlpha > 0) StrokeRound(I, Inset(B, 1), Radius - 1, T.Ring, 1, L.RingAlpha);
  StrokeRound(I, B, Radius, L.Border, 1);
}

// A chevron of 7 px across, pointing Dir (0 left, 1 up, 2 right, 3 down), centred at (CX, CY).
void Chevron(TImage& I, double CX, double CY, int Dir, TRgb C, double Size = 3.5, double Width = 1.6) {
  const double a = Size, b = Size / 2 + 0.25;
  switch (Dir) {
    case 0: Polyline(I, {CX + b, CY - a, CX - b, CY, CX + b, CY + a}, Width, C); break;
    case 1: Polyline(I, {CX - a, CY + b, CX, CY - b, CX + a, CY + b}, Width, C); break;
    case 2: Polyline(I, {CX - b, CY - a, CX + b, CY, CX - b, CY + a}, Width, C); break;
    default: Polyline(I, {CX - a, CY - b, CX, CY + b, CX + a, CY - b}, Width, C); break;
  }
}

std::unique_ptr<pl::TBitmap> ToBitmap(const TImage& I) {
  auto b = std::make_unique<pl::TBitmap>();
  b->SetPixelFormat(pl::pf24bit);
  b->SetSize(I.W, I.H);
  for (int y = 0; y < I.H; ++y) {
    auto* row = static_cast<unsigned char*>(b->ScanLine(y));
    for (int x = 0; x < I.W; ++x) {
      const std::uint32_t rgb = ToRgb(I.At(x, y));
      row[3 * x] = rgb & 0xFF;
      row[3 * x + 1] = (rgb >> 8) & 0xFF;
      row[3 * x + 2] = (rgb >> 16) & 0xFF;
    }
  }
  return b;
}

// A 1-bit region mask: black where Inside is true, white elsewhere.
template <typename F>
std::unique_ptr<pl::TBitmap> ToMask(int W, int H, F&& Inside) {
  auto b = std::make_unique<pl::TBitmap>();
  b->SetPixelFormat(pl::pf1bit);
  b->SetSize(W, H);
  b->SetColorTable({0x000000, 0xFFFFFF});
  for (int y = 0; y < H; ++y) {
    auto* row = static_cast<unsigned char*>(b->ScanLine(y));
    std::fill(row, row + (W + 7) / 8, 0);
    for (int x = 0; x < W; ++x)
      if (!Inside(x, y)) row[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
  }
  return b;
}

// Cells packed left to right in rows of the atlas, 1 px apart.
class TAtlas {
 public:
  explicit TAtlas(TRgb Background) : Image_(kAtlasWidth, 2048, Background) {}
  TRect Put(const TImage& I) {
    if (X_ + I.W > kAtlasWidth) {
      X_ = 0;
      Y_ += RowH_ + 1;
      RowH_ = 0;
    }
    const TRect r{X_, Y_, X_ + I.W, Y_ + I.H};
    Image_.Blit(I, X_, Y_);
    X_ += I.W + 1;
    RowH_ = std::max(RowH_, I.H);
    UsedH_ = std::max(UsedH_, Y_ + I.H);
    return r;
  }
  TImage Finish() const { return Image_.Copy(0, 0, kAtlasWidth, UsedH_); }

 private:
  TImage Image_;
  int X_ = 0, Y_ = 0, RowH_ = 0, UsedH_ = 0;
};

// Nine-slice data: corners L, T, R, B pixels deep; the client rectangle between them; every edge
// and the client stretched (the pictures are vertical gradients).
void SetNine(TbsDataSkinCustomControl& C, TRect Skin, int L, int T, int R, int B) {
  const int w = Skin.Width(), h = Skin.Height();
  C.SkinRect = Skin;
  C.LTPoint = {L, T};
  C.RTPoint = {w - R, T};
  C.LBPoint = {L, h - B};
  C.RBPoint = {w - R, h - B};
  C.ClRect = {L, T, w - R, h - B};
  C.LeftStretch = C.TopStretch = C.RightStretch = C.BottomStretch = true;
  C.StretchEffect = true;
  C.StretchType = bsstFull;
}

template <typename E>
void SetFont(E& Element, int Color, bool Bold = false) {
  Element.FontName = kFontName;
  Element.FontHeight = kFontHeight;
  Element.FontStyle = Bold ? pl::TFontStyles{pl::fsBold} : pl::TFontStyles{};
  Element.FontColor = Color;
}

class TBuilder {
 public:
  TBuilder(const TSkinPalette& P, TbsSkinData& D) : T(P), D(D), A(T.Face) {}
  void Build();

 private:
  template <typename C>
  C& Control(const char* Name) {
    auto c = std::make_unique<C>(Name);
    c->PictureIndex = 0;
    C& ref = *c;
    D.CtrlList.push_back(std::move(c));
    return ref;
  }
  template <typename C>
  C& Object(const char* Name) {
    auto o = std::make_unique<C>(Name);
    C& ref = *o;
    D.ObjectList.push_back(std::move(o));
    return ref;
  }
  bool Has(const char* Name) const {
    for (const TRequiredElement& e : kRequired)
      if (std::string(e.Name) == Name) return T.P.Fixed ? e.Fixed : e.User;
    return false;
  }

  void Frame();
  void Popup();
  void Hint();
  void Colors();
  void Caption();
  void CaptionButtons();
  void MenuItem();
  // Push-button kinds: Tool paints the normal look as the bar it sits on (flat until hot).
  TbsDataSkinButtonControl& Button(const char* Name, int W, int H, bool Tool, bool Menu = false);
  void Panels();
  void Labels();
  void Edit();
  void ComboBox();
  void ListBox();
  void ScrollBar(const char* Name, bool Vertical);
  void Slider();
  void CheckRadio(const char* Name, bool Radio);
  void Views();
  void Tab();
  void UpDown(const char* Name, bool Vertical);
  TImage Cell(int W, int H) const { return TImage(W, H, T.Face); }

  TTheme T;
  TbsSkinData& D;
  TAtlas A;
};

// ---- Frame and form-wide sections ----------------------------------------------------------------

void TBuilder::Frame() {
  constexpr int W = kFrameWidth, H = kFrameHeight, C = kCaptionHeight, B = kBorderWidth;
  constexpr double R = 6;
  TImage f(W, H, T.Outline);
  const TBox all{0, 0, W, H};
  // Caption rows, then the border colour; the outline and light line around.
  std::vector<TRgb> rows;
  const TShade caption = T.Caption();
  for (int y = 0; y < H - 2; ++y)
    rows.push_back(y + 1 < C ? ShadeAt(caption, static_cast<double>(y + 1) / (C - 1)) : T.FrameBorder);
  FillRound(f, Inset(all, 1), R - 1, Flat(T.FrameLine));
  FillRound(f, Inset(all, 2), R - 2, Rows(std::vector<TRgb>(rows.begin() + 1, rows.end())));
  // The light line fades out below the caption so the border reads as one colour.
  for (int y = C; y < H - R; ++y) {
    f.Set(1, y, Mix(T.FrameLine, T.FrameBorder, 0.55));
    f.Set(W - 2, y, Mix(T.FrameLine, T.FrameBorder, 0.55));
  }
  // Client area with a crisp edge.
  FillRound(f, {B - 1.0, C - 1.0, W - B + 1.0, H - B + 1.0}, 0, Flat(Mix(T.FrameBorder, T.Dark, 0.5)));
  FillRound(f, {B, C, W - B, H - B}, 0, Flat(T.Face));
  D.FPicture = ToBitmap(f);
  D.FPictureName = "frame.bmp";
  D.FMask = ToMask(W, H, [&](int x, int y) { return RoundBoxDistance(all, R, x + 0.5, y + 0.5) < 0; });
  D.FMaskName = "mask.bmp";

  D.ClRect = {B, C, W - B, H - B};
  D.LTPoint = {60, C};
  D.RTPoint = {150, C};
  D.LBPoint = {12, H - 10};
  D.RBPoint = {W - 12, H - 10};
  D.LeftStretch = D.RightStretch = D.TopStretch = D.BottomStretch = true;
  D.MaskRectArea = D.ClRect;
  D.HitTestLTPoint = D.LTPoint;
  D.HitTestRTPoint = D.RTPoint;
  D.HitTestLBPoint = D.LBPoint;
  D.HitTestRBPoint = D.RBPoint;
  D.ButtonsRect = {W / 2 + 10, 4, W - 6, 22};
  D.CaptionRect = {B, 2, W - B, C - 1};
  D.ButtonsOffset = 2;
  D.BorderW = B;
  D.FormMinWidth = 160;
  D.SkinName = T.P.IniName;
  D.SkinAuthor = "Tolvane";
  D.SkinComments = "Generated by skingen";
}

void TBuilder::Popup() {
  constexpr int W = 40, H = 40;
  TImage p(W, H, T.Content);
  StrokeRound(p, {0, 0, W, H}, 0, T.P.DarkLook ? T.Dark : Mix(T.Border, T.Dark, 0.25));
  StrokeRound(p, {1, 1, W - 1, H - 1}, 0, T.P.DarkLook ? Mix(T.Content, T.Light, 0.5) : kWhite);
  D.FActivePictures.push_back(ToBitmap(p));
  D.FActivePicturesNames->Add(pl::String(T.P.IniName) + "_popup.bmp");
  TbsDataSkinPopupWindow& w = *D.PopupWindow;
  w.WindowPictureIndex = 1;
  w.MaskPictureIndex = -1;
  w.LTPoint = {3, 3};
  w.RTPoint = {W - 3, 3};
  w.LBPoint = {3, H - 3};
  w.RBPoint = {W - 3, H - 3};
  w.ItemsRect = {3, 3, W - 3, H - 3};
  w.ScrollMarkerColor = ToColor(T.Glyph);
  w.ScrollMarkerActiveColor = ToColor(T.Accent);
  w.LeftStretch = w.RightStretch = w.TopStretch = w.BottomStretch = w.StretchEffect = true;
}

void TBuilder::Hint() {
  constexpr int W = 40, H = 30;
  const TRgb fill = T.P.DarkLook ? Mix(T.Light, T.Base, 0.3) : Mix(T.Light, kWhite, 0.72);
  TImage h(W, H, fill);
  FillRound(h, {0, 0, W, H}, 0, {{0, Lighten(fill, 0.35)}, {1, fill}});
  StrokeRound(h, {0, 0, W, H}, 0, T.P.DarkLook ? T.Dark : Mix(T.Border, T.Dark, 0.3));
  D.FActivePictures.push_back(ToBitmap(h));
  D.FActivePicturesNames->Add(pl::String(T.P.IniName) + "_hint.bmp");
  TbsDataSkinHintWindow& w = *D.HintWindow;
  w.WindowPictureIndex = 2;
  w.MaskPictureIndex = -1;
  w.LTPoint = {5, 4};
  w.RTPoint = {W - 5, 4};
  w.LBPoint = {5, H - 4};
  w.RBPoint = {W - 5, H - 4};
  w.ClRect = {5, 4, W - 5, H - 4};
  SetFont(w, ToColor(T.P.DarkLook ? T.FaceText : T.ContentText));
  w.LeftStretch = w.RightStretch = w.TopStretch = w.BottomStretch = w.StretchEffect = true;
}

void TBuilder::Colors() {
  TbsSkinColors& c = *D.FSkinColors;
  c.FcBtnFace = ToColor(T.Face);
  c.FcBtnText = ToColor(T.FaceText);
  c.FcWindow = ToColor(T.Content);
  c.FcWindowText = ToColor(T.ContentText);
  c.FcHighLight = ToColor(T.Select);
  c.FcHighLightText = ToColor(T.SelectText);
  c.FcBtnHighLight = ToColor(T.P.DarkLook ? T.Light : kWhite);
  c.FcBtnShadow = ToColor(T.Border);
}

// ---- Frame objects ------------------------------------------------------------------------------------

void TBuilder::Caption() {
  auto& c = Object<TbsDataSkinCaption>("caption");
  c.SkinRect = {8, 0, 176, kCaptionHeight};
  c.TextRct = {4, 1, 150, kCaptionHeight - 1};
  SetFont(c, ToColor(Mix(T.CaptionText, T.Base, 0.3)), true);
  c.ActiveFontColor = ToColor(T.CaptionText);
  c.Alignment = pl::taLeftJustify;
  c.Shadow = true;
  c.ShadowColor = ToColor(Mix(T.Base, T.Dark, 0.4));
  c.ActiveShadowColor = ToColor(Mix(T.Base, T.Dark, 0.8));
}

void TBuilder::CaptionButtons() {
  constexpr int W = 22, H = 18;
  const int top = D.ButtonsRect.Top;
  // Background rows: the caption under the button.
  std::vector<TRgb> rows;
  const TShade caption = T.Caption();
  for (int y = 0; y < H; ++y) rows.push_back(ShadeAt(caption, static_cast<double>(top + y) / (kCaptionHeight - 1)));
  const auto background = [&] {
    TImage i(W, H, {});
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) i.Set(x, y, rows[static_cast<size_t>(y)]);
    return i;
  };
  enum TGlyph { gClose, gMin, gMax, gRestore, gRollUp, gSysMenu };
  const auto glyph = [&](TImage& i, TGlyph g, TRgb c, double a) {
    switch (g) {
      case gClose:
        Line(i, 7.5, 5.5, 14.5, 12.5, 1.9, c, a);
        Line(i, 14.5, 5.5, 7.5, 12.5, 1.9, c, a);
        break;
      case gMin: Line(i, 7, 12, 15, 12, 2, c, a); break;
      case gMax:
        StrokeRound(i, {6.5, 4.5, 15.5, 13.5}, 1, c, 1.4, a);
        Line(i, 7, 5.5, 15, 5.5, 1.6, c, a);
        break;
      case gRestore:
        StrokeRound(i, {8.5, 3.5, 15.5, 10.5}, 1, c, 1.2, a);
        FillRound(i, {5.5, 6.5, 12.5, 13.5}, 1, Flat(rows[9]), false, a);
        StrokeRound(i, {5.5, 6.5, 12.5, 13.5}, 1, c, 1.4, a);
        break;
      case gRollUp: Chevron(i, 11, 9, 1, c, 4, 1.9); break;
      case gSysMenu:
        FillRound(i, {5, 3, 17, 15}, 3, {{0, Lighten(T.Accent, 0.25)}, {1, T.Accent}}, false, a);
        StrokeRound(i, {5, 3, 17, 15}, 3, Mix(T.Accent, kBlack, 0.35), 1, a);
        Polyline(i, {9.5, 6, 13.5, 9, 9.5, 12, 9.5, 6}, 1.2, kWhite, a);
        FillRound(i, {10, 7, 12.5, 11}, 0.5, Flat(kWhite), false, a);
        break;
    }
  };
  const auto face = [&](TGlyph g, int state /*0 normal 1 hot 2 down 3 inactive*/) {
    TImage i = background();
    const bool close = g == gClose;
    const TBox box{0, 0, W, H};
    if (g != gSysMenu && (state == 1 || state == 2)) {
      if (close) {
        const TRgb red = Hex(state == 1 ? 0xE0483E : 0xB8302A);
        FillRound(i, box, 3, {{0, Lighten(red, 0.18)}, {1, red}});
        StrokeRound(i, box, 3, Darken(red, 0.3), 1, 0.8);
        StrokeRound(i, Inset(box, 1), 2, kWhite, 1, state == 1 ? 0.25 : 0);
      } else {
        FillRound(i, box, 3, Flat(state == 1 ? kWhite : kBlack), false, state == 1 ? 0.2 : 0.22);
        StrokeRound(i, box, 3, state == 1 ? kWhite : kBlack, 1, state == 1 ? 0.35 : 0.3);
      }
    }
    glyph(i, g, T.CaptionText, state == 3 ? 0.55 : 1);
    return i;
  };
  struct TButton {
    const char* Name;
    TbsStdCommand Command;
    TGlyph Glyph;
    const char* Hint;
  };
  const TButton buttons[] = {
      {"closebutton", cmClose, gClose, "Close"},       {"maxbutton", cmMaximize, gMax, "Maximize"},
      {"minbutton", cmMinimize, gMin, "Minimize"},     {"rollupbutton", cmRollUp, gRollUp, "Roll Up"},
      {"sysmenubutton", cmSysMenu, gSysMenu, "System menu"},
  };
  for (const TButton& b : buttons) {
    if (!Has(b.Name)) continue;
    auto& o = Object<TbsDataSkinStdButton>(b.Name);
    o.Hint = b.Hint;
    o.Command = b.Command;
    o.ActivePictureIndex = 0;
    o.SkinRectInAPicture = true;
    o.SkinRect = A.Put(face(b.Glyph, 0));
    o.ActiveSkinRect = A.Put(face(b.Glyph, 1));
    o.DownRect = A.Put(face(b.Glyph, 2));
    o.InActiveSkinRect = A.Put(face(b.Glyph, 3));
    o.Morphing = true;
    o.MorphKind = mkGradient;
    if (b.Glyph == gMax) {
      o.RestoreRect = A.Put(face(gRestore, 0));
      o.RestoreActiveRect = A.Put(face(gRestore, 1));
      o.RestoreDownRect = A.Put(face(gRestore, 2));
      o.RestoreInActiveRect = A.Put(face(gRestore, 3));
    }
    // The loader gives these three "Restore" when empty; written so, load and save agree.
    if (b.Command == cmMaximize || b.Command == cmMinimize || b.Command == cmRollUp) o.RestoreHint = "Restore";
  }
}

void TBuilder::MenuItem() {
  constexpr int W = 60, H = 22;
  auto& m = Object<TbsDataSkinMenuItem>("menuitem");
  m.ActivePictureIndex = 0;
  m.SkinRectInAPicture = true;
  TImage normal(W, H, T.Content);
  TImage hot(W, H, T.Content);
  const TBox hl{2, 1, W - 2.0, H - 1.0};
  FillRound(hot, hl, 3, {{0, Lighten(T.Select, T.P.Fixed ? 0.3 : 0.1)}, {1, T.Select}});
  StrokeRound(hot, hl, 3, Mix(T.Select, T.Dark, T.P.Fixed ? 0.15 : 0.25), 1, 0.6);
  m.SkinRect = A.Put(normal);
  m.ActiveSkinRect = A.Put(hot);
  TImage divider(W, 7, T.Content);
  Line(divider, 26, 3.5, W - 2, 3.5, 1, Mix(T.Border, T.Content, 0.25));
  m.DividerRect = A.Put(divider);
  m.ItemLO = m.ItemRO = 5;
  m.DividerLO = 28;
  m.DividerRO = 4;
  m.TextRct = {26, 0, W - 8, H};
  m.ImageRct = {4, 3, 20, 19};
  SetFont(m, ToColor(T.ContentText));
  m.ActiveFontColor = ToColor(T.SelectText);
  m.UnEnabledFontColor = ToColor(Mix(T.ContentText, T.Content, 0.55));
  m.StretchEffect = m.InActiveStretchEffect = m.DividerStretchEffect = true;
  const auto glyphs = [&](const TImage& Under, TRgb C, TRect& Check, TRect& Radio, TRect& Arrow) {
    TImage check = Under.Copy(4, 3, 16, 16);
    Polyline(check, {4, 8.5, 7, 11.5, 12.5, 5}, 1.8, C);
    Check = A.Put(check);
    TImage radio = Under.Copy(4, 3, 16, 16);
    Disc(radio, 8, 8, 3.2, Flat(C));
    Radio = A.Put(radio);
    TImage arrow = Under.Copy(W - 18, 3, 16, 16);
    Chevron(arrow, 8, 8, 2, C, 3.5, 1.6);
    Arrow = A.Put(arrow);
  };
  glyphs(normal, T.ContentText, m.CheckImageRect, m.RadioImageRect, m.ArrowImageRect);
  glyphs(hot, T.SelectText, m.ActiveCheckImageRect, m.ActiveRadioImageRect, m.ActiveArrowImageRect);
}

// ---- Controls ------------------------------------------------------------------------------------------

TbsDataSkinButtonControl& TBuilder::Button(const char* Name, int W, int H, bool Tool, bool Menu) {
  TbsDataSkinButtonControl& b =
      Menu ? Control<TbsDataSkinMenuButtonControl>(Name) : Control<TbsDataSkinButtonControl>(Name);
  const TBox box{0, 0, static_cast<double>(W), static_cast<double>(H)};
  const bool fixedTile = T.P.Fixed && !Tool;
  TRect rects[5];
  for (TState s : kStates) {
    TImage i = Cell(W, H);
    if (Tool && (s == stNormal || s == stDisabled)) {
      FillRound(i, box, 0, T.Bar());
    } else if (fixedTile && s == stNormal) {
      // The fixed skin's resting tile: quiet, so it sits on any user skin.
      FillRound(i, box, 3, TTheme::Gloss(Mix(T.Face, kWhite, 0.8), Mix(T.Face, T.Dark, 0.03)));
      StrokeRound(i, box, 3, Mix(T.Border, T.Face, 0.15));
    } else {
      if (Tool) FillRound(i, box, 0, T.Bar());
      PaintFace(T, i, box, 3, ButtonLook(T, s));
    }
    rects[s] = A.Put(i);
  }
  SetNine(b, rects[stNormal], 4, 4, 4, 4);
  b.ActiveSkinRect = rects[stHot];
  b.DownSkinRect = rects[stDown];
  b.FocusedSkinRect = Tool ? TRect{} : rects[stFocused];
  b.DisabledSkinRect = rects[stDisabled];
  SetFont(b, ToColor(T.FaceText));
  b.ActiveFontColor = ToColor(T.P.DarkLook ? kWhite : T.FaceText);
  b.DownFontColor = ToColor(T.P.DarkLook ? kWhite : T.FaceText);
  b.DisabledFontColor = ToColor(T.DisText);
  b.Morphing = true;
  b.MorphKind = mkGradient;
  if (Menu) {
    auto& m = static_cast<TbsDataSkinMenuButtonControl&>(b);
    m.TrackButtonRect = rects[stDown];
    const auto marker = [&](TRgb C) {
      TImage i(7, 4, kKey);
      for (int y = 0; y < 4; ++y)
        for (int x = y; x < 7 - y; ++x) i.Set(x, y, C);
      return A.Put(i);
    };
    m.MenuMarkerFlatRect = marker(T.Glyph);
    m.MenuMarkerRect = marker(T.Glyph);
    m.MenuMarkerActiveRect = marker(T.P.DarkLook ? kWhite : T.FaceText);
    m.MenuMarkerDownRect = m.MenuMarkerActiveRect;
    m.MenuMarkerTransparentColor = ToColor(kKey);
  }
  return b;
}

void TBuilder::Panels() {
  const auto panelText = ToColor(T.FaceText);
  if (Has("panel")) {
    TImage i = Cell(40, 40);
    StrokeRound(i, {0, 0, 40, 40}, 3, T.P.DarkLook ? Mix(T.Dark, T.Face, 0.2) : Mix(T.Border, T.Face, 0.35));
    StrokeRound(i, {1, 1, 39, 39}, 2, T.P.DarkLook ? Mix(T.Light, T.Face, 0.6) : kWhite, 1, 0.6);
    auto& p = Control<TbsDataSkinPanelControl>("panel");
    SetNine(p, A.Put(i), 4, 4, 4, 4);
    p.CaptionRect = {6, 3, 34, 21};
    p.Alignment = pl::taLeftJustify;
    SetFont(p, panelText);
  }
  if (Has("groupbox")) {
    constexpr int W = 60, H = 50, Head = 22;
    TImage i = Cell(W, H);
    const TBox box{0, 0, W, H};
    FillRound(i, box, 4, Flat(T.P.DarkLook ? Mix(T.Face, T.Light, 0.12) : Mix(T.Face, kWhite, 0.45)));
    std::vector<TRgb> rows;
    for (int y = 0; y < Head; ++y)
      rows.push_back(T.P.DarkLook ? Mix(Mix(T.Light, T.Face, 0.3), T.Face, y / double(Head))
                                  : Mix(Mix(T.Light, kWhite, 0.35), Mix(T.Light, T.Face, 0.55), y / double(Head)));
    for (int y = 1; y < Head; ++y)
      for (int x = 1; x < W - 1; ++x)
        if (RoundBoxDistance(box, 4, x + 0.5, y + 0.5) < -0.5) i.Set(x, y, rows[static_cast<size_t>(y)]);
    Line(i, 1, Head - 0.5, W - 1, Head - 0.5, 1, T.P.DarkLook ? T.Dark : Mix(T.Border, T.Face, 0.3));
    StrokeRound(i, box, 4, T.P.DarkLook ? T.Dark : Mix(T.Border, T.Face, 0.1));
    auto& p = Control<TbsDataSkinPanelControl>("groupbox");
    SetNine(p, A.Put(i), 6, Head + 1, 6, 6);
    p.ClRect = {2, Head + 1, W - 2, H - 2};
    p.CaptionRect = {8, 0, W - 8, Head};
    p.Alignment = pl::taLeftJustify;
    SetFont(p, panelText, true);
  }
  struct TBar {
    const char* Name;
    int H;
    bool LineTop;
  };
  for (const TBar& bar : {TBar{"toolpanel", 25, false}, TBar{"resizetoolpanel", 90, false}, TBar{"statusbar", 23, true}}) {
    if (!Has(bar.Name)) continue;
    TImage i = Cell(40, bar.H);
    FillRound(i, {0, 0, 40, static_cast<double>(bar.H)}, 0, T.Bar());
    const TRgb line = T.P.DarkLook ? T.Dark : Mix(T.Border, T.Face, 0.2);
    const TRgb light = T.P.DarkLook ? Mix(T.Light, T.Face, 0.4) : kWhite;
    if (bar.LineTop) {
      Line(i, 0, 0.5, 40, 0.5, 1, line);
      Line(i, 0, 1.5, 40, 1.5, 1, light, 0.7);
    } else {
      Line(i, 0, 0.5, 40, 0.5, 1, light, 0.8);
      Line(i, 0, bar.H - 0.5, 40, bar.H - 0.5, 1, line);
    }
    auto& p = Control<TbsDataSkinPanelControl>(bar.Name);
    SetNine(p, A.Put(i), 2, 2, 2, 2);
    p.CaptionRect = {4, 2, 36, bar.H - 2};
    p.Alignment = pl::taLeftJustify;
    SetFont(p, panelText);
  }
}

void TBuilder::Labels() {
  if (Has("statuspanel")) {
    TImage i = Cell(40, 19);
    const TBox box{0, 0, 40, 19};
    FillRound(i, box, 2, Flat(T.P.DarkLook ? Mix(T.Face, T.Dark, 0.35) : Mix(T.Face, kWhite, 0.35)));
    StrokeRound(i, box, 2, T.P.DarkLook ? T.Dark : Mix(T.Border, T.Face, 0.3));
    auto& l = Control<TbsDataSkinLabelControl>("statuspanel");
    SetNine(l, A.Put(i), 4, 3, 4, 3);
    SetFont(l, ToColor(T.FaceText));
  }
  if (Has("label")) {
    auto& l = Control<TbsDataSkinLabelControl>("label");
    SetNine(l, A.Put(Cell(20, 20)), 2, 2, 2, 2);
    SetFont(l, ToColor(T.FaceText));
  }
  if (Has("stdlabel")) {
    auto& l = Control<TbsDataSkinStdLabelControl>("stdlabel");
    SetFont(l, ToColor(T.FaceText));
    l.ActiveFontColor = ToColor(T.P.DarkLook ? T.Accent : Mix(T.Accent, T.Dark, 0.35));
  }
  if (Has("bevel")) {
    auto& b = Control<TbsDataSkinBevel>("bevel");
    b.LightColor = ToColor(T.P.DarkLook ? Mix(T.Light, T.Face, 0.3) : kWhite);
    b.DarkColor = ToColor(T.P.DarkLook ? T.Dark : Mix(T.Border, T.Face, 0.15));
  }
}

void TBuilder::Edit() {
  constexpr int W = 40, H = 22;
  const auto field = [&](bool Hot) {
    TImage i = Cell(W, H);
    const TBox box{0, 0, W, H};
    FillRound(i, box, 2, Flat(T.Content));
    if (!T.P.DarkLook) Line(i, 2, 1.5, W - 2, 1.5, 1, T.Dark, Hot ? 0 : 0.06);
    if (Hot) StrokeRound(i, Inset(box, 1), 1, T.Accent, 1, 0.25);
    StrokeRound(i, box, 2, Hot ? T.Accent : (T.P.DarkLook ? T.Dark : T.Border));
    return A.Put(i);
  };
  auto& e = Control<TbsDataSkinEditControl>("edit");
  SetNine(e, field(false), 4, 3, 4, 3);
  e.ActiveSkinRect = field(true);
  SetFont(e, ToColor(T.ContentText));
  e.ActiveFontColor = ToColor(T.ContentText);
  e.DisabledFontColor = ToColor(Mix(T.ContentText, T.Content, 0.55));
}

void TBuilder::ComboBox() {
  constexpr int W = 60, H = 22, BW = 18;
  const TRect button{W - BW - 1, 1, W - 1, H - 1};
  const auto arrowFace = [&](TState S, bool Bare) {
    TImage i(BW, H - 2, T.Content);
    if (!Bare) {
      const TBox box{0, 0, BW, H - 2.0};
      PaintFace(T, i, box, 2, ButtonLook(T, S));
    }
    Chevron(i, BW / 2.0, (H - 2) / 2.0 + 0.5, 3, S == stDisabled ? T.DisText : (T.P.DarkLook ? T.FaceText : T.Glyph), 3.5,
            1.7);
    return i;
  };
  const auto face = [&](bool Hot) {
    TImage i = Cell(W, H);
    const TBox box{0, 0, W, H};
    FillRound(i, box, 2, Flat(T.Content));
    i.Blit(arrowFace(Hot ? stHot : stNormal, !Hot), button.Left, button.Top);
    if (Hot) StrokeRound(i, Inset(box, 1), 1, T.Accent, 1, 0.25);
    Line(i, button.Left - 0.5, 3, button.Left - 0.5, H - 3, 1, T.P.DarkLook ? T.Dark : T.Border, Hot ? 0 : 0.6);
    StrokeRound(i, box, 2, Hot ? T.Accent : (T.P.DarkLook ? T.Dark : T.Border));
    return A.Put(i);
  };
  auto& c = Control<TbsDataSkinComboBox>("combobox");
  c.SkinRect = face(false);
  c.ActiveSkinRect = face(true);
  c.LTPoint = {4, 0};
  c.RTPoint = {W - BW - 4, 0};
  c.ClRect = {3, 3, W - BW - 3, H - 3};
  c.StretchEffect = true;
  c.ButtonRect = button;
  c.ActiveButtonRect = A.Put(arrowFace(stHot, false));
  c.DownButtonRect = A.Put(arrowFace(stDown, false));
  c.UnEnabledButtonRect = A.Put(arrowFace(stDisabled, true));
  // The shown item: plain, and the selection strip while focused.
  const int iw = c.ClRect.Width(), ih = c.ClRect.Height();
  TImage focus(iw, ih, T.Content);
  FillRound(focus, {0, 0, static_cast<double>(iw), static_cast<double>(ih)}, 2, {{0, Lighten(T.Select, 0.1)}, {1, T.Select}});
  c.FocusItemRect = A.Put(focus);
  c.ItemLeftOffset = c.ItemRightOffset = 3;
  c.ItemTextRect = {3, 0, iw - 3, ih};
  c.ItemStretchEffect = c.FocusItemStretchEffect = true;
  SetFont(c, ToColor(T.ContentText));
  c.ActiveFontColor = ToColor(T.ContentText);
  c.FocusFontColor = ToColor(T.SelectText);
  c.ListBoxName = "listbox";
}

void TBuilder::ListBox() {
  constexpr int W = 40, H = 40, IH = 18;
  TImage frame(W, H, T.Content);
  StrokeRound(frame, {0, 0, W, H}, 0, T.P.DarkLook ? T.Dark : T.Border);
  auto& l = Control<TbsDataSkinListBox>("listbox");
  SetNine(l, A.Put(frame), 2, 2, 2, 2);
  const auto item = [&](int Kind /*0 normal 1 hot 2 selected*/) {
    TImage i(W, IH, T.Content);
    const TBox box{0, 0, W, IH};
    if (Kind == 1) FillRound(i, box, 2, Flat(T.ItemHot));
    if (Kind == 2) {
      FillRound(i, box, 2, {{0, Lighten(T.Select, 0.12)}, {1, T.Select}});
      StrokeRound(i, box, 2, Mix(T.Select, T.Dark, 0.25), 1, 0.5);
    }
    return A.Put(i);
  };
  l.SItemRect = item(0);
  l.ActiveItemRect = item(1);
  l.FocusItemRect = item(2);
  l.ItemLeftOffset = l.ItemRightOffset = 3;
  l.ItemTextRect = {4, 0, W - 4, IH};
  SetFont(l, ToColor(T.ContentText));
  l.ActiveFontColor = ToColor(T.ContentText);
  l.FocusFontColor = ToColor(T.SelectText);
  l.CaptionFontName = kFontName;
  l.CaptionFontHeight = kFontHeight;
  l.CaptionFontColor = ToColor(T.FaceText);
}

void TBuilder::ScrollBar(const char* Name, bool Vertical) {
  // Laid out horizontally and transposed for the vertical bar.
  constexpr int L = 100, S = 19, Arrow = 17, ThumbL = 30, ThumbS = 15;
  const auto transpose = [&](const TImage& I) {
    if (!Vertical) return I;
    TImage t(I.H, I.W, {});
    for (int y = 0; y < I.H; ++y)
      for (int x = 0; x < I.W; ++x) t.Set(y, x, I.At(x, y));
    return t;
  };
  // Recessed track: darker at the top edge, across the bar's thickness.
  std::vector<TRgb> across;
  for (int y = 0; y < S; ++y)
    across.push_back(y == 0 ? T.TrackEdge : Mix(Mix(T.Track, T.TrackEdge, 0.5), Mix(T.Track, kWhite, T.P.DarkLook ? 0 : 0.35), (y - 1) / double(S - 2)));
  const auto track = [&](int W) {
    TImage i(W, S, {});
    for (int y = 0; y < S; ++y)
      for (int x = 0; x < W; ++x) i.Set(x, y, across[static_cast<size_t>(y)]);
    return i;
  };
  // Arrow glyph direction: decrement (left/up) or increment (right/down).
  const auto arrowDir = [&](bool Increment) { return Vertical ? (Increment ? 3 : 1) : (Increment ? 2 : 0); };
  const auto arrowCell = [&](bool Increment, TState St) {
    TImage i = track(Arrow);
    if (St != stNormal) PaintFace(T, i, {1, 1, Arrow - 1.0, S - 1.0}, 2, ButtonLook(T, St));
    // Glyphs are drawn upright in the transposed image, so pick the direction before transposing.
    TImage t = transpose(i);
    const int dir = arrowDir(Increment);
    Chevron(t, t.W / 2.0 + (dir == 0 ? -0.5 : dir == 2 ? 0.5 : 0), t.H / 2.0 + (dir == 1 ? -0.5 : dir == 3 ? 0.5 : 0), dir,
            St == stNormal ? T.Glyph : (T.P.DarkLook ? kWhite : T.FaceText), 3.5, 1.6);
    return t;
  };
  TImage bar = transpose(track(L));
  const TImage dec = arrowCell(false, stNormal), inc = arrowCell(true, stNormal);
  bar.Blit(dec, 0, 0);
  bar.Blit(inc, Vertical ? 0 : L - Arrow, Vertical ? L - Arrow : 0);
  auto& s = Control<TbsDataSkinScrollBarControl>(Name);
  s.SkinRect = A.Put(bar);
  const TRect skinAt = s.SkinRect;
  (void)skinAt;
  if (Vertical) {
    s.LTPoint = {0, Arrow + 1};
    s.LBPoint = {0, L - Arrow - 1};
    s.ClRect = {0, Arrow, S, L - Arrow};
    s.TrackArea = {0, Arrow, S, L - Arrow};
    s.UpButtonRect = {0, L - Arrow, S, L};
    s.DownButtonRect = {0, 0, S, Arrow};
  } else {
    s.LTPoint = {Arrow + 1, 0};
    s.RTPoint = {L - Arrow - 1, 0};
    s.ClRect = {Arrow, 0, L - Arrow, S};
    s.TrackArea = {Arrow, 0, L - Arrow, S};
    s.UpButtonRect = {L - Arrow, 0, L, S};
    s.DownButtonRect = {0, 0, Arrow, S};
  }
  s.StretchEffect = true;
  s.LeftStretch = s.RightStretch = s.TopStretch = s.BottomStretch = true;
  s.ActiveUpButtonRect = A.Put(arrowCell(true, stHot));
  s.DownUpButtonRect = A.Put(arrowCell(true, stDown));
  s.ActiveDownButtonRect = A.Put(arrowCell(false, stHot));
  s.DownDownButtonRect = A.Put(arrowCell(false, stDown));
  // The thumb sits centred in the track: its corners show the track rows under it.
  const int off = S / 2 - ThumbS / 2;
  const auto thumb = [&](TState St) {
    TImage i(ThumbL, ThumbS, {});
    for (int y = 0; y < ThumbS; ++y)
      for (int x = 0; x < ThumbL; ++x) i.Set(x, y, across[static_cast<size_t>(y + off)]);
    TLook look = ButtonLook(T, St);
    if (St == stDown) look.Fill = Flat(Mix(T.DownTop, T.DownBottom, 0.5));
    if (Vertical) {
      // Gradient across the vertical thumb runs left to right.
      TImage t = transpose(i);
      FillRound(t, {0, 0, static_cast<double>(ThumbS), static_cast<double>(ThumbL)}, 3,
                St == stDown ? look.Fill : TTheme::Gloss(St == stHot ? T.HotTop : T.BtnTop, St == stHot ? T.HotBottom : T.BtnBottom), true);
      StrokeRound(t, {0, 0, static_cast<double>(ThumbS), static_cast<double>(ThumbL)}, 3, look.Border);
      return A.Put(t);
    }
    PaintFace(T, i, {0, 0, ThumbL, ThumbS}, 3, look);
    return A.Put(i);
  };
  s.ThumbRect = thumb(stNormal);
  s.ActiveThumbRect = thumb(stHot);
  s.DownThumbRect = thumb(stDown);
  s.ThumbOffset1 = s.ThumbOffset2 = 5;
  s.ThumbStretchEffect = true;
  s.ThumbMinSize = 0;
  s.ThumbMinPageSize = 0;
  // Grip: three etched lines across the thumb, on the colour key.
  const auto grip = [&](TState St) {
    TImage i(7, 7, kKey);
    const TRgb dark = St == stNormal ? Mix(T.BtnBorder, T.BtnBottom, 0.2) : T.HotBorder;
    const TRgb light = T.P.DarkLook ? Mix(T.Light, kWhite, 0.15) : kWhite;
    for (int k = 0; k < 3; ++k)
      for (int j = 0; j < 7; ++j) {
        if (Vertical) {
          i.Set(j, 2 * k, dark);
          if (2 * k + 1 < 7) i.Set(j, 2 * k + 1, light);
        } else {
          i.Set(2 * k, j, dark);
          if (2 * k + 1 < 7) i.Set(2 * k + 1, j, light);
        }
      }
    TImage g = i.Copy(0, 0, Vertical ? 7 : 6, Vertical ? 6 : 7);
    return A.Put(g);
  };
  s.GlyphRect = grip(stNormal);
  s.ActiveGlyphRect = grip(stHot);
  s.DownGlyphRect = s.ActiveGlyphRect;
  s.GlyphTransparent = true;
  s.GlyphTransparentColor = ToColor(kKey);
}

void TBuilder::Slider() {
  constexpr int RL = 60, RS = 6, TS = 15;
  const TRgb bg = T.Face;
  const auto ruler = [&](bool Vertical) {
    const int w = Vertical ? RS : RL, h = Vertical ? RL : RS;
    TImage i(w, h, bg);
    const TBox box{0, 0, static_cast<double>(w), static_cast<double>(h)};
    FillRound(i, box, 3, {{0, T.TrackEdge}, {1, Mix(T.Track, kWhite, T.P.DarkLook ? 0.05 : 0.4)}}, Vertical);
    StrokeRound(i, box, 3, T.P.DarkLook ? T.Dark : Mix(T.Border, T.Face, 0.1));
    return A.Put(i);
  };
  const auto thumbs = [&]() {
    // Normal and hot side by side, on the colour key the slider draws transparent.
    TImage i(2 * TS, TS, bg);
    for (int k = 0; k < 2; ++k) {
      const double cx = k * TS + TS / 2.0, cy = TS / 2.0, r = TS / 2.0 - 0.5;
      const bool hot = k == 1;
      Disc(i, cx, cy, r, TTheme::Gloss(hot ? T.HotTop : T.BtnTop, hot ? T.HotBottom : T.BtnBottom));
      Ring(i, cx, cy, r, 1, hot ? T.Accent : T.BtnBorder);
      Disc(i, cx, cy, 2.5, Flat(T.Accent));
      KeyOutsideDisc(i, cx, cy, r, kKey);
    }
    return A.Put(i);
  };
  auto& s = Control<TbsDataSkinSlider>("slider");
  s.HRulerRect = ruler(false);
  s.VRulerRect = ruler(true);
  s.HThumbRect = thumbs();
  s.VThumbRect = thumbs();
  s.EdgeSize = 3;
  s.BGColor = ToColor(bg);
  s.PointsColor = ToColor(T.P.DarkLook ? T.Light : T.Border);
}

void TBuilder::CheckRadio(const char* Name, bool Radio) {
  constexpr int G = 13;
  auto& c = Control<TbsDataSkinCheckRadioControl>(Name);
  TImage back = Cell(60, 20);
  SetNine(c, A.Put(back), 20, 2, 4, 2);
  c.ActiveSkinRect = c.SkinRect;
  c.CheckImageArea = {3, 3, 3 + G, 3 + G};
  c.TextArea = {20, 0, 58, 20};
  const auto glyph = [&](int Mark /*0 none 1 checked 2 grayed*/, bool Hot, bool Disabled) {
    TImage i(G, G, T.Face);
    const TBox box{0, 0, G, G};
    const bool filled = Mark == 1 && !Disabled;
    const TRgb border = Disabled ? T.DisBorder : Hot ? T.Accent : (T.P.DarkLook ? Mix(T.Light, T.Dark, 0.2) : Mix(T.Border, T.Dark, 0.2));
    TShade fill = Disabled ? Flat(T.DisFill) : filled && !Radio ? TShade{{0, Lighten(T.Accent, 0.15)}, {1, Mix(T.Accent, T.Dark, 0.1)}}
                                                                : TShade{{0, Mix(T.Content, T.Dark, 0.05)}, {1, T.Content}};
    if (Hot && !filled && !Disabled) fill = {{0, Mix(T.ItemHot, kWhite, 0.3)}, {1, T.Content}};
    const TRgb mark = Disabled ? T.DisText : (Radio ? T.Accent : kWhite);
    if (Radio) {
      Disc(i, G / 2.0, G / 2.0, G / 2.0 - 0.5, fill);
      Ring(i, G / 2.0, G / 2.0, G / 2.0 - 0.5, 1, filled ? T.Accent : border);
      if (Mark == 1) Disc(i, G / 2.0, G / 2.0, 2.6, Flat(mark));
      if (Mark == 2) Disc(i, G / 2.0, G / 2.0, 2.6, Flat(Mix(border, T.Content, 0.3)));
    } else {
      FillRound(i, box, 2.5, fill);
      StrokeRound(i, box, 2.5, filled ? Mix(T.Accent, T.Dark, 0.3) : border);
      if (Mark == 1) Polyline(i, {3.2, 6.6, 5.4, 9, 10, 3.8}, 1.8, Disabled ? T.DisText : kWhite);
      if (Mark == 2) FillRound(i, {3.5, 5.5, 9.5, 7.5}, 1, Flat(Disabled ? T.DisText : T.Accent));
    }
    return A.Put(i);
  };
  c.CheckImageRect = glyph(1, false, false);
  c.UnCheckImageRect = glyph(0, false, false);
  c.ActiveCheckImageRect = glyph(1, true, false);
  c.ActiveUnCheckImageRect = glyph(0, true, false);
  c.UnEnabledCheckImageRect = glyph(1, false, true);
  c.UnEnabledUnCheckImageRect = glyph(0, false, true);
  c.GrayedCheckImageRect = glyph(2, false, false);
  c.ActiveGrayedCheckImageRect = glyph(2, true, false);
  SetFont(c, ToColor(T.FaceText));
  c.ActiveFontColor = ToColor(T.FaceText);
  c.UnEnabledFontColor = ToColor(T.DisText);
  c.FrameFontColor = ToColor(T.Accent);
}

void TBuilder::Views() {
  if (Has("listview")) {
    auto& v = Control<TbsDataSkinListView>("listview");
    SetFont(v, ToColor(T.ContentText));
    v.BGColor = ToColor(T.Content);
  }
  if (Has("treeview")) {
    auto& v = Control<TbsDataSkinTreeView>("treeview");
    SetFont(v, ToColor(T.ContentText));
    v.BGColor = ToColor(T.Content);
    TImage closed(11, 11, T.Content), open(11, 11, T.Content);
    Chevron(closed, 5.5, 5.5, 2, T.Glyph, 3, 1.5);
    Chevron(open, 5.5, 5.5, 3, T.Glyph, 3, 1.5);
    v.ExpandImageRect = A.Put(closed);
    v.NoExpandImageRect = A.Put(open);
  }
}

void TBuilder::Tab() {
  constexpr int TW = 50, TH = 22, PW = 40, PH = 40;
  auto& t = Control<TbsDataSkinTabControl>("tab");
  const TRgb pageBorder = T.P.DarkLook ? T.Dark : T.Border;
  TImage page(PW, PH, T.Face);
  FillRound(page, {0, 0, PW, PH}, 0, Flat(T.P.DarkLook ? Mix(T.Face, T.Light, 0.12) : Mix(T.Face, kWhite, 0.6)));
  StrokeRound(page, {0, 0, PW, PH}, 0, pageBorder);
  t.SkinRect = A.Put(page);
  t.ClRect = {2, 2, PW - 2, PH - 2};
  t.LTPoint = {3, 3};
  t.RTPoint = {PW - 3, 3};
  t.LBPoint = {3, PH - 3};
  t.RBPoint = {PW - 3, PH - 3};
  t.LeftStretch = t.TopStretch = t.RightStretch = t.BottomStretch = t.StretchEffect = true;
  const auto tab = [&](int Kind /*0 normal 1 hot 2 active*/) {
    TImage i(TW, TH, T.Face);
    const TBox box{0, Kind == 2 ? 0.0 : 2.0, TW, TH + 4.0};
    const TRgb top = Kind == 2 ? (T.P.DarkLook ? Mix(T.Face, T.Light, 0.12) : Mix(T.Face, kWhite, 0.6)) : Kind == 1 ? T.HotTop : T.BtnTop;
    const TRgb bottom = Kind == 2 ? top : Kind == 1 ? T.HotBottom : T.BtnBottom;
    FillRound(i, box, 4, {{0, top}, {1, bottom}});
    StrokeRound(i, box, 4, Kind == 1 ? T.HotBorder : pageBorder);
    if (Kind == 2) Line(i, 2, 1, TW - 2, 1, 2, T.Accent);
    if (Kind != 2) Line(i, 0, TH - 0.5, TW, TH - 0.5, 1, pageBorder);
    return A.Put(i);
  };
  t.TabRect = tab(0);
  t.MouseInTabRect = tab(1);
  t.ActiveTabRect = tab(2);
  t.FocusTabRect = t.ActiveTabRect;
  t.TabLeftOffset = t.TabRightOffset = 5;
  t.TabStretchEffect = true;
  SetFont(t, ToColor(T.FaceText));
  t.ActiveFontColor = t.FocusFontColor = t.MouseInFontColor = ToColor(T.FaceText);
  t.UpDown = "hupdown";
}

void TBuilder::UpDown(const char* Name, bool Vertical) {
  const int BW = Vertical ? 16 : 16, BH = Vertical ? 11 : 16;
  const auto face = [&](bool Second, TState S) {
    TImage i = Cell(BW, BH);
    PaintFace(T, i, {0, 0, static_cast<double>(BW), static_cast<double>(BH)}, 2, ButtonLook(T, S));
    const int dir = Vertical ? (Second ? 3 : 1) : (Second ? 2 : 0);
    Chevron(i, BW / 2.0, BH / 2.0, dir, T.P.DarkLook ? T.FaceText : T.Glyph, Vertical ? 3 : 3, 1.5);
    return i;
  };
  auto& u = Control<TbsDataSkinUpDownControl>(Name);
  TImage whole = Vertical ? Cell(BW, 2 * BH) : Cell(2 * BW, BH);
  whole.Blit(face(false, stNormal), 0, 0);
  whole.Blit(face(true, stNormal), Vertical ? 0 : BW, Vertical ? BH : 0);
  u.SkinRect = A.Put(whole);
  u.UpButtonRect = {0, 0, BW, BH};
  u.DownButtonRect = Vertical ? TRect{0, BH, BW, 2 * BH} : TRect{BW, 0, 2 * BW, BH};
  u.ActiveUpButtonRect = A.Put(face(false, stHot));
  u.DownUpButtonRect = A.Put(face(false, stDown));
  u.ActiveDownButtonRect = A.Put(face(true, stHot));
  u.DownDownButtonRect = A.Put(face(true, stDown));
}

void TBuilder::Build() {
  Frame();
  Popup();
  Hint();
  Colors();
  // Picture 0 is the control atlas; the popup and hint frames were added behind it.
  Caption();
  CaptionButtons();
  MenuItem();
  Button("button", 32, 25, false);
  Button("resizebutton", 32, 25, false);
  Button("resizetoolbutton", 32, 30, false);
  Button("toolbutton", 27, 25, true);
  if (Has("toolmenubutton")) Button("toolmenubutton", 37, 25, true, true);
  Panels();
  Labels();
  if (Has("edit")) Edit();
  if (Has("combobox")) ComboBox();
  ListBox();
  ScrollBar("vscrollbar", true);
  ScrollBar("hscrollbar", false);
  if (Has("bothhscrollbar")) ScrollBar("bothhscrollbar", false);
  if (Has("slider")) Slider();
  if (Has("checkbox")) CheckRadio("checkbox", false);
  if (Has("radiobox")) CheckRadio("radiobox", true);
  Views();
  if (Has("tab")) Tab();
  if (Has("hupdown")) UpDown("hupdown", false);
  if (Has("vupdown")) UpDown("vupdown", true);
  D.FActivePictures.insert(D.FActivePictures.begin(), ToBitmap(A.Finish()));
  D.FActivePicturesNames->Insert(0, pl::String(T.P.IniName) + "_controls.bmp");
}

}  // namespace

std::span<const TRequiredElement> RequiredElements() { return kRequired; }

void BuildSkin(const TSkinPalette& APalette, TbsSkinData& ASkinData) {
  TBuilder(APalette, ASkinData).Build();
  ASkinData.Empty = false;
}

}  // namespace skingen
