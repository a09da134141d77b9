#include "skin/controls/bsNCScrollPage.h"

#include "platform/win/Window.h"
#include "skin/controls/bsSkinCtrlBase.h"

namespace skin {

using namespace pl;

TbsNCScrollPage::TbsNCScrollPage(TComponent* AOwner, TbsScrollAxis AAxis, bool ACanScroll,
                                 bool AResetOldPositionOnFit)
    : TCustomControl(AOwner), FScroll(this, this, AAxis), FCanScroll(ACanScroll), FAxis(AAxis) {
  FScroll.ResetOldPositionOnFit = AResetOldPositionOnFit;
  SetBounds(Left(), Top(), 150, 30);
}

TbsNCScrollPage::~TbsNCScrollPage() { FScroll.Release(); }

void TbsNCScrollPage::SetCanScroll(bool Value) {
  if (FCanScroll == Value) return;
  FCanScroll = Value;
  if (Value)
    GetScrollInfo();
  else
    FScroll.ShowScrollButtons(false);
}

void TbsNCScrollPage::UpDateSize() { SetBounds(Left(), Top(), Width(), Height()); }

void TbsNCScrollPage::GetScrollInfo() {
  if (Measuring()) FScroll.CheckScroll();
}

void TbsNCScrollPage::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  const int oldExtent = FAxis == bssaHorizontal ? Width() : Height();
  TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  FScroll.NoteResize(oldExtent);
  GetScrollInfo();
}

void TbsNCScrollPage::AdjustClientRect(TRect& Rect) {
  TCustomControl::AdjustClientRect(Rect);
  if (!FCanScroll) return;
  const bool window = HandleAllocated();
  const int cross = FAxis == bssaHorizontal ? (window ? ClientHeight() : Height()) : (window ? ClientWidth() : Width());
  Rect = FScroll.VirtualStrip(0, cross);
}

const TbsDataSkinButtonControl* TbsNCScrollPage::ScrollButtonSkin(TbsSkinData*& ASkinData) {
  TbsSkinControl* owner = SkinOwner();
  if (owner) owner->GetSkinData();
  return ResizeToolButtonElement(owner && owner->SkinIndex() != -1 ? owner->SkinData() : nullptr, ASkinData);
}

void TbsNCScrollPage::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_BSPAINTTODC:
      Message.Result = 0;
      if (Message.WParam && FScroll.Visible()) {
        FScroll.PaintButtons(HDC(Message.WParam));
        Message.Result = BS_PAINTED;
      }
      return;
    case WM_BSPAINTFRAMETODC:
      if (Message.LParam != BS_FRAMEPAINTKEY) break;
      if (Message.WParam && FScroll.Visible()) FScroll.PaintButtons(HDC(Message.WParam));
      Message.Result = BS_FRAMEPAINTKEY;
      return;
    default:
      break;
  }
  const bool scroll = Scrolling(Message.Msg);
  if (scroll && FScroll.WndProcBefore(Message)) return;
  TCustomControl::WndProc(Message);
  if (scroll) FScroll.WndProcAfter(Message);
}

}  // namespace skin
