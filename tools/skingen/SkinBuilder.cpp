#include "tools/skingen/SkinBuilderImpl.h"

namespace skingen {

namespace {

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
  {"mainmenubar",      "mainmenubar",  false, true,  false},
  {"menubaritem",      "mainmenubaritem", true, true, false},
  {"menubarminbutton", "mainmenubarbutton", true, true, false},
  {"menubarmaxbutton", "mainmenubarbutton", true, true, false},
  {"menubarclosebutton", "mainmenubarbutton", true, true, false},
  {"menubarsysmenubutton", "mainmenubarbutton", true, true, false},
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
  {"plainlistbox",     "listbox",      false, true,  false},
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
  {"officetab",        "tab",          false, true,  false},
  {"officeribbonbutton", "button",     false, true,  false},
  {"officemenubutton", "menubutton",   false, true,  false},
  {"appmenu",          "appmenu",      false, true,  false},
};
// clang-format on

}  // namespace

namespace impl {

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

void Chevron(TImage& I, double CX, double CY, int Dir, TRgb C, double Size, double Width) {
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
  // The inactive frame: the same frame with its colours faded towards grey; the client stays.
  TImage inactive = f;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (x < B - 1 || y < C - 1 || x >= W - B + 1 || y >= H - B + 1) inactive.Set(x, y, T.Fade(f.At(x, y)));
  D.FInActivePicture = ToBitmap(inactive);
  D.FInActivePictureName = "inactiveframe.bmp";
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
  TbsDataSkinPopupWindow& w = *D.PopupWindow;
  w.WindowPictureIndex = Picture(p, "_popup.bmp");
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
  TbsDataSkinHintWindow& w = *D.HintWindow;
  w.WindowPictureIndex = Picture(h, "_hint.bmp");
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
  // The strip ends one row above the caption's bottom edge, so it lies within the frame's top
  // stretch regions and grows with the form: long titles keep their room.
  c.SkinRect = {8, 0, 176, kCaptionHeight - 1};
  c.TextRct = {4, 1, 150, kCaptionHeight - 2};
  SetFont(c, ToColor(Mix(T.CaptionText, TTheme::Fade(T.Base), 0.12)), true);
  c.ActiveFontColor = ToColor(T.CaptionText);
  c.Alignment = pl::taLeftJustify;
  c.Shadow = true;
  c.ShadowColor = ToColor(Darken(TTheme::Fade(T.Base), 0.3));
  c.ActiveShadowColor = ToColor(Mix(T.Base, T.Dark, 0.8));
}

void TBuilder::CaptionButtons() {
  constexpr int W = 22, H = 18;
  const int top = D.ButtonsRect.Top;
  // Background rows: the caption under the button.
  std::vector<TRgb> rows;
  const TShade caption = T.Caption();
  for (int y = 0; y < H; ++y) rows.push_back(ShadeAt(caption, static_cast<double>(top + y) / (kCaptionHeight - 1)));
  // Inactive buttons sit on the inactive frame's caption.
  const auto background = [&](bool Inactive) {
    TImage i(W, H, {});
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) i.Set(x, y, Inactive ? T.Fade(rows[static_cast<size_t>(y)]) : rows[static_cast<size_t>(y)]);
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
    TImage i = background(state == 3);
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
    glyph(i, g, T.CaptionText, state == 3 ? 0.75 : 1);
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
    StdButtonFaces(o, b.Command, [&](int State) { return face(b.Glyph, State); });
    o.InActiveSkinRect = A.Put(face(b.Glyph, 3));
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

void TBuilder::Build() {
  Frame();
  Popup();
  Hint();
  Colors();
  // Picture 0 is the control atlas; the popup and hint frames were added behind it.
  Caption();
  CaptionButtons();
  MenuItem();
  if (Has("mainmenubar")) MenuBar();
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
  if (Has("tab")) MDI();
  if (Has("hupdown")) UpDown("hupdown", false);
  if (Has("vupdown")) UpDown("vupdown", true);
  Ribbon();
  AppMenu();
  D.FActivePictures.insert(D.FActivePictures.begin(), ToBitmap(A.Finish()));
  D.FActivePicturesNames->Insert(0, pl::String(T.P.IniName) + "_controls.bmp");
}

}  // namespace impl

std::span<const TRequiredElement> RequiredElements() { return kRequired; }

void BuildSkin(const TSkinPalette& APalette, skin::TbsSkinData& ASkinData) {
  impl::TBuilder(APalette, ASkinData).Build();
  ASkinData.Empty = false;
}

}  // namespace skingen
