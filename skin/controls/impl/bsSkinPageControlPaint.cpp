// The skinned page control's painting: the frame or the default border, the client background
// without tabs, the tab strip composed in one buffer and each tab through a bitmap of its own.
#include <algorithm>

#include "platform/gfx/Gdi.h"
#include "platform/gfx/GdiText.h"
#include "platform/win/Window.h"
#include "skin/controls/bsSkinCtrlBase.h"
#include "skin/controls/bsSkinPageControl.h"
#include "skin/core/bsGlyphs.h"
#include "skin/core/bsSkinButtonElements.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinImage.h"
#include "skin/core/bsSkinSections.h"
#include "skin/core/bsSkinStrings.h"

namespace skin {

using namespace pl;

namespace {

// The default look's tab colours (0x00BBGGRR).
constexpr TColor kDefaultTabFrame = static_cast<TColor>(0x00B76B3B);
constexpr TColor kDefaultTabFocused = static_cast<TColor>(0x00E4BCA2);
constexpr TColor kDefaultTabHot = static_cast<TColor>(0x00F3D4C1);

}  // namespace

TRect TbsSkinPageControl::FrameRect() {
  TRect f = DisplayRect();
  if (FIndex == -1) return f;
  f.Left -= ClRect.Left;
  f.Top -= ClRect.Top;
  f.Right += GetRectWidth(SkinRect) - ClRect.Right;
  f.Bottom += GetRectHeight(SkinRect) - ClRect.Bottom;
  return f;
}

TRect TbsSkinPageControl::ActiveTabExtent() {
  const int ti = TabIndex();
  if (ti < 0 || ti >= PageCount() || !AnyTabVisible() || !ActivePage()) return {};
  TRect r = TPageControl::TabRect(ti);
  if (IsNullRect(r)) return {};
  const int d = FIndex == -1 ? 0 : GetRectHeight(ActiveTabRect) - GetRectHeight(TabRect);
  switch (TabPosition()) {
    case tpTop: r.Bottom += d; break;
    case tpBottom: r.Top -= d; break;
    case tpLeft: r.Right += d; break;
    case tpRight: r.Left -= d; break;
  }
  return r;
}

void TbsSkinPageControl::PaintWindow(HDC DC) {
  if (Width() <= 0 || Height() <= 0) return;
  GetSkinData();
  const int saved = SaveDC(DC);
  TCanvas* c = Canvas();
  c->SetHandle(DC);
  if (FIndex == -1)
    PaintDefaultBackground(c);
  else if (!FHideBorder)
    PaintSkinFrame(c);
  DrawTabs(c);
  c->SetHandle(HDC());
  RestoreDC(DC, saved);
}

void TbsSkinPageControl::PaintDefaultBackground(TCanvas* C) {
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(clBtnFace);
  C->FillRect(ClientRect());
  if (FHideBorder) return;
  TRect r = DisplayRect();
  InflateRect(&r, 1, 1);
  C->Brush()->SetColor(clBtnShadow);
  C->FrameRect(r);
}

void TbsSkinPageControl::PaintSkinFrame(TCanvas* C) {
  if (!Picture) return;
  const TRect f = FrameRect();
  const int w = GetRectWidth(f), h = GetRectHeight(f);
  if (w <= 0 || h <= 0) return;
  const int dw = w - GetRectWidth(SkinRect), dh = h - GetRectHeight(SkinRect);
  TBitmap leftB, topB, rightB, bottomB;
  CreateSkinBorderImages(LTPoint, RTPoint, LBPoint, RBPoint, ClRect, LTPoint, {RTPoint.X + dw, RTPoint.Y},
                         {LBPoint.X, LBPoint.Y + dh}, {RBPoint.X + dw, RBPoint.Y + dh},
                         {ClRect.Left, ClRect.Top, ClRect.Right + dw, ClRect.Bottom + dh}, &leftB, &topB, &rightB,
                         &bottomB, Picture, SkinRect, w, h, LeftStretch, TopStretch, RightStretch, BottomStretch);
  const HDC dc = C->Handle();
  const int saved = SaveDC(dc);
  const TRect ext = ActiveTabExtent();
  if (!IsNullRect(ext) && !FHideTabs && Style() == tsTabs)
    ExcludeClipRect(dc, ext.Left, ext.Top, ext.Right, ext.Bottom);
  C->Draw(f.Left, f.Top, &topB);
  C->Draw(f.Left, f.Top + topB.Height(), &leftB);
  C->Draw(f.Left + w - rightB.Width(), f.Top + topB.Height(), &rightB);
  C->Draw(f.Left, f.Top + h - bottomB.Height(), &bottomB);
  RestoreDC(dc, saved);
  C->Refresh();
}

void TbsSkinPageControl::PaintClientBackground(HDC DC) {
  if (!DC) return;
  TCanvas c;
  c.SetHandle(DC);
  TBitmap buf;
  TBitmap* src = nullptr;
  if (BGPictureIndex == -1) {
    if (Picture && !IsNullRect(ClRect)) {
      buf.SetSize(GetRectWidth(ClRect), GetRectHeight(ClRect));
      buf.Canvas()->CopyRect({0, 0, buf.Width(), buf.Height()}, Picture->Canvas(),
                             {SkinRect.Left + ClRect.Left, SkinRect.Top + ClRect.Top, SkinRect.Left + ClRect.Right,
                              SkinRect.Top + ClRect.Bottom});
      src = &buf;
    }
  } else {
    src = FSD->ActivePicture(BGPictureIndex);
  }
  if (!src) {
    c.Brush()->SetColor(clBtnFace);
    c.FillRect({0, 0, Width(), Height()});
  } else if (StretchEffect) {
    DrawStretchedBG(&c, src, 0, 0, Width(), Height(), StretchType);
  } else {
    DrawTiledBG(&c, src, Width(), Height());
  }
  c.SetHandle(HDC());
}

void TbsSkinPageControl::DrawTabs(TCanvas* ACanvas) {
  if (FHideTabs || PageCount() == 0 || !HandleAllocated()) return;
  GetSkinData();
  if (FIndex == -1) {
    int i = 0;
    for (int p = 0; p < PageCount(); ++p) {
      if (!Pages(p)->TabVisible()) continue;
      DrawTab(p, TPageControl::TabRect(i), i == TabIndex(), i == FActiveTabIndex, ACanvas);
      ++i;
    }
    return;
  }
  const TRect f = FrameRect();
  const int W = Width(), H = Height();
  TRect strip;
  switch (TabPosition()) {
    case tpTop: strip = {0, 0, W, f.Top}; break;
    case tpBottom: strip = {0, f.Bottom, W, H}; break;
    case tpLeft: strip = {0, 0, f.Left, H}; break;
    case tpRight: strip = {f.Right, 0, W, H}; break;
  }
  if (IsNullRect(strip)) return;
  TBitmap buffer;
  buffer.SetSize(strip.Width(), strip.Height());
  TRect bg = TabsBGRect;
  if (IsNullRect(bg)) {
    bg = ClRect;
    OffsetRect(&bg, SkinRect.Left, SkinRect.Top);
  }
  if (FTabsBGTransparent) {
    const HDC bdc = buffer.Canvas()->Handle();
    const int saved = SaveDC(bdc);
    OffsetViewportOrgEx(bdc, -strip.Left, -strip.Top, nullptr);
    DrawParentImage(this, bdc);
    RestoreDC(bdc, saved);
    buffer.Canvas()->Refresh();
  } else if (Picture && !IsNullRect(bg)) {
    TBitmap piece;
    piece.SetSize(bg.Width(), bg.Height());
    piece.Canvas()->CopyRect({0, 0, bg.Width(), bg.Height()}, Picture->Canvas(), bg);
    DrawTiledBG(buffer.Canvas(), &piece, buffer.Width(), buffer.Height());
  } else {
    buffer.Canvas()->Brush()->SetColor(clBtnFace);
    buffer.Canvas()->FillRect({0, 0, buffer.Width(), buffer.Height()});
  }
  int activePage = 0;
  int i = 0;
  for (int p = 0; p < PageCount(); ++p) {
    if (!Pages(p)->TabVisible()) continue;
    if (i == TabIndex()) {
      activePage = p;
    } else {
      TRect r = TPageControl::TabRect(i);
      OffsetRect(&r, -strip.Left, -strip.Top);
      DrawTab(p, r, false, i == FActiveTabIndex, buffer.Canvas());
    }
    ++i;
  }
  const HDC dc = ACanvas->Handle();
  const int saved = SaveDC(dc);
  const TRect ext = ActiveTabExtent();
  if (!IsNullRect(ext) && !FHideTabs) ExcludeClipRect(dc, ext.Left, ext.Top, ext.Right, ext.Bottom);
  ACanvas->Draw(strip.Left, strip.Top, &buffer);
  RestoreDC(dc, saved);
  ACanvas->Refresh();
  const int ti = TabIndex();
  if (ti >= 0 && ti < PageCount()) {
    TRect r = TPageControl::TabRect(ti);
    const int d = GetRectHeight(ActiveTabRect) - GetRectHeight(TabRect);
    if (d != 0 && Style() == tsTabs) {
      if (TabPosition() == tpBottom) OffsetRect(&r, 0, -d);
      if (TabPosition() == tpRight) OffsetRect(&r, -d, 0);
    }
    DrawTab(activePage, r, true, ti == FActiveTabIndex, ACanvas);
  }
}

bool TbsSkinPageControl::DrawButtonElement(TBitmap* B, const String& AName, bool Down, bool Hot, TColor& AFontColor) {
  if (!FSD) return false;
  const int index = FSD->GetControlIndex(AName);
  if (index == -1) return false;
  const auto* e = dynamic_cast<const TbsDataSkinButtonControl*>(FSD->CtrlList[index].get());
  TBitmap* pic = e ? FSD->ActivePicture(e->PictureIndex) : nullptr;
  if (!e || !pic) return false;
  const TRect active = IsNullRect(e->ActiveSkinRect) ? e->SkinRect : e->ActiveSkinRect;
  const TRect down = IsNullRect(e->DownSkinRect) ? active : e->DownSkinRect;
  TRect r = e->SkinRect;
  AFontColor = e->FontColor;
  if (Down) {
    r = down;
    AFontColor = e->DownFontColor;
  } else if (Hot) {
    r = active;
    AFontColor = e->ActiveFontColor;
  }
  const int W = B->Width(), H = B->Height();
  const int dw = W - GetRectWidth(e->SkinRect), dh = H - GetRectHeight(e->SkinRect);
  CreateSkinImage(e->LTPoint, e->RTPoint, e->LBPoint, e->RBPoint, e->ClRect, e->LTPoint,
                  {e->RTPoint.X + dw, e->RTPoint.Y}, {e->LBPoint.X, e->LBPoint.Y + dh},
                  {e->RBPoint.X + dw, e->RBPoint.Y + dh},
                  {e->ClRect.Left, e->ClRect.Top, e->ClRect.Right + dw, e->ClRect.Bottom + dh}, B, pic, r, W, H, true,
                  e->LeftStretch, e->TopStretch, e->RightStretch, e->BottomStretch, e->StretchEffect,
                  e->StretchType);
  return true;
}

void TbsSkinPageControl::DrawTab(int PageIndex, const TRect& Rct, bool Active, bool MouseIn, TCanvas* Cnvs) {
  if (FHideTabs || PageIndex < 0 || PageIndex >= PageCount()) return;
  TTabSheet* page = Pages(PageIndex);
  auto* sheet = dynamic_cast<TbsSkinCustomTabSheet*>(page);
  const bool side = TabPosition() == tpLeft || TabPosition() == tpRight;
  int W = Rct.Width(), H = Rct.Height();
  if (side) std::swap(W, H);
  if (W <= 0 || H <= 0) return;
  const bool hasImage = FImages && page->ImageIndex() >= 0 && page->ImageIndex() < FImages->Count();
  const bool focused = Focused();
  TBitmap b;
  b.SetSize(W, H);
  TCanvas* c = b.Canvas();
  const TbsResourceStrData* rs = FSD ? FSD->ResourceStrData() : nullptr;

  if (FIndex == -1) {
    TRect all{0, 0, W, H};
    if (MouseIn && !Active) {
      c->Brush()->SetColor(kDefaultTabHot);
      c->FillRect(all);
    } else if (Active) {
      c->Brush()->SetColor(kDefaultTabFrame);
      c->FillRect(all);
      InflateRect(&all, -1, -1);
      c->Brush()->SetColor(focused ? kDefaultTabFocused : kDefaultTabHot);
      c->FillRect(all);
    } else {
      c->Brush()->SetColor(clBtnFace);
      c->FillRect(all);
    }
    c->Font()->Assign(Font());
    if (rs) c->Font()->SetCharset(rs->CharSet);
  } else {
    if (UseSkinFont) {
      c->Font()->SetName(FontName);
      c->Font()->SetStyle(FontStyle);
      c->Font()->SetHeight(FontHeight);
    } else {
      c->Font()->Assign(Font());
    }
    c->Font()->SetCharset(rs ? rs->CharSet : Font()->Charset());
    if (Style() != tsTabs) {
      TColor fc = FontColor;
      if (DrawButtonElement(&b, ButtonTabSkinDataName, Active, MouseIn, fc)) c->Font()->SetColor(fc);
    } else if (Picture) {
      TRect state = ActiveTabRect;
      if (MouseIn && !Active && !IsNullRect(MouseInTabRect))
        state = MouseInTabRect;
      else if (Active && focused)
        state = FocusTabRect;
      else if (!Active)
        state = TabRect;
      c->Font()->SetColor(MouseIn && !Active ? MouseInFontColor
                          : Active && focused ? FocusFontColor
                          : Active             ? ActiveFontColor
                                               : FontColor);
      if (TabHeight() > 0) {
        if (Active) {
          const int da = GetRectHeight(ActiveTabRect) - GetRectHeight(TabRect);
          const int df = GetRectHeight(FocusTabRect) - GetRectHeight(TabRect);
          if (da > 0)
            H += da;
          else if (focused && df > 0)
            H += df;
          b.SetSize(W, H);
        }
        const int q = GetRectHeight(TabRect) / 4;
        DrawSkinImageSizeTo(&b, Picture, state,
                            {TabLeftOffset, q, GetRectWidth(state) - TabRightOffset, GetRectHeight(state) - q}, true);
      } else {
        CreateHSkinImage(TabLeftOffset, TabRightOffset, &b, Picture, state, W, H, TabStretchEffect);
        H = b.Height();
      }
      if (Active && Rct.Left == 0 && !IsNullRect(TabLeftBottomActiveRect) && !MultiLine() && !side) {
        const TRect lb = focused ? TabLeftBottomFocusRect : TabLeftBottomActiveRect;
        c->CopyRect({0, H - lb.Height(), lb.Width(), H}, Picture->Canvas(), lb);
      }
    }
    if (TabPosition() == tpBottom) FlipVertBitmap(&b);
  }
  c = b.Canvas();
  c->Brush()->SetStyle(bsClear);

  if (side && FTextInHorizontal) {
    if (TabPosition() == tpLeft)
      Rotate90_1Bitmap(&b);
    else
      Rotate90_2Bitmap(&b);
    c = b.Canvas();
  }
  TRect box{0, 0, b.Width(), b.Height()};
  if (FIndex != -1 && ShowFocus && focused && Active) {
    TRect fr = box;
    InflateRect(&fr, -FocusOffsetX, -FocusOffsetY);
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(FSD->SkinColors()->cBtnFace());
    DrawDottedFocusRect(c, fr);
    c->Brush()->SetStyle(bsClear);
  }
  int shift = 0;
  if (FIndex != -1 && GetRectHeight(TabRect) != GetRectHeight(ActiveTabRect) && !Active)
    shift = TabPosition() == tpTop || TabPosition() == tpLeft ? 2 : -2;
  if (!hasImage) OffsetRect(&box, 0, shift);
  const int closeRoom = FShowCloseButtons ? FCloseSize + 2 : 0;
  const int cut = FIndex == -1 ? closeRoom : closeRoom + 3;
  String caption = page->Caption();
  if (OnDrawSkinTab) {
    OnDrawSkinTab(PageIndex, TRect{0, 0, b.Width(), b.Height()}, Active, MouseIn, c);
    box.Right -= cut;
  } else if (hasImage || FTabExtededDraw) {
    if (FTabExtededDraw) {
      TRect r = box;
      r.Right -= closeRoom;
      DrawImageAndText(c, r, FTabMargin, FTabSpacing, FTabLayout, caption, hasImage ? page->ImageIndex() : -1,
                       FImages, false, page->Enabled(), false, clNone);
    } else {
      DrawCenteredImageAndText(c, b.Width() - closeRoom, b.Height(), caption, FImages, page->ImageIndex(),
                               page->Enabled(), shift);
    }
    box.Right -= cut;
  } else {
    box.Right -= cut;
    RECT r = box;
    DrawText(c->Handle(), caption, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  }
  if (FShowCloseButtons && sheet) {
    if (!MouseIn) sheet->ButtonMouseIn = false;
    DrawCloseButton(c, &b, PageIndex, {box.Right, box.Top + (hasImage ? shift : 0), b.Width(), box.Bottom}, b.Width(),
                    b.Height());
  }
  if (side && !FTextInHorizontal) {
    if (TabPosition() == tpLeft)
      DrawRotated90_1(Cnvs, &b, Rct.Left, Rct.Top);
    else
      DrawRotated90_2(Cnvs, &b, Rct.Left, Rct.Top);
  } else {
    Cnvs->Draw(Rct.Left, Rct.Top, &b);
  }
}

void TbsSkinPageControl::DrawCloseButton(TCanvas* C, TBitmap* B, int PageIndex, TRect R, int W, int H) {
  auto* sheet = dynamic_cast<TbsSkinCustomTabSheet*>(Pages(PageIndex));
  if (!sheet) return;
  const bool down = sheet->ButtonMouseDown && sheet->ButtonMouseIn, hot = sheet->ButtonMouseIn;
  const int mid = R.Top + R.Height() / 2;
  TRect button;
  if (FIndex == -1) {
    button = {R.Left, mid - 7, R.Left + 14, mid + 7};
    DrawCloseGlyph(C, R.Left + 2, mid - 5, hot ? clWhite : clBlack);
  } else if (IsNullRect(CloseButtonRect)) {
    TBitmap bb;
    bb.SetSize(FCloseSize, FCloseSize);
    TColor fc = clBlack;
    if (!DrawButtonElement(&bb, "resizetoolbutton", down, hot, fc)) return;
    DrawCloseGlyph(bb.Canvas(), bb.Width() / 2 - 5, bb.Height() / 2 - 5, fc);
    const int y = mid - bb.Height() / 2;
    C->Draw(R.Left, y, &bb);
    button = {R.Left, y, R.Left + bb.Width(), y + bb.Height()};
  } else {
    const TRect src = down ? CloseButtonDownRect : hot ? ClosebuttonActiveRect : CloseButtonRect;
    const int y = mid - src.Height() / 2;
    button = {R.Left, y, R.Left + src.Width(), y + src.Height()};
    if (ButtonTransparent) {
      TBitmap t;
      t.SetSize(src.Width(), src.Height());
      t.Canvas()->CopyRect({0, 0, src.Width(), src.Height()}, Picture->Canvas(), src);
      t.SetTransparent(true);
      t.SetTransparentMode(tmFixed);
      t.SetTransparentColor(ButtonTransparentColor);
      C->Draw(R.Left, y, &t);
    } else {
      C->CopyRect(button, Picture->Canvas(), src);
    }
  }
  (void)B;
  if (TabPosition() == tpLeft && !FTextInHorizontal)
    sheet->ButtonRect = {button.Top, W - button.Right, button.Bottom, W - button.Left};
  else if (TabPosition() == tpRight && !FTextInHorizontal)
    sheet->ButtonRect = {H - button.Bottom, button.Left, H - button.Top, button.Right};
  else
    sheet->ButtonRect = button;
}

}  // namespace skin
