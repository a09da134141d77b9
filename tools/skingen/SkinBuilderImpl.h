#pragma once
// The painter behind BuildSkin, shared by its two source files: the palette's derived shades, the
// face of a push button in each state, the atlas the control images are packed into, and the
// builder that paints each element and fills its section. Used only by SkinBuilder*.cpp.

#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/Lists.h"
#include "skin/core/bsSkinElements.h"
#include "skin/core/bsSkinObjects.h"
#include "skin/core/bsSkinSections.h"
#include "tools/skingen/SkinBuilder.h"
#include "tools/skingen/SkinPaint.h"

namespace skingen::impl {

using pl::TPoint;
using pl::TRect;
using namespace skin;

inline const TRgb kWhite = Hex(0xFFFFFF);
inline const TRgb kBlack = Hex(0x000000);
// Colour key of glyphs drawn with a transparent colour.
inline const TRgb kKey = Hex(0xFF00FF);
constexpr int kAtlasWidth = 256;
constexpr const char* kFontName = "Tahoma";
constexpr int kFontHeight = 12;  // 9 pt

enum TState { stNormal, stHot, stDown, stFocused, stDisabled };
inline constexpr TState kStates[] = {stNormal, stHot, stDown, stFocused, stDisabled};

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

  // A frame colour of an inactive window: towards a lighter grey of the same brightness.
  static TRgb Fade(TRgb C) {
    const double grey = 0.3 * C.R + 0.59 * C.G + 0.11 * C.B;
    return Mix(C, Lighten({grey, grey, grey}, 0.12), 0.6);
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

inline TBox Inset(TBox B, double D) { return {B.L + D, B.T + D, B.R - D, B.B - D}; }

// A face of a push button, combo button or thumb in one state.
struct TLook {
  TShade Fill;
  TRgb Border;
  double InnerAlpha = 0;  // white highlight just inside the border
  double RingAlpha = 0;   // accent ring just inside the border
};





TLook ButtonLook(const TTheme& T, TState S);
void PaintFace(const TTheme& T, TImage& I, TBox B, double Radius, const TLook& L);
// A chevron of 7 px across, pointing Dir (0 left, 1 up, 2 right, 3 down), centred at (CX, CY).
void Chevron(TImage& I, double CX, double CY, int Dir, TRgb C, double Size = 3.5, double Width = 1.6);
std::unique_ptr<pl::TBitmap> ToBitmap(const TImage& I);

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

// Nine-slice data of an element with a frame (a custom control, the tabs, the application menu):
// corners L, T, R, B pixels deep; the client rectangle between them; every edge and the client
// stretched (the pictures are vertical gradients).
template <typename E>
void SetNine(E& C, TRect Skin, int L, int T, int R, int B) {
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
    for (const TRequiredElement& e : RequiredElements())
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
  void MenuBar();  // SkinBuilderMenuBar.cpp
  // A standard button's command and its faces Face(0) normal, Face(1) hot and Face(2) pressed,
  // put in that order, morphing between them (the caption's and the menu bar's buttons).
  template <typename F>
  void StdButtonFaces(TbsDataSkinStdButton& O, TbsStdCommand Command, F Face) {
    O.Command = Command;
    O.ActivePictureIndex = 0;
    O.SkinRectInAPicture = true;
    O.SkinRect = A.Put(Face(0));
    O.ActiveSkinRect = A.Put(Face(1));
    O.DownRect = A.Put(Face(2));
    O.Morphing = true;
    O.MorphKind = mkGradient;
  }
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
  // The ribbon's elements (SkinBuilderRibbon.cpp).
  void Ribbon();
  // The application menu's element (SkinBuilderAppMenu.cpp).
  void AppMenu();
  // SkinBuilderMDI.cpp: the MDI client's background, the tabs bar's close buttons and strip.
  void MDI();
  void UpDown(const char* Name, bool Vertical);
  TImage Cell(int W, int H) const { return TImage(W, H, T.Face); }
  // Adds Image as a picture of its own, named "<skin><Suffix>", behind the control atlas; its
  // index once the atlas is put in front at the end of the build.
  int Picture(const TImage& Image, const char* Suffix) {
    D.FActivePictures.push_back(ToBitmap(Image));
    D.FActivePicturesNames->Add(pl::String(T.P.IniName) + Suffix);
    return static_cast<int>(D.FActivePictures.size());
  }

  TTheme T;
  TbsSkinData& D;
  TAtlas A;
};

}  // namespace skingen::impl
