// The main menu bar of the user skins: the bar strip, its items (normal through the bar's
// background, hot as a soft rounded tile, down in the selection colour) and the maximized
// child's four buttons drawn on the bar.

#include "tools/skingen/SkinBuilderImpl.h"

namespace skingen::impl {

namespace {
constexpr int kBarW = 60, kBarH = 24, kItemW = 30, kItemH = 22, kButton = 18;
}  // namespace

void TBuilder::MenuBar() {
  // The bar: the tool-bar gradient with a hairline under it.
  TImage bar(kBarW, kBarH, T.Face);
  FillRound(bar, {0, 0, kBarW, kBarH - 1.0}, 0, T.Bar());
  Line(bar, 0, kBarH - 0.5, kBarW, kBarH - 0.5, 1, Mix(T.Border, T.Face, 0.3));
  auto& b = Control<TbsDataSkinMainMenuBar>("mainmenubar");
  b.SkinRect = A.Put(bar);
  b.ItemsRect = {3, 1, kBarW - 3, 1 + kItemH};
  b.MenuBarItem = "menubaritem";
  b.MinButton = "menubarminbutton";
  b.MaxButton = "menubarmaxbutton";
  b.CloseButton = "menubarclosebutton";
  b.SysMenuButton = "menubarsysmenubutton";
  b.TrackMarkColor = ToColor(T.Glyph);
  b.TrackMarkActiveColor = ToColor(T.Accent);
  b.StretchEffect = true;
  b.ItemTransparent = true;

  // Items: the parts of the bar under them, with the state drawn over.
  const TImage under = bar.Copy(0, 1, kItemW, kItemH);
  const TBox tile{1, 1, kItemW - 1.0, kItemH - 1.0};
  TImage normal = under;
  TImage hot = under;
  FillRound(hot, tile, 3, {{0, T.HotTop}, {1, T.HotBottom}});
  StrokeRound(hot, tile, 3, T.HotBorder, 1, 0.7);
  TImage down = under;
  FillRound(down, tile, 3, {{0, Mix(T.Select, T.Dark, 0.12)}, {1, T.Select}});
  StrokeRound(down, tile, 3, Mix(T.Select, T.Dark, 0.35), 1, 0.8);
  auto& m = Object<TbsDataSkinMainMenuBarItem>("menubaritem");
  m.ActivePictureIndex = 0;
  m.SkinRectInAPicture = true;
  m.SkinRect = A.Put(normal);
  m.ActiveSkinRect = A.Put(hot);
  m.DownRect = A.Put(down);
  m.TextRct = {9, 0, kItemW - 9, kItemH};
  m.ItemLO = m.ItemRO = 5;
  m.StretchEffect = true;
  m.Morphing = true;
  m.MorphKind = mkDefault;
  SetFont(m, ToColor(T.FaceText));
  m.ActiveFontColor = ToColor(T.FaceText);
  m.DownFontColor = ToColor(T.SelectText);
  m.UnEnabledFontColor = ToColor(T.DisText);

  // Child buttons: 2 px glyphs on the bar, a soft tile when hot, a red tile for close.
  enum TGlyph { gMin, gRestore, gClose, gSysMenu };
  const TImage buttonUnder = bar.Copy(0, (kBarH - kButton) / 2, kButton, kButton);
  const auto face = [&](TGlyph G, int State /*0 normal 1 hot 2 down*/) {
    TImage i = buttonUnder;
    const TBox box{0, 0, kButton, kButton};
    TRgb c = T.Glyph;
    if (State > 0 && G == gClose) {
      const TRgb red = Hex(State == 1 ? 0xE0483E : 0xB8302A);
      FillRound(i, box, 3, {{0, Lighten(red, 0.18)}, {1, red}});
      StrokeRound(i, box, 3, Darken(red, 0.3), 1, 0.8);
      c = kWhite;
    } else if (State > 0) {
      FillRound(i, box, 3, State == 1 ? TShade{{0, T.HotTop}, {1, T.HotBottom}} : TShade{{0, T.DownTop}, {1, T.DownBottom}});
      StrokeRound(i, box, 3, State == 1 ? T.HotBorder : T.DownBorder, 1, 0.7);
    }
    const double s = State == 2 ? 1 : 0;  // pressed content 1 px down-right
    switch (G) {
      case gMin: Line(i, 5 + s, 12 + s, 13 + s, 12 + s, 2, c); break;
      case gRestore:
        StrokeRound(i, {7.5 + s, 3.5 + s, 14.5 + s, 10.5 + s}, 1, c, 1.2);
        StrokeRound(i, {4.5 + s, 6.5 + s, 11.5 + s, 13.5 + s}, 1, c, 1.6);
        break;
      case gClose:
        Line(i, 5.5 + s, 5.5 + s, 12.5 + s, 12.5 + s, 1.9, c);
        Line(i, 12.5 + s, 5.5 + s, 5.5 + s, 12.5 + s, 1.9, c);
        break;
      case gSysMenu:
        FillRound(i, {3 + s, 3 + s, 15 + s, 15 + s}, 3, {{0, Lighten(T.Accent, 0.25)}, {1, T.Accent}});
        StrokeRound(i, {3 + s, 3 + s, 15 + s, 15 + s}, 3, Mix(T.Accent, kBlack, 0.35), 1);
        Polyline(i, {7.5 + s, 6 + s, 11.5 + s, 9 + s, 7.5 + s, 12 + s, 7.5 + s, 6 + s}, 1.2, kWhite);
        break;
    }
    return i;
  };
  struct TButton {
    const char* Name;
    TbsStdCommand Command;
    TGlyph Glyph;
  };
  const TButton buttons[] = {{"menubarminbutton", cmMinimize, gMin},
                             {"menubarmaxbutton", cmMaximize, gRestore},
                             {"menubarclosebutton", cmClose, gClose},
                             {"menubarsysmenubutton", cmSysMenu, gSysMenu}};
  for (const TButton& t : buttons) {
    StdButtonFaces(Object<TbsDataSkinMainMenuBarButton>(t.Name), t.Command,
                   [&](int State) { return face(t.Glyph, State); });
  }
}

}  // namespace skingen::impl
