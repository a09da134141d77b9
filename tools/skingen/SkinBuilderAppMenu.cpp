// The application menu's element "appmenu": the frame around the shown page, the item column's and
// the page area's backgrounds, the hot command and page items, the current page's item, the back
// button, the caption's piece over the column and the size grip.
#include "skin/core/bsSkinViewElements.h"
#include "tools/skingen/SkinBuilderImpl.h"

namespace skingen::impl {

namespace {

constexpr int kFrame = 40;   // the page frame's image
constexpr int kMenuItemW = 60;   // item images, stretched between their ends
constexpr int kCmdH = 28;    // a command item's height
constexpr int kPageH = 36;   // a page item's height
constexpr int kBack = 22;    // the back button
constexpr int kGrip = 12;    // the size grip

}  // namespace

void TBuilder::AppMenu() {
  if (!Has("appmenu")) return;
  auto& m = Control<TbsDataSkinAppMenu>("appmenu");
  const bool dark = T.P.DarkLook;
  const TRgb outline = dark ? T.Dark : Mix(T.Border, T.Base, 0.35);

  // The page's frame: a one-pixel outline, a light line inside it and the calm content colour.
  TImage frame(kFrame, kFrame, T.Content);
  StrokeRound(frame, {0, 0, kFrame, kFrame}, 0, outline);
  StrokeRound(frame, {1, 1, kFrame - 1, kFrame - 1}, 0, dark ? Mix(T.Content, T.Light, 0.4) : kWhite, 1,
              dark ? 0.5 : 0.9);
  SetNine(m, A.Put(frame), 3, 3, 3, 3);
  m.ClRect = {2, 2, kFrame - 2, kFrame - 2};
  m.PageOffset = 10;

  // Backgrounds (pictures after the control atlas, which is put in front at the end): the item
  // column a calm light shade of the palette, the page area a quieter one around the page's frame.
  // Both are flat, so the item and button pictures sit on them seamlessly.
  const TRgb column = dark ? Mix(T.Face, T.Light, 0.3) : Mix(T.Light, kWhite, 0.45);
  const TRgb pageArea = dark ? Mix(T.Face, T.Dark, 0.35) : Mix(T.Face, kWhite, 0.35);
  m.BGPictureIndex = Picture(TImage(8, 8, column), "_appmenu.bmp");
  m.BGStretchEffect = true;
  m.BGPagePictureIndex = Picture(TImage(8, 8, pageArea), "_appmenupage.bmp");
  m.BGPageStretchEffect = true;

  // Items: a hot command is a soft rounded highlight; a hot page item a larger one; the item of the
  // shown page carries the accent and a notch pointing into the page.
  const auto item = [&](int H, int Kind /*0 hot command 1 hot page 2 current page*/) {
    TImage i(kMenuItemW, H, column);
    const TBox box{0.5, 0.5, kMenuItemW - 0.5, H - 0.5};
    if (Kind == 2) {
      const TRgb fill = dark ? Mix(T.Light, T.Accent, 0.3) : Mix(T.Light, kWhite, 0.2);
      FillRound(i, box, 3, {{0, Mix(fill, kWhite, dark ? 0.1 : 0.5)}, {1, fill}});
      StrokeRound(i, box, 3, dark ? T.Accent : Mix(T.Accent, T.Dark, 0.2));
      Line(i, 2.5, 4, 2.5, H - 4, 2, T.Accent);
      // The notch: a small triangle in the page area's colour at the right end.
      for (int y = 0; y < 9; ++y)
        for (int x = 0; x <= std::min(y, 8 - y); ++x) i.Set(kMenuItemW - 1 - x, H / 2 - 4 + y, pageArea);
    } else {
      const TRgb fill = T.ItemHot;
      FillRound(i, box, 3, {{0, Mix(fill, kWhite, dark ? 0.08 : 0.45)}, {1, fill}});
      StrokeRound(i, box, 3, Mix(T.Accent, dark ? T.Dark : kWhite, 0.35), 1, Kind == 1 ? 1 : 0.85);
    }
    return A.Put(i);
  };
  m.ItemRect = item(kCmdH, 0);
  m.PageItemRect = item(kPageH, 1);
  m.PageItemActiveRect = item(kPageH, 2);
  m.ItemOffset1 = m.ItemOffset2 = 4;
  m.PageItemOffset1 = 4;
  m.PageItemOffset2 = 10;
  SetFont(m, ToColor(T.FaceText));
  m.FontPageHeight = 15;
  m.FontPageColor = m.ActiveFontColor = m.ActiveFontPageColor = ToColor(T.FaceText);
  m.DisabledFontColor = ToColor(T.DisText);

  // The back button: a round button with a left-pointing arrow, lighter when hot.
  const auto back = [&](bool Hot) {
    TImage i(kBack, kBack, column);
    const TRgb fill = Hot ? Mix(T.Accent, kWhite, 0.15) : T.Base;
    Disc(i, kBack / 2.0, kBack / 2.0, kBack / 2.0 - 0.5, {{0, Mix(fill, kWhite, 0.3)}, {1, fill}});
    Ring(i, kBack / 2.0, kBack / 2.0, kBack / 2.0 - 0.5, 1, Mix(fill, T.Dark, 0.4));
    const double c = kBack / 2.0;
    Polyline(i, {c + 1, c - 5, c - 4, c, c + 1, c + 5}, 2, T.CaptionText);
    Line(i, c - 3.5, c, c + 5, c, 2, T.CaptionText);
    return i;
  };
  m.BackButtonRect = A.Put(back(false));
  m.BackButtonActiveRect = A.Put(back(true));

  // No line along the top: the menu sits right under the caption, whose piece over the column must
  // run on into the column without a seam.

  // The caption's piece over the item column: the column rising into the form's caption, lit at
  // the top and open at the bottom where the menu goes on. It is stretched to the column's width,
  // so it has no side edges or corners to smear.
  constexpr int CT = 5, CH = kCaptionHeight - CT;
  TImage cap(8, CH, column);
  FillRound(cap, {0, 0, 8, CH}, 0, {{0, dark ? Mix(column, T.Light, 0.35) : Mix(column, kWhite, 0.7)}, {1, column}});
  Line(cap, 0, 0.5, 8, 0.5, 1, outline);
  Line(cap, 0, 1.5, 8, 1.5, 1, dark ? T.Light : kWhite, dark ? 0.3 : 0.8);
  m.CaptionRect = A.Put(cap);
  m.CaptionLeftOffset = kBorderWidth;
  m.CaptionTopOffset = CT;

  // The size grip: three diagonal rows of small dots in the corner.
  TImage grip(kGrip, kGrip, kKey);
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k <= r; ++k) {
      const int x = kGrip - 3 - (r - k) * 4, y = kGrip - 3 - k * 4;
      grip.Set(x + 1, y + 1, dark ? T.Dark : kWhite);
      grip.Set(x, y, dark ? T.Light : Mix(T.Border, T.Dark, 0.3));
    }
  m.GripperRect = A.Put(grip);
  m.GripperTransparentColor = ToColor(kKey);
}

}  // namespace skingen::impl
