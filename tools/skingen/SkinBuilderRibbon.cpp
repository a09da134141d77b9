// The ribbon's elements: "officetab" (the frame around the page area, the strip behind the tabs,
// the tab faces, the divider and the MDI child buttons), "officeribbonbutton" (the strip's image
// buttons, flat until hot) and "officemenubutton" (the application button).
#include "skin/core/bsSkinViewElements.h"
#include "tools/skingen/SkinBuilderImpl.h"

namespace skingen::impl {

void TBuilder::Ribbon() {
  if (!Has("officetab")) return;
  // Strip 25 px (tabs 24 px from y = 1), frame border 2 px.
  constexpr int TH = 24, TW = 50, PW = 40, PH = 40, Border = 2, MB = 20;
  auto& t = Control<TbsDataSkinTabControl>("officetab");
  const TRgb outline = T.P.DarkLook ? T.Dark : Mix(T.Border, T.Base, 0.35);
  const TRgb inner = T.P.DarkLook ? Mix(T.Light, T.Face, 0.5) : kWhite;
  // The page area: the tool areas' calm gloss, a dark outline and a light line inside it.
  const TShade page = T.P.DarkLook ? TShade{{0, Mix(T.Face, T.Light, 0.32)}, {1, Mix(T.Face, T.Dark, 0.1)}}
                                   : TShade{{0, Mix(T.Face, kWhite, 0.9)}, {0.5, Mix(T.Face, kWhite, 0.55)},
                                            {1, Mix(T.Light, T.Face, 0.55)}};
  const TRgb pageTop = ShadeAt(page, 0);
  const double innerAlpha = T.P.DarkLook ? 0.35 : 0.8;
  // The frame's top edge is open: the strip above ends in the outline, which the current tab
  // breaks, so that tab runs on into the page.
  TImage frame(PW, PH, T.Face);
  FillRound(frame, {0, 0, PW, PH}, 0, page);
  StrokeRound(frame, {0, -2, PW, PH}, 0, outline);
  StrokeRound(frame, {1, -2, PW - 1, PH - 1}, 0, inner, 1, innerAlpha);
  SetNine(t, A.Put(frame), Border + 1, Border + 1, Border + 1, Border + 1);
  t.ClRect = {Border, Border, PW - Border, PH - Border};

  // The strip: the caption's gloss carried on under it, ending in the page's outline. The tabs
  // and the MDI buttons sit on the gloss's rows 1 .. TH.
  TImage band(TW, TH + 1, T.Base);
  FillRound(band, {0, 0, TW, TH + 1.0}, 0, T.Caption());
  TImage strip = band.Copy(0, 0, 16, TH + 1);
  Line(strip, 0, TH + 0.5, 16, TH + 0.5, 1, outline);
  t.TabsBGRect = A.Put(strip);

  // Tabs, at the strip's rows 1 .. TH: idle ones are text on the strip (TabRect gives the
  // height); the hot one a soft light face; the current one opens into the page.
  const auto tab = [&](int Kind /*0 idle 1 hot 2 current 3 current focused*/) {
    TImage i = band.Copy(0, 1, TW, TH);
    Line(i, 0, TH - 0.5, TW, TH - 0.5, 1, outline);
    if (Kind == 1) {
      const TBox box{0, 2, TW, TH + 4.0};
      FillRound(i, box, 4, {{0, Mix(T.Base, kWhite, 0.32)}, {1, Mix(T.Base, kWhite, 0.16)}});
      StrokeRound(i, box, 4, Mix(T.Base, kWhite, 0.5), 1, 0.8);
      Line(i, 0, TH - 0.5, TW, TH - 0.5, 1, outline);
    } else if (Kind >= 2) {
      const TBox box{0, 1, TW, TH + 6.0};
      FillRound(i, box, 4, Flat(pageTop));
      StrokeRound(i, box, 4, outline);
      StrokeRound(i, {1, 2, TW - 1, TH + 6.0}, 3, inner, 1, innerAlpha);
      if (Kind == 3) Line(i, 4, 3, TW - 4, 3, 2, T.Accent);
    }
    return A.Put(i);
  };
  t.TabRect = tab(0);
  t.MouseInTabRect = tab(1);
  t.ActiveTabRect = tab(2);
  t.FocusTabRect = tab(3);
  t.TabLeftOffset = t.TabRightOffset = 6;
  t.TabStretchEffect = true;
  SetFont(t, ToColor(T.CaptionText));
  t.MouseInFontColor = ToColor(T.CaptionText);
  t.ActiveFontColor = t.FocusFontColor = ToColor(T.FaceText);

  // The divider between squeezed tabs: a short light line that fades at both ends.
  TImage divider(2, TH, kKey);
  for (int y = 5; y < TH - 4; ++y) {
    const double a = std::min(1.0, std::min(y - 4, TH - 4 - y) / 4.0);
    divider.Set(0, y, Mix(T.Base, kWhite, 0.45 * a));
  }
  t.DividerRect = A.Put(divider);
  t.DividerTransparent = true;
  t.DividerTransparentColor = ToColor(kKey);

  // MDI child buttons: caption-style glyphs on the strip's own rows (y = 1 .. MB), a light face
  // when hot, darker pressed; close turns red-tinted.
  enum { gClose, gRestore, gMin };
  const auto mdi = [&](int G, int State /*0 normal 1 hot 2 down*/) {
    TImage i = band.Copy(0, 1, MB, MB);
    const TBox box{0, 0, MB, MB};
    TRgb back = ShadeAt(T.Caption(), 0.5);
    if (State > 0) {
      back = G == gClose ? Mix(Hex(0xD9443A), T.Base, State == 2 ? 0.25 : 0.05)
                         : Mix(T.Base, State == 2 ? T.Dark : kWhite, State == 2 ? 0.35 : 0.3);
      FillRound(i, box, 3, Flat(back));
      StrokeRound(i, box, 3, Mix(back, kWhite, 0.35), 1, 0.8);
    }
    const TRgb c = T.CaptionText;
    if (G == gClose) {
      Line(i, 6.5, 6.5, 13.5, 13.5, 1.9, c);
      Line(i, 13.5, 6.5, 6.5, 13.5, 1.9, c);
    } else if (G == gMin) {
      Line(i, 6, 13, 14, 13, 2, c);
    } else {
      StrokeRound(i, {8, 5, 15, 11}, 0, c, 1.4);
      FillRound(i, {5, 8, 12, 15}, 0, Flat(back));
      StrokeRound(i, {5, 8, 12, 15}, 0, c, 1.6);
    }
    return A.Put(i);
  };
  t.MDICloseRect = mdi(gClose, 0);
  t.MDICloseActiveRect = mdi(gClose, 1);
  t.MDICloseDownRect = mdi(gClose, 2);
  t.MDIRestoreRect = mdi(gRestore, 0);
  t.MDIRestoreActiveRect = mdi(gRestore, 1);
  t.MDIRestoreDownRect = mdi(gRestore, 2);
  t.MDIMinRect = mdi(gMin, 0);
  t.MDIMinActiveRect = mdi(gMin, 1);
  t.MDIMinDownRect = mdi(gMin, 2);

  if (Has("officeribbonbutton")) Button("officeribbonbutton", 22, 22, false);
  if (Has("officemenubutton")) Button("officemenubutton", 54, 24, false, true);
}

}  // namespace skingen::impl
