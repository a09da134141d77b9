#include "skin/controls/bsSkinTreeView.h"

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

TbsSkinCustomTreeView::TbsSkinCustomTreeView(TComponent* AOwner)
    : TbsSkinTreeViewLink(AOwner),
      FExpandImage(std::make_unique<TBitmap>()),
      FNoExpandImage(std::make_unique<TBitmap>()) {
  FSkinDataName = "treeview";
}

TbsSkinCustomTreeView::~TbsSkinCustomTreeView() {
  if (FButtonImageList) FButtonImageList->RemoveFreeNotification(this);
}

void TbsSkinCustomTreeView::SetButtonImageList(TCustomImageList* Value) {
  if (FButtonImageList) FButtonImageList->RemoveFreeNotification(this);
  FButtonImageList = Value;
  if (FButtonImageList) FButtonImageList->FreeNotification(this);
}

void TbsSkinCustomTreeView::ChangeSkinData() {
  if (ComponentState() & csLoading) return;
  GetSkinData();
  const auto* e = FIndex == -1 ? nullptr : dynamic_cast<const TbsDataSkinTreeView*>(FSD->CtrlList[FIndex].get());
  ApplyViewElement(e);
  if (FIndex == -1) {
    FLineColor = static_cast<TColor>(0x00808080);
    FButtonColor = clBlack;
  } else if (e) {
    FButtonColor = MiddleColor(e->FontColor, e->BGColor);
    FLineColor = MiddleColor(FButtonColor, e->BGColor);
    TBitmap* pic = FSD->ActivePicture(e->PictureIndex);
    if (IsNullRect(e->ExpandImageRect) || IsNullRect(e->NoExpandImageRect) || !pic) {
      FExpandImage->SetSize(0, 0);
      FNoExpandImage->SetSize(0, 0);
    } else {
      const std::pair<TBitmap*, TRect> cuts[] = {{FExpandImage.get(), e->ExpandImageRect},
                                                 {FNoExpandImage.get(), e->NoExpandImageRect}};
      for (const auto& [b, r] : cuts) {
        const int side = r.Width();
        b->SetSize(side, side);
        b->Canvas()->CopyRect({0, 0, side, side}, pic->Canvas(), r);
        b->SetTransparent(true);
      }
    }
  }
  if (Images()) Images()->SetBkColor(Color());
  if (StateImages()) StateImages()->SetBkColor(Color());
  UpDateScrollBars();
}

void TbsSkinCustomTreeView::Loaded() {
  TCustomTreeView::Loaded();
  ChangeSkinData();
}

void TbsSkinCustomTreeView::Notification(TComponent* AComponent, TOperation Operation) {
  TbsSkinTreeViewLink::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FButtonImageList) FButtonImageList = nullptr;
}

void TbsSkinCustomTreeView::CreateParams(TCreateParams& Params) {
  TCustomTreeView::CreateParams(Params);
  Params.Style &= ~static_cast<DWORD>(WS_HSCROLL | WS_VSCROLL | WS_BORDER);
  Params.ExStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
}

void TbsSkinCustomTreeView::UpDateScrollBars() {
  if ((ComponentState() & csLoading) || FInCheckScrollBars || !HandleAllocated()) return;
  bool changed = false;
  const auto show = [&](TbsSkinScrollBar* b, bool v) {
    v = v && Visible();
    if (b->Visible() == v) return;
    FInCheckScrollBars = true;
    b->SetVisible(v);
    FInCheckScrollBars = false;
    changed = true;
  };
  if (FVScrollBar) {
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    GetScrollInfo(Handle(), SB_VERT, &si);
    const int visible = static_cast<int>(SendMessage(Handle(), TVM_GETVISIBLECOUNT));
    show(FVScrollBar, si.nMax > 0 && si.nMax >= visible && si.nMax < Items()->Count());
    if (FVScrollBar->Visible()) FVScrollBar->SetRange(si.nMin, si.nMax, si.nPos, visible);
  }
  if (FHScrollBar) {
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    GetScrollInfo(Handle(), SB_HORZ, &si);
    show(FHScrollBar, Width() < si.nMax);
    if (FHScrollBar->Visible()) FHScrollBar->SetRange(si.nMin, si.nMax, si.nPos, Width());
  }
  ScrollBarsUpdated(changed);
}

void TbsSkinCustomTreeView::OnVScroll() {
  if (!FVScrollBar || !HandleAllocated()) return;
  SCROLLINFO si;
  si.fMask = SIF_POS;
  si.nPos = FVScrollBar->Position();
  SetScrollInfo(Handle(), SB_VERT, &si, TRUE);
  SendMessage(Handle(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<std::uint16_t>(FVScrollBar->Position())),
              0);
}

void TbsSkinCustomTreeView::OnHScroll() {
  if (!FHScrollBar || !HandleAllocated()) return;
  SendMessage(Handle(), WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<std::uint16_t>(FHScrollBar->Position())),
              0);
}

void TbsSkinCustomTreeView::Change(TTreeNode* Node) {
  TCustomTreeView::Change(Node);
  UpDateScrollBars();
}

void TbsSkinCustomTreeView::Expand(TTreeNode* Node) {
  TCustomTreeView::Expand(Node);
  UpDateScrollBars();
}

void TbsSkinCustomTreeView::Collapse(TTreeNode* Node) {
  TCustomTreeView::Collapse(Node);
  UpDateScrollBars();
}

void TbsSkinCustomTreeView::WndProc(TMessage& Message) {
  if (ViewFrameMessage(Message)) return;
  TCustomTreeView::WndProc(Message);
  switch (Message.Msg) {
    case CM_VISIBLECHANGED:
      if (FVScrollBar && !Visible()) FVScrollBar->SetVisible(false);
      if (FHScrollBar && !Visible()) FHScrollBar->SetVisible(false);
      if (Visible()) UpDateScrollBars();
      break;
    case WM_SIZE:
    case WM_PAINT:
      if (!FInCheckScrollBars) UpDateScrollBars();
      break;
    case WM_KEYDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEWHEEL:
      UpDateScrollBars();
      break;
    default:
      break;
  }
}

}  // namespace skin
