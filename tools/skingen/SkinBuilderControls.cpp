#include "tools/skingen/SkinBuilderImpl.h"

namespace skingen::impl {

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
    // From corner to corner, so that the caption band stretches with the box.
    p.CaptionRect = {6, 0, W - 6, Head};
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
  c.ListBoxName = "plainlistbox";
}

void TBuilder::ListBox() {
  constexpr int W = 40, H = 40, IH = 18;
  const TRgb border = T.P.DarkLook ? T.Dark : T.Border;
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
  const TRect items[3] = {item(0), item(1), item(2)};
  const auto rows = [&](TbsDataSkinListBox& L) {
    L.SItemRect = items[0];
    L.ActiveItemRect = items[1];
    L.FocusItemRect = items[2];
    L.ItemLeftOffset = L.ItemRightOffset = 3;
    L.ItemTextRect = {4, 0, W - 4, IH};
    SetFont(L, ToColor(T.ContentText));
    L.ActiveFontColor = ToColor(T.ContentText);
    L.FocusFontColor = ToColor(T.SelectText);
    L.CaptionFontName = kFontName;
    L.CaptionFontHeight = kFontHeight;
    L.CaptionFontColor = ToColor(T.FaceText);
  };
  // The drop-down lists' element: a plain frame.
  if (Has("plainlistbox")) {
    TImage frame(W, H, T.Content);
    StrokeRound(frame, {0, 0, W, H}, 0, border);
    auto& l = Control<TbsDataSkinListBox>("plainlistbox");
    SetNine(l, A.Put(frame), 2, 2, 2, 2);
    rows(l);
  }
  // "listbox": the frame with a caption bar over the list. The caption text grows with the width;
  // the up, down and check buttons stay at the right end.
  constexpr int FW = 100, FH = 60, Head = 22, B = 18, Right = 3 * B + 4;
  TImage bar(FW, Head, T.Content);
  FillRound(bar, {0, 0, FW, static_cast<double>(Head)}, 0, T.Bar());
  Line(bar, 1, 1.5, FW - 1, 1.5, 1, T.P.DarkLook ? Mix(T.Light, T.Face, 0.4) : kWhite, 0.7);
  Line(bar, 0, Head - 0.5, FW, Head - 0.5, 1, border);
  TImage frame(FW, FH, T.Content);
  frame.Blit(bar, 0, 0);
  StrokeRound(frame, {0, 0, FW, FH}, 0, border);
  const TRect area{FW - 2 - 3 * B, 1, FW - 2, Head - 1};
  const TRect bare = A.Put(frame.Copy(area.Left, area.Top, area.Width(), area.Height()));
  const TRgb glyph = T.P.DarkLook ? T.FaceText : T.Glyph;
  const auto button = [&](int Kind /*0 up 1 down 2 check*/, TState S) {
    const int left = FW - 2 - (Kind + 1) * B;
    TImage i = frame.Copy(left, 2, B, B);
    if (S != stNormal) PaintFace(T, i, {0, 0, B, B}, 3, ButtonLook(T, S));
    const TRgb c = S == stNormal ? glyph : (T.P.DarkLook ? kWhite : T.FaceText);
    const double d = S == stDown ? 0.5 : 0;
    if (Kind == 2)
      Polyline(i, {5.2 + d, 9.4 + d, 7.6 + d, 11.8 + d, 12.6 + d, 6.4 + d}, 1.7, c);
    else
      Chevron(i, B / 2.0 + d, B / 2.0 + d, Kind == 0 ? 1 : 3, c, 3.5, 1.7);
    return i;
  };
  for (int k = 0; k < 3; ++k) frame.Blit(button(k, stNormal), FW - 2 - (k + 1) * B, 2);
  auto& l = Control<TbsDataSkinListBox>("listbox");
  SetNine(l, A.Put(frame), 2, Head + 2, Right, 2);
  l.ClRect = {2, Head + 1, FW - 2, FH - 2};
  rows(l);
  l.CaptionFontStyle = {pl::fsBold};
  l.CaptionRect = {4, 1, FW - Right, Head - 1};
  TRect* normal[3] = {&l.UpButtonRect, &l.DownButtonRect, &l.CheckButtonRect};
  TRect* hot[3] = {&l.ActiveUpButtonRect, &l.ActiveDownButtonRect, &l.ActiveCheckButtonRect};
  TRect* down[3] = {&l.DownUpButtonRect, &l.DownDownButtonRect, &l.DownCheckButtonRect};
  for (int k = 0; k < 3; ++k) {
    const int left = FW - 2 - (k + 1) * B;
    *normal[k] = {left, 2, left + B, 2 + B};
    *hot[k] = A.Put(button(k, stHot));
    *down[k] = A.Put(button(k, stDown));
  }
  l.ButtonsArea = area;
  l.DisabledButtonsRect = bare;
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
    // ExpandImage is the button of an expanded node, NoExpandImage that of a collapsed one.
    v.ExpandImageRect = A.Put(open);
    v.NoExpandImageRect = A.Put(closed);
  }
}

void TBuilder::Tab() {
  constexpr int TW = 50, TH = 22, PW = 40, PH = 40;
  auto& t = Control<TbsDataSkinTabControl>("tab");
  const TRgb pageBorder = T.P.DarkLook ? T.Dark : T.Border;
  TImage page(PW, PH, T.Face);
  FillRound(page, {0, 0, PW, PH}, 0, Flat(T.P.DarkLook ? Mix(T.Face, T.Light, 0.12) : Mix(T.Face, kWhite, 0.6)));
  StrokeRound(page, {0, 0, PW, PH}, 0, pageBorder);
  SetNine(t, A.Put(page), 3, 3, 3, 3);
  t.ClRect = {2, 2, PW - 2, PH - 2};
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
  const int BW = 16, BH = Vertical ? 11 : 16;
  const auto face = [&](bool Second, TState S) {
    TImage i = Cell(BW, BH);
    PaintFace(T, i, {0, 0, static_cast<double>(BW), static_cast<double>(BH)}, 2, ButtonLook(T, S));
    const int dir = Vertical ? (Second ? 3 : 1) : (Second ? 2 : 0);
    Chevron(i, BW / 2.0, BH / 2.0, dir, T.P.DarkLook ? T.FaceText : T.Glyph, 3, 1.5);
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

}  // namespace skingen::impl
