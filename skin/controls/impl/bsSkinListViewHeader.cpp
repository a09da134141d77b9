// The skinned list view's column header: subclassed, painted section by section from a button
// element (nine-slice or a three-slice strip) or in the default look.
#include <algorithm>

#include "platform/gfx/Gdi.h"
#include "platform/gfx/GdiText.h"
#include "platform/stdctrls/CommCtrl.h"
#include "platform/win/Window.h"
#include "skin/controls/bsSkinListView.h"
#include "skin/core/bsSkinButtonElements.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinImage.h"
#include "skin/core/bsTextDraw.h"

namespace skin {

using namespace pl;

namespace {
constexpr TColor kPressedFrame = static_cast<TColor>(0x00B76B3B);
constexpr TColor kPressedFill = static_cast<TColor>(0x00E4BCA2);
}  // namespace

void TbsSkinCustomListView::HookHeader() {
  if (!HandleAllocated() || !ShowColumnHeaders()) return;
  const HWND h = HeaderHandle();
  if (!h || h == FHeaderHandle) return;
  UnhookHeader();
  if (!FHeaderInstance)
    FHeaderInstance = MakeWndProc([this](HWND w, UINT m, WPARAM wp, LPARAM lp) { return HeaderProc(w, m, wp, lp); });
  FHeaderHandle = h;
  FDefHeaderProc = WNDPROC(SetWindowLongPtr(h, GWLP_WNDPROC, FHeaderInstance.Value()));
  InvalidateRect(h, nullptr, TRUE);
}

void TbsSkinCustomListView::UnhookHeader() {
  if (FHeaderHandle && IsWindow(FHeaderHandle) && FDefHeaderProc)
    SetWindowLongPtr(FHeaderHandle, GWLP_WNDPROC, FDefHeaderProc.Value());
  FHeaderHandle = HWND();
  FDefHeaderProc = nullptr;
  if (FHeaderInstance) {
    FreeWndProc(FHeaderInstance);
    FHeaderInstance = nullptr;
  }
}

LRESULT TbsSkinCustomListView::HeaderProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  switch (msg) {
    case WM_PAINT: {
      HDC dc(static_cast<std::uint64_t>(w));
      if (dc) {
        PaintHeader(dc);
      } else {
        PAINTSTRUCT ps;
        dc = BeginPaint(h, &ps);
        if (dc) {
          PaintHeader(dc);
          EndPaint(h, &ps);
        }
      }
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_WINDOWPOSCHANGING:
      // 25 pixels more than the list asks, so the header's end piece shows past the last column.
      if (auto* wp = reinterpret_cast<WINDOWPOS*>(l)) wp->cx += 25;
      return 0;
    default:
      break;
  }
  const WNDPROC prev = FDefHeaderProc;
  const LRESULT r = CallWindowProc(prev, h, msg, w, l);
  if (msg == WM_NCDESTROY) {
    if (h == FHeaderHandle) {
      FHeaderHandle = HWND();
      FDefHeaderProc = nullptr;
    }
    return r;
  }
  const POINT p{GET_X_LPARAM(static_cast<std::uint64_t>(l)), GET_Y_LPARAM(static_cast<std::uint64_t>(l))};
  switch (msg) {
    case WM_LBUTTONDOWN: {
      FActiveSection = -1;
      const int n = static_cast<int>(SendMessage(h, HDM_GETITEMCOUNT));
      for (int i = 0; i < n; ++i) {
        const TRect r = SectionRect(i);
        if (p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom) {
          FActiveSection = i;
          break;
        }
      }
      HDHITTESTINFO hi;
      hi.pt = p;
      SendMessage(h, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hi));
      FDevDown = (hi.flags & HHT_ONDIVIDER) != 0;
      FHeaderDown = !FDevDown;
      RedrawWindow(h, nullptr, HRGN(), RDW_INVALIDATE);
      break;
    }
    case WM_MOUSEMOVE:
      if (FDevDown) RedrawWindow(h, nullptr, HRGN(), RDW_INVALIDATE);
      break;
    case WM_LBUTTONUP:
      FDevDown = FHeaderDown = false;
      FActiveSection = -1;
      RedrawWindow(h, nullptr, HRGN(), RDW_INVALIDATE);
      break;
    default:
      break;
  }
  return r;
}

TRect TbsSkinCustomListView::SectionRect(int Position) {
  RECT r{};
  if (!FHeaderHandle) return r;
  const int n = static_cast<int>(SendMessage(FHeaderHandle, HDM_GETITEMCOUNT));
  int index = Position;
  if (n > 0) {
    std::vector<int> order(static_cast<std::size_t>(n));
    if (SendMessage(FHeaderHandle, HDM_GETORDERARRAY, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(order.data())) &&
        Position >= 0 && Position < n)
      index = order[static_cast<std::size_t>(Position)];
  }
  SendMessage(FHeaderHandle, HDM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
  return r;
}

void TbsSkinCustomListView::GetHeaderSkinData() {
  FHIndex = -1;
  if (!FSD || FSD->Empty) return;
  FHIndex = FSD->GetControlIndex(HeaderSkinDataName);
  if (FHIndex == -1) FHIndex = FSD->GetControlIndex("resizetoolbutton");
  if (FHIndex == -1) return;
  const auto* e = dynamic_cast<const TbsDataSkinButtonControl*>(FSD->CtrlList[FHIndex].get());
  if (!e) {
    // Not a button element: the default look.
    HPicture = nullptr;
    FHIndex = -1;
    return;
  }
  HLTPt = e->LTPoint;
  HRTPt = e->RTPoint;
  HLBPt = e->LBPoint;
  HRBPt = e->RBPoint;
  HSkinRect = e->SkinRect;
  HClRect = e->ClRect;
  HStretchEffect = e->StretchEffect;
  HStretchType = e->StretchType;
  HLeftStretch = e->LeftStretch;
  HTopStretch = e->TopStretch;
  HRightStretch = e->RightStretch;
  HBottomStretch = e->BottomStretch;
  HPicture = FSD->ActivePicture(e->PictureIndex);
  HFontColor = e->FontColor;
  HActiveFontColor = e->ActiveFontColor;
  HDownFontColor = e->DownFontColor;
  HActiveSkinRect = IsNullRect(e->ActiveSkinRect) ? HSkinRect : e->ActiveSkinRect;
  HDownSkinRect = IsNullRect(e->DownSkinRect) ? HActiveSkinRect : e->DownSkinRect;
  if (!HPicture) FHIndex = -1;
}

void TbsSkinCustomListView::PaintHeader(HDC DC) {
  if (!DC || !FHeaderHandle) return;
  TCanvas c;
  c.SetHandle(DC);
  GetHeaderSkinData();
  const int n = static_cast<int>(SendMessage(FHeaderHandle, HDM_GETITEMCOUNT));
  int right = 0;
  for (int i = 0; i < n; ++i) {
    const TRect r = SectionRect(i);
    TListColumn* col = i < Columns()->Count() ? Columns()->Items(i) : nullptr;
    DrawHeaderSection(&c, col, r, i == FActiveSection && FHeaderDown);
    right = std::max(right, static_cast<int>(r.Right));
  }
  RECT wr{};
  GetClientRect(FHeaderHandle, &wr);
  const TRect rest{right, 0, wr.Right + 1, wr.Bottom};
  if (rest.Width() > 0 && rest.Height() > 0) {
    if (FHIndex == -1) {
      c.Brush()->SetColor(clBtnFace);
      c.FillRect(rest);
      c.Brush()->SetColor(clBtnShadow);
      c.FrameRect(rest);
    } else {
      TBitmap b;
      b.SetSize(rest.Width(), rest.Height());
      if (HLBPt.X != 0 || HLBPt.Y != 0) {
        const int dw = rest.Width() - HSkinRect.Width(), dh = rest.Height() - HSkinRect.Height();
        CreateSkinImage3(HLTPt, HRTPt, HLBPt, HRBPt, HClRect, HLTPt, {HRTPt.X + dw, HRTPt.Y}, {HLBPt.X, HLBPt.Y + dh},
                         {HRBPt.X + dw, HRBPt.Y + dh}, {HClRect.Left, HClRect.Top, HClRect.Right + dw, HClRect.Bottom + dh},
                         &b, HPicture, HSkinRect, rest.Width(), rest.Height(), true, HLeftStretch, HTopStretch,
                         HRightStretch, HBottomStretch, HStretchEffect, HStretchType);
      } else {
        TBitmap strip;
        CreateHSkinImageLeftEnd(HLTPt.X, HSkinRect.Width() - HRTPt.X, &strip, HPicture, HSkinRect, rest.Width(),
                                HSkinRect.Height(), HStretchEffect);
        b.Canvas()->StretchDraw({0, 0, b.Width(), b.Height()}, &strip);
      }
      c.Draw(rest.Left, rest.Top, &b);
    }
  }
  c.SetHandle(HDC());
}

void TbsSkinCustomListView::DrawHeaderSection(TCanvas* C, TListColumn* Column, const TRect& R, bool Pressed) {
  if (R.Width() <= 0 || R.Height() <= 0) return;
  TBitmap b;
  b.SetSize(R.Width(), R.Height());
  TCanvas* c = b.Canvas();
  const TRect all{0, 0, R.Width(), R.Height()};
  if (FHIndex == -1) {
    c->Brush()->SetColor(Pressed ? kPressedFrame : clBtnShadow);
    c->FillRect(all);
    TRect in = all;
    InflateRect(&in, -1, -1);
    c->Brush()->SetColor(Pressed ? kPressedFill : clBtnFace);
    c->FillRect(in);
    c->Font()->Assign(Font());
    c->Font()->SetColor(clBtnText);
  } else {
    c->Font()->Assign(Font());
    const TRect state = Pressed ? HDownSkinRect : HSkinRect;
    c->Font()->SetColor(Pressed ? HDownFontColor : HFontColor);
    if (HLBPt.X != 0 || HLBPt.Y != 0) {
      const int dw = R.Width() - HSkinRect.Width(), dh = R.Height() - HSkinRect.Height();
      CreateSkinImage(HLTPt, HRTPt, HLBPt, HRBPt, HClRect, HLTPt, {HRTPt.X + dw, HRTPt.Y}, {HLBPt.X, HLBPt.Y + dh},
                      {HRBPt.X + dw, HRBPt.Y + dh}, {HClRect.Left, HClRect.Top, HClRect.Right + dw, HClRect.Bottom + dh},
                      &b, HPicture, state, R.Width(), R.Height(), true, HLeftStretch, HTopStretch, HRightStretch,
                      HBottomStretch, HStretchEffect, HStretchType);
    } else {
      TBitmap strip;
      CreateHSkinImage(HLTPt.X, state.Width() - HRTPt.X, &strip, HPicture, state, R.Width(), state.Height(),
                       HStretchEffect);
      c->StretchDraw(all, &strip);
    }
  }
  c->Brush()->SetStyle(bsClear);
  if (OnDrawHeaderSection) {
    OnDrawHeaderSection(c, Column, Pressed, all);
  } else if (Column) {
    const TRect box{5, 0, R.Width() - 5, R.Height()};
    String text = Column->Caption();
    TCustomImageList* il = SmallImages();
    const bool image = il && Column->ImageIndex() >= 0 && Column->ImageIndex() < il->Count();
    const int th = c->TextHeight("Wg");
    int ty = box.Top + box.Height() / 2 - th / 2;
    if (c->Font()->Height() % 2 != 0) --ty;
    if (image) {
      const String full = text;
      FitTextToWidth(c, text, box.Width() - il->Width() - 10);
      const int tw = c->TextWidth(text);
      int x = box.Left;
      if (text == full) {
        if (Column->Alignment() == taRightJustify) x = box.Right - tw - il->Width() - 10;
        else if (Column->Alignment() == taCenter) x = box.Left + box.Width() / 2 - (tw + il->Width() + 10) / 2;
      }
      il->Draw(c, x, box.Top + box.Height() / 2 - il->Height() / 2, Column->ImageIndex(), true);
      c->TextRect(box, x + il->Width() + 10, ty, text);
    } else {
      FitTextToWidth(c, text, box.Width());
      const int tw = c->TextWidth(text);
      int x = box.Left;
      if (Column->Alignment() == taRightJustify) x = box.Right - tw;
      else if (Column->Alignment() == taCenter) x = box.Left + box.Width() / 2 - tw / 2;
      c->TextRect(box, x, ty, text);
    }
  }
  C->Draw(R.Left, R.Top, &b);
}

}  // namespace skin
