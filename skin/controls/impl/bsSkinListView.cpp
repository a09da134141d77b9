// The skinned list view: skin read, the external scroll bars kept in step with the native
// scroll state, the image lists handed to the native control.
#include "skin/controls/bsSkinListView.h"

#include <algorithm>

#include "platform/gfx/Gdi.h"
#include "platform/stdctrls/CommCtrl.h"
#include "platform/win/NonClient.h"
#include "platform/win/Window.h"
#include "skin/controls/bsSkinScrollBar.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinStrings.h"
#include "skin/core/bsSkinViewElements.h"
#include "skin/core/bsUtils.h"

namespace skin {

using namespace pl;

TbsSkinCustomListView::TbsSkinCustomListView(TComponent* AOwner)
    : TbsSkinListViewLink(AOwner) {
  FSkinDataName = "listview";
  Font()->Assign(FDefaultFont.get());
}

TbsSkinCustomListView::~TbsSkinCustomListView() {
  UnhookHeader();
  if (FLargeImages) FLargeImages->RemoveFreeNotification(this);
}

void TbsSkinCustomListView::ChangeSkinData() {
  GetSkinData();
  const auto* e = FIndex == -1 ? nullptr : dynamic_cast<const TbsDataSkinListView*>(FSD->CtrlList[FIndex].get());
  ApplyViewElement(e);
  if (e) FLineColor = MiddleColor(MiddleColor(MiddleColor(e->FontColor, e->BGColor), e->BGColor), e->BGColor);
  UpDateScrollBars();
  if (ViewStyle() == vsReport && FHeaderHandle) InvalidateRect(FHeaderHandle, nullptr, TRUE);
}

void TbsSkinCustomListView::Loaded() {
  FInCheckScrollBars = true;
  TCustomListView::Loaded();
  FInCheckScrollBars = false;
  ChangeSkinData();
}

void TbsSkinCustomListView::Notification(TComponent* AComponent, TOperation Operation) {
  TbsSkinListViewLink::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FLargeImages) {
    FLargeImages = nullptr;
    PushImages();
  }
  if (AComponent == SmallImages()) {
    TCustomListView::SetSmallImages(nullptr);
    PushImages();
  }
}

void TbsSkinCustomListView::CreateParams(TCreateParams& Params) {
  TCustomListView::CreateParams(Params);
  Params.Style &= ~static_cast<DWORD>(WS_HSCROLL | WS_VSCROLL | WS_BORDER);
  Params.ExStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
}

void TbsSkinCustomListView::CreateWnd() {
  TCustomListView::CreateWnd();
  PushImages();
  HookHeader();
}

// ---- Image lists --------------------------------------------------------------------------------

void TbsSkinCustomListView::PushImages() {
  if (!HandleAllocated()) return;
  SendMessage(Handle(), LVM_SETIMAGELIST, LVSIL_NORMAL,
              static_cast<LPARAM>(FLargeImages ? FLargeImages->Handle().Value() : 0));
  SendMessage(Handle(), LVM_SETIMAGELIST, LVSIL_SMALL,
              static_cast<LPARAM>(SmallImages() ? SmallImages()->Handle().Value() : 0));
}

void TbsSkinCustomListView::SetLargeImages(TCustomImageList* Value) {
  if (FLargeImages == Value) return;
  if (FLargeImages) FLargeImages->RemoveFreeNotification(this);
  FLargeImages = Value;
  if (FLargeImages) FLargeImages->FreeNotification(this);
  PushImages();
  UpDateScrollBars();
}

void TbsSkinCustomListView::SetSmallImages(TCustomImageList* Value) {
  if (SmallImages()) SmallImages()->RemoveFreeNotification(this);
  TCustomListView::SetSmallImages(Value);
  if (Value) Value->FreeNotification(this);
  PushImages();
  UpDateScrollBars();
}

// ---- Scroll bars ----------------------------------------------------------------------------------

// The first row's bounds (owner-data rows have no item objects: ask the window).
static TRect FirstItemRect(TCustomListView* LV) {
  if (LV->ItemCount() == 0 || !LV->HandleAllocated()) return TRect{};
  RECT r{};
  r.Left = LVIR_BOUNDS;
  SendMessage(LV->Handle(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
  return r;
}

int TbsSkinCustomListView::FirstItemHeight() { return FirstItemRect(this).Height(); }

int TbsSkinCustomListView::FirstItemWidth() { return FirstItemRect(this).Width(); }

void TbsSkinCustomListView::ShowBar(TbsSkinScrollBar* Bar, bool Show, bool& Changed) {
  const bool v = Show && Visible();
  if (Bar->Visible() != v) {
    FInCheckScrollBars = true;
    Bar->SetVisible(v);
    FInCheckScrollBars = false;
    Changed = true;
  }
}

void TbsSkinCustomListView::UpDateScrollBars() {
  if (!HandleAllocated() || FromSB || Width() <= 5 || Height() <= 5) return;
  if (FInCheckScrollBars) return;
  bool changed = false;
  SCROLLINFO v, h;
  v.fMask = h.fMask = SIF_ALL;
  GetScrollInfo(Handle(), SB_VERT, &v);
  GetScrollInfo(Handle(), SB_HORZ, &h);
  const int half = std::max(1, FirstItemHeight() / 2);
  const int perPage = static_cast<int>(SendMessage(Handle(), LVM_GETCOUNTPERPAGE));
  const int count = static_cast<int>(SendMessage(Handle(), LVM_GETITEMCOUNT));
  switch (ViewStyle()) {
    case vsIcon:
    case vsSmallIcon:
      if (FVScrollBar) {
        ShowBar(FVScrollBar, Height() < v.nMax, changed);
        if (FVScrollBar->Visible()) {
          FVScrollBar->SetSmallChange(half);
          FVScrollBar->SetLargeChange(half);
          FVScrollBar->SetRange(v.nMin, v.nMax, v.nPos, Height());
          FOldVScrollBarPos = v.nPos;
        }
      }
      if (FHScrollBar) {
        ShowBar(FHScrollBar, Width() < h.nMax, changed);
        if (FHScrollBar->Visible()) {
          FHScrollBar->SetSmallChange(half);
          FHScrollBar->SetLargeChange(half);
          FHScrollBar->SetRange(h.nMin, h.nMax, h.nPos, Width());
          FOldHScrollBarPos = h.nPos;
        }
      }
      break;
    case vsList:
      if (FVScrollBar) ShowBar(FVScrollBar, false, changed);
      if (FHScrollBar) {
        const int w = std::max(1, FirstItemWidth());
        ShowBar(FHScrollBar, perPage < count, changed);
        if (FHScrollBar->Visible()) {
          FHScrollBar->SetRange(h.nMin, h.nMax, h.nPos, std::max(1, Width() / w));
          FHScrollBar->SetSmallChange(1);
          FHScrollBar->SetLargeChange(1);
          FOldHScrollBarPos = h.nPos;
        }
      }
      break;
    case vsReport:
      if (FVScrollBar) {
        ShowBar(FVScrollBar, perPage < v.nMax + 1, changed);
        if (FVScrollBar->Visible()) {
          FVScrollBar->SetRange(v.nMin, v.nMax, v.nPos, perPage);
          FOldVScrollBarPos = v.nPos;
          FVScrollBar->SetSmallChange(1);
          FVScrollBar->SetLargeChange(perPage > 0 ? perPage : 1);
        }
      }
      if (FHScrollBar) {
        ShowBar(FHScrollBar, Width() < h.nMax, changed);
        if (FHScrollBar->Visible()) {
          FHScrollBar->SetRange(h.nMin, h.nMax, h.nPos, Width());
          FOldHScrollBarPos = h.nPos;
        }
      }
      break;
  }
  ScrollBarsUpdated(changed);
}

void TbsSkinCustomListView::OnVScroll() {
  if (!FVScrollBar || !HandleAllocated()) return;
  FromSB = true;
  int d = FVScrollBar->Position() - FOldVScrollBarPos;
  if (ViewStyle() == vsList || ViewStyle() == vsReport) d *= FirstItemHeight();
  if (d) Scroll(0, d);
  FOldVScrollBarPos = FVScrollBar->Position();
  FromSB = false;
}

void TbsSkinCustomListView::OnHScroll() {
  if (!FHScrollBar || !HandleAllocated()) return;
  FromSB = true;
  const int d = FHScrollBar->Position() - FOldHScrollBarPos;
  if (ViewStyle() == vsList) {
    for (int i = 0; i < std::abs(d); ++i)
      SendMessage(Handle(), WM_HSCROLL, d < 0 ? SB_LINELEFT : SB_LINERIGHT, 0);
  } else if (d) {
    Scroll(d, 0);
  }
  FOldHScrollBarPos = FHScrollBar->Position();
  FromSB = false;
}

void TbsSkinCustomListView::Change(TListItem* Item, TItemChange AChange) {
  TCustomListView::Change(Item, AChange);
  if (!FInCheckScrollBars) UpDateScrollBars();
}

// ---- Messages ---------------------------------------------------------------------------------------

void TbsSkinCustomListView::WndProc(TMessage& Message) {
  if (ViewFrameMessage(Message)) return;
  switch (Message.Msg) {
    case WM_PARENTNOTIFY:
      TCustomListView::WndProc(Message);
      if (LOWORD(static_cast<std::uint64_t>(Message.WParam)) == WM_CREATE) HookHeader();
      return;
    case WM_BSPAINTHEADER:
      if (FHeaderHandle) PaintHeader(HDC(static_cast<std::uint64_t>(Message.WParam)));
      return;
    default:
      break;
  }
  TCustomListView::WndProc(Message);
  // The native header comes with the first column or the report view.
  if (!FHeaderHandle && HandleAllocated() &&
      (Message.Msg == LVM_INSERTCOLUMN || Message.Msg == WM_STYLECHANGED || Message.Msg == WM_PAINT))
    HookHeader();
  switch (Message.Msg) {
    case CM_VISIBLECHANGED:
      if (FVScrollBar) FVScrollBar->SetVisible(Visible() && FVScrollBar->Visible());
      if (FHScrollBar) FHScrollBar->SetVisible(Visible() && FHScrollBar->Visible());
      if (Visible()) UpDateScrollBars();
      break;
    case WM_SIZE:
      if (!FInCheckScrollBars && ItemCount() > 0) UpDateScrollBars();
      if (ViewStyle() == vsReport && FHeaderHandle) InvalidateRect(FHeaderHandle, nullptr, FALSE);
      break;
    case WM_PAINT:
      if (!FInCheckScrollBars) UpDateScrollBars();
      // The row under the header, which the native grid lines would leave, in the background.
      if (ViewStyle() == vsReport && FHeaderHandle && (GridLines() || FDrawSkin)) {
        RECT hr{};
        GetWindowRect(FHeaderHandle, &hr);
        const int hh = hr.Height();
        if (HDC dc = GetDC(Handle())) {
          HBRUSH br = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(Color())));
          const RECT row{0, hh, Width(), hh + 1};
          FillRect(dc, &row, br);
          DeleteObject(br);
          ReleaseDC(Handle(), dc);
        }
      }
      break;
    case WM_KEYDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEWHEEL:
      if (!FInCheckScrollBars) UpDateScrollBars();
      break;
    default:
      break;
  }
}

}  // namespace skin
