// The faces of the combo box: the default look, the skinned look in both size modes, the tool
// button style, the drop button and the item area.
#include <algorithm>
#include <cctype>

#include "platform/gfx/Gdi.h"
#include "platform/gfx/GdiText.h"
#include "skin/controls/bsSkinComboBox.h"
#include "skin/controls/bsSkinEdit.h"
#include "skin/core/bsGlyphs.h"
#include "skin/core/bsSkinButtonElements.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinImage.h"
#include "skin/core/bsTextDraw.h"

namespace skin {

using namespace pl;

namespace {

constexpr TColor kBlueFrame = static_cast<TColor>(RGB(59, 107, 183));
constexpr TColor kPressedFill = static_cast<TColor>(RGB(162, 188, 228));
constexpr TColor kHotFill = static_cast<TColor>(RGB(193, 212, 243));

void FrameAndFill(TCanvas* C, const TRect& R, TColor Frame, TColor Fill) {
  C->Brush()->SetColor(Frame);
  C->FrameRect(R);
  C->Brush()->SetColor(Fill);
  C->FillRect(TRect{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1});
}

// A tab stop line: its value when every character is a decimal digit, else 0.
int TabStopFromText(const String& S) {
  if (S.empty() || S.size() > 9) return 0;
  for (char c : S)
    if (c < '0' || c > '9') return 0;
  return std::stoi(S);
}

const TbsDataSkinButtonControl* ButtonElement(TbsSkinData* SD, std::initializer_list<const char*> Names) {
  return SD && !SD->Empty ? FindButtonElement(*SD, Names) : nullptr;
}

// The element at a new size W × H from state rect R, its corners kept.
void BuildButtonImage(const TbsDataSkinButtonControl& E, TBitmap* Pic, const TRect& R, int W, int H,
                      TBitmap* B) {
  const int dx = W - GetRectWidth(E.SkinRect), dy = H - GetRectHeight(E.SkinRect);
  CreateSkinImage(E.LTPoint, E.RTPoint, E.LBPoint, E.RBPoint, E.ClRect, E.LTPoint,
                  TPoint{E.RTPoint.X + dx, E.RTPoint.Y}, TPoint{E.LBPoint.X, E.LBPoint.Y + dy},
                  TPoint{E.RBPoint.X + dx, E.RBPoint.Y + dy},
                  TRect{E.ClRect.Left, E.ClRect.Top, E.ClRect.Right + dx, E.ClRect.Bottom + dy}, B, Pic, R, W,
                  H, true, E.LeftStretch, E.TopStretch, E.RightStretch, E.BottomStretch, E.StretchEffect,
                  E.StretchType);
}

// Marker rect Src of the element's picture, keyed by its transparent colour, centred in R.
void DrawMarker(TCanvas* C, const TbsDataSkinButtonControl& E, TBitmap* Pic, const TRect& Src, TRect R) {
  if (IsNullRect(Src) || !Pic) return;
  TBitmap m;
  m.SetSize(Src.Width(), Src.Height());
  m.Canvas()->CopyRect(TRect{0, 0, Src.Width(), Src.Height()}, Pic->Canvas(), Src);
  m.SetTransparentColor(E.MenuMarkerTransparentColor);
  m.SetTransparent(true);
  C->Draw(R.Left + (R.Width() - m.Width()) / 2, R.Top + (R.Height() - m.Height()) / 2, &m);
}

}  // namespace

// ---- Shared pieces ------------------------------------------------------------------------------------

void TbsSkinCustomComboBox::DrawTabbedText(TCanvas* C, const String& S, int X0, const TRect& T) {
  int stops[10];
  const int n = std::min(FTabWidths->Count(), 10);
  for (int i = 0; i < n; ++i) stops[i] = TabStopFromText(FTabWidths->Strings(i));
  int y = T.Top + T.Height() / 2 - C->TextHeight(S) / 2;
  if (C->Font()->Height() % 2 != 0) --y;
  TabbedTextOut(C->Handle(), T.Left + X0 + 2, y, S, static_cast<int>(S.size()), n, stops, 0);
  C->Refresh();
}

void TbsSkinCustomComboBox::DrawItemContent(TCanvas* C, int Index, int W, int H, TRect T, const String* AText) {
  if (Index < 0 || Index >= Items()->Count()) return;
  if (OnComboBoxDrawItem) {
    auto h = OnComboBoxDrawItem;
    h(C, Index, W, H, T, CBItem.State);
    return;
  }
  if (FImages) {
    const int n = FImageIndex < 0 ? Index : FImageIndex;
    if (n < FImages->Count()) FImages->Draw(C, T.Left, T.Top + T.Height() / 2 - FImages->Height() / 2, n, true);
    T.Left += FImages->Width() + 2;
  }
  const String s = AText ? *AText : Items()->Strings(Index);
  if (FTabWidths->Count() > 0) DrawTabbedText(C, s, 0, T);
  else DrawVCenteredText(C, s, T);
}

// ---- Default look -------------------------------------------------------------------------------------

void TbsSkinCustomComboBox::DrawDefaultImage(TBitmap* B) {
  CalcLayout();
  if (FToolButtonStyle) {
    DrawToolButtonDefault(B, nullptr);
    return;
  }
  TCanvas* c = B->Canvas();
  const TRect all{0, 0, B->Width(), B->Height()};
  FrameAndFill(c, all, clBtnShadow, FDefaultColor);
  DrawDropButton(c);
  if (!FEdit) DrawItemAreaDefault(c);
}

void TbsSkinCustomComboBox::DrawDropButton(TCanvas* C) {
  if (FIndex == -1) {
    if (Button.Down && Button.MouseIn) FrameAndFill(C, Button.R, kBlueFrame, kPressedFill);
    else if (Button.MouseIn) FrameAndFill(C, Button.R, kBlueFrame, kHotFill);
    else FrameAndFill(C, Button.R, clBtnShadow, clBtnFace);
    DrawSmallArrow(C, Button.R, Enabled() ? clBlack : clBtnShadow, bsArrowDown);
    return;
  }
  TRect state{};
  if (!Enabled() && !IsNullRect(UnEnabledButtonRect)) state = UnEnabledButtonRect;
  else if (Button.Down && Button.MouseIn) state = DownButtonRect;
  else if (Button.MouseIn) state = ActiveButtonRect;
  // In the normal state the face already shows the button.
  if (!IsNullRect(state) && Picture) C->CopyRect(Button.R, Picture->Canvas(), state);
}

void TbsSkinCustomComboBox::DrawItemAreaDefault(TCanvas* C) {
  const int w = CBItem.R.Width(), h = CBItem.R.Height();
  if (w <= 0 || h <= 0) return;
  TBitmap b;
  b.SetSize(w, h);
  TCanvas* bc = b.Canvas();
  bc->Font()->SetName(Font()->Name());
  bc->Font()->SetStyle(Font()->Style());
  bc->Font()->SetHeight(Font()->Height());
  bc->Font()->SetCharset(TextCharset());
  const bool focused = Focused();
  if (focused) {
    bc->Brush()->SetColor(clHighlight);
    bc->Font()->SetColor(clHighlightText);
  } else {
    bc->Brush()->SetColor(FDefaultColor);
    // A disabled control greys its text, as its arrow.
    bc->Font()->SetColor(Enabled() ? DefaultFont()->Color() : clGrayText);
  }
  bc->FillRect(TRect{0, 0, w, h});
  CBItem.State = focused ? TOwnerDrawState{odFocused} : TOwnerDrawState{};
  bc->Brush()->SetStyle(bsClear);
  DrawItemContent(bc, ShownIndex(), w, h, TRect{2, 0, w - 2, h}, nullptr);
  C->Draw(CBItem.R.Left, CBItem.R.Top, &b);
}

// ---- Skinned look -------------------------------------------------------------------------------------

void TbsSkinCustomComboBox::DrawSkinImage(TBitmap* B) {
  CalcLayout();
  if (FToolButtonStyle) {
    DrawToolButtonSkin(B, nullptr);
    return;
  }
  DrawFace(B);
  TCanvas* c = B->Canvas();
  if (FUseSkinSize) DrawDropButton(c);
  else DrawDropButtonFromElement(c);
  if (FEdit) return;
  if (FUseSkinSize) DrawItemAreaSliced(c);
  else DrawItemAreaStretched(c);
}

void TbsSkinCustomComboBox::DrawFace(TBitmap* B) {
  const bool hot = Hot() && !IsNullRect(ActiveSkinRect);
  if (!FUseSkinSize) {
    const TRect fixed{ClRect.Left + 3, ClRect.Top + 1, ClRect.Right - 3, ClRect.Bottom - 1};
    DrawSkinImageSizeTo(B, Picture, hot ? ActiveSkinRect : SkinRect, fixed, true);
    return;
  }
  if (hot) {
    CreateHSkinImage(LTPt.X, GetRectWidth(ActiveSkinRect) - RTPt.X, B, Picture, ActiveSkinRect, Width(),
                     Height(), StretchEffect);
    return;
  }
  TbsSkinCustomControl::DrawSkinImage(B);
}

void TbsSkinCustomComboBox::DrawDropButtonFromElement(TCanvas* C) {
  const TbsDataSkinButtonControl* e = ButtonElement(FSD, {"combobutton", "editbutton", "resizebutton"});
  const int w = Button.R.Width(), h = Button.R.Height();
  if (!e || w <= 0 || h <= 0) return;
  TBitmap* pic = FSD->ActivePicture(e->PictureIndex);
  if (!pic) return;
  const TRect active = IsNullRect(e->ActiveSkinRect) ? e->SkinRect : e->ActiveSkinRect;
  const TRect down = IsNullRect(e->DownSkinRect) ? active : e->DownSkinRect;
  const bool pressed = Button.Down && Button.MouseIn, hot = Button.MouseIn;
  const TRect state = pressed ? down : hot ? active : e->SkinRect;
  const TColor color = pressed ? e->DownFontColor : hot ? e->ActiveFontColor : e->FontColor;
  TBitmap b;
  BuildButtonImage(*e, pic, state, w, h, &b);
  if (IsNullRect(e->MenuMarkerRect)) {
    if (Enabled()) DrawSmallArrow(b.Canvas(), TRect{0, pressed ? 2 : 0, w, h}, color, bsArrowDown);
  } else {
    TRect src = e->MenuMarkerRect;
    if (pressed && !IsNullRect(e->MenuMarkerDownRect)) src = e->MenuMarkerDownRect;
    else if (hot && !IsNullRect(e->MenuMarkerActiveRect)) src = e->MenuMarkerActiveRect;
    TRect r{0, 0, w, h};
    if (pressed) OffsetRect(&r, 0, 1);
    DrawMarker(b.Canvas(), *e, pic, src, r);
  }
  C->Draw(Button.R.Left, Button.R.Top, &b);
}

void TbsSkinCustomComboBox::DrawItemAreaSliced(TCanvas* C) {
  const int W = CBItem.R.Width();
  if (W <= 0) return;
  int H = GetRectHeight(SItemRect);
  if (H <= 0) H = GetRectHeight(FocusItemRect);
  if (H <= 0) H = CBItem.R.Height();
  if (H <= 0) return;
  const bool focused = Focused();
  const bool hover = FMouseIn && !IsNullRect(ActiveItemRect) && !IsNullRect(ActiveSkinRect);
  TBitmap b;
  const auto faceUnder = [&] {
    b.SetSize(W, H);
    b.Canvas()->CopyRect(TRect{0, 0, W, H}, C, CBItem.R);
  };
  if (focused) {
    if (IsNullRect(FocusItemRect)) faceUnder();
    else CreateHSkinImage(ItemLeftOffset, ItemRightOffset, &b, Picture, FocusItemRect, W,
                          GetRectHeight(FocusItemRect), FocusItemStretchEffect);
  } else if (hover) {
    CreateHSkinImage(ItemLeftOffset, ItemRightOffset, &b, Picture, ActiveItemRect, W,
                     GetRectHeight(ActiveItemRect), ItemStretchEffect);
  } else if (!IsNullRect(SItemRect)) {
    CreateHSkinImage(ItemLeftOffset, ItemRightOffset, &b, Picture, SItemRect, W, GetRectHeight(SItemRect),
                     ItemStretchEffect);
  } else {
    faceUnder();
  }
  TRect T = ItemTextRect;
  T.Right += W - (IsNullRect(SItemRect) ? GetRectWidth(ClRect) : GetRectWidth(SItemRect));
  TCanvas* bc = b.Canvas();
  SetItemFont(bc);
  TColor color = focused ? FocusFontColor : (FMouseIn && !IsNullRect(ActiveSkinRect)) ? ActiveFontColor : FontColor;
  if (!Enabled()) color = GetDisabledFontColor();
  bc->Font()->SetColor(color);
  bc->Brush()->SetStyle(bsClear);
  if (!OnComboBoxDrawItem && focused && ShowFocus) DrawDottedFocusRect(bc, TRect{0, 0, b.Width(), b.Height()});
  DrawItemContent(bc, ShownIndex(), b.Width(), b.Height(), T, nullptr);
  C->Draw(CBItem.R.Left, CBItem.R.Top, &b);
}

void TbsSkinCustomComboBox::SetItemFont(TCanvas* C) {
  if (FUseSkinFont) {
    C->Font()->SetName(FontName);
    C->Font()->SetStyle(FontStyle);
    C->Font()->SetHeight(FontHeight);
  } else {
    C->Font()->Assign(DefaultFont());
  }
  C->Font()->SetCharset(TextCharset());
}

void TbsSkinCustomComboBox::DrawItemAreaStretched(TCanvas* C) {
  const int W = CBItem.R.Width(), H = CBItem.R.Height();
  if (W <= 0 || H <= 0) return;
  const bool focused = Focused();
  const bool hover = FMouseIn && !IsNullRect(ActiveItemRect) && !IsNullRect(ActiveSkinRect);
  TBitmap b;
  b.SetSize(W, H);
  const auto faceUnder = [&] { b.Canvas()->CopyRect(TRect{0, 0, W, H}, C, CBItem.R); };
  // The fixed corners of a state image smaller than the normal one.
  const auto corners = [&](const TRect& Src) {
    TRect r{ItemTextRect.Left + 1, ItemTextRect.Top + 1, ItemTextRect.Right - 1, ItemTextRect.Bottom - 1};
    if (GetRectWidth(Src) < GetRectWidth(SItemRect)) r.Right -= GetRectWidth(SItemRect) - GetRectWidth(Src);
    if (GetRectHeight(Src) < GetRectHeight(SItemRect)) r.Bottom -= GetRectHeight(SItemRect) - GetRectHeight(Src);
    return r;
  };
  if (focused) {
    if (IsNullRect(FocusItemRect)) faceUnder();
    else DrawSkinImageSizeTo(&b, Picture, FocusItemRect, corners(FocusItemRect), true);
  } else if (hover) {
    DrawSkinImageSizeTo(&b, Picture, ActiveItemRect, corners(ActiveItemRect), true);
  } else if (!IsNullRect(SItemRect)) {
    DrawSkinImageSizeTo(&b, Picture, SItemRect, ItemTextRect, true);
  } else {
    faceUnder();
  }
  TRect T = ItemTextRect;
  T.Right += W - (IsNullRect(SItemRect) ? GetRectWidth(ClRect) : GetRectWidth(SItemRect));
  T.Bottom += Height() - GetRectHeight(SkinRect);
  TCanvas* bc = b.Canvas();
  SetItemFont(bc);
  bc->Font()->SetColor(focused ? FocusFontColor : (FMouseIn && !IsNullRect(ActiveSkinRect)) ? ActiveFontColor : FontColor);
  bc->Brush()->SetStyle(bsClear);
  if (!OnComboBoxDrawItem && focused && ShowFocus) DrawDottedFocusRect(bc, TRect{0, 0, W, H});
  DrawItemContent(bc, ShownIndex(), W, H, T, nullptr);
  C->Draw(CBItem.R.Left, CBItem.R.Top, &b);
}

// ---- Tool-button style --------------------------------------------------------------------------------

void TbsSkinCustomComboBox::DrawToolButtonDefault(TBitmap* B, const String* AText) {
  TCanvas* c = B->Canvas();
  const int W = B->Width(), H = B->Height();
  const TRect all{0, 0, W, H};
  if (FDropDown) FrameAndFill(c, all, kBlueFrame, kPressedFill);
  else if (FMouseIn || Focused()) FrameAndFill(c, all, kBlueFrame, kHotFill);
  else FrameAndFill(c, all, clBtnShadow, clBtnFace);
  TRect T{2, 2, W - 17, H - 2};
  TRect arrow{W - 15, 0, W, H};
  if (FDropDown) {
    OffsetRect(&T, 2, 2);
    OffsetRect(&arrow, 2, 2);
  }
  c->Font()->Assign(DefaultFont());
  c->Brush()->SetStyle(bsClear);
  DrawItemContent(c, ShownIndex(), W, H, T, AText);
  DrawDropArrow(c, arrow, c->Font()->Color());
}

void TbsSkinCustomComboBox::DrawToolButtonSkin(TBitmap* B, const String* AText) {
  const TbsDataSkinButtonControl* e = ButtonElement(FSD, {"resizetoolbutton", "resizebutton"});
  if (!e) return;
  TBitmap* pic = FSD->ActivePicture(e->PictureIndex);
  const int W = Width(), H = Height();
  const bool hot = FMouseIn || Focused();
  TRect state = FDropDown ? e->DownSkinRect : hot ? e->ActiveSkinRect : e->SkinRect;
  if (IsNullRect(state)) state = e->SkinRect;
  if (IsNullRect(state)) state = e->ActiveSkinRect;
  if (pic) BuildButtonImage(*e, pic, state, W, H, B);
  TCanvas* c = B->Canvas();
  if (FUseSkinFont) {
    c->Font()->SetName(e->FontName);
    c->Font()->SetStyle(e->FontStyle);
    c->Font()->SetHeight(e->FontHeight);
  } else {
    c->Font()->Assign(DefaultFont());
  }
  c->Font()->SetCharset(TextCharset());
  c->Font()->SetColor(FDropDown ? e->DownFontColor : hot ? e->ActiveFontColor
                                                      : Enabled() ? e->FontColor : e->DisabledFontColor);
  c->Brush()->SetStyle(bsClear);
  DrawItemContent(c, ShownIndex(), W, H, TRect{2, 2, W - 17, H - 2}, AText);
  const TRect arrow{W - 15, 0, W, H};
  if (!IsNullRect(e->MenuMarkerRect)) {
    TRect src = e->MenuMarkerRect;
    if (FDropDown && !IsNullRect(e->MenuMarkerDownRect)) src = e->MenuMarkerDownRect;
    else if (hot && !IsNullRect(e->MenuMarkerActiveRect)) src = e->MenuMarkerActiveRect;
    if (FDropDown && IsNullRect(e->MenuMarkerDownRect) && !IsNullRect(e->MenuMarkerActiveRect))
      src = e->MenuMarkerActiveRect;
    DrawMarker(c, *e, pic, src, arrow);
  } else {
    DrawDropArrow(c, arrow, FDropDown ? e->DownFontColor : c->Font()->Color());
  }
}

// ---- Painting elsewhere -------------------------------------------------------------------------------

void TbsSkinCustomComboBox::PaintSkinTo(TCanvas* C, int X, int Y, const String& AText) {
  if (!C || Width() <= 0 || Height() <= 0) return;
  TBitmap b;
  b.SetSize(Width(), Height());
  GetSkinData();
  if (FToolButtonStyle) {
    CalcLayout();
    if (FIndex == -1) DrawToolButtonDefault(&b, &AText);
    else DrawToolButtonSkin(&b, &AText);
  } else {
    CalcLayout();
    TCanvas* bc = b.Canvas();
    if (FIndex == -1) {
      FrameAndFill(bc, TRect{0, 0, b.Width(), b.Height()}, clBtnShadow, FDefaultColor);
      DrawDropButton(bc);
      bc->Font()->Assign(DefaultFont());
    } else {
      DrawFace(&b);
      if (FUseSkinSize) DrawDropButton(bc);
      else DrawDropButtonFromElement(bc);
      bc->Font()->SetStyle(FontStyle);
      bc->Font()->SetColor(FontColor);
      bc->Font()->SetHeight(FontHeight);
      bc->Font()->SetName(FontName);
    }
    bc->Brush()->SetStyle(bsClear);
    if (FTabWidths->Count() > 0) DrawTabbedText(bc, AText, 0, CBItem.R);
    else DrawVCenteredText(bc, AText, CBItem.R);
  }
  C->Draw(X, Y, &b);
}

}  // namespace skin
