#include "skin/controls/bsSkinStatusBar.h"

#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinPanelElements.h"
#include "skin/core/bsSkinSections.h"
#include "skin/core/bsUtils.h"

namespace skin {

using namespace pl;

TbsSkinStatusBar::TbsSkinStatusBar(TComponent* AOwner) : TbsSkinPanel(AOwner) {
  FSkinDataName = "statusbar";
  SetAlign(alBottom);
  SetHeight(21);
  SetBorderStyle(bvNone);
  ForcebackGround = false;
}

void TbsSkinStatusBar::SetSizeGrip(bool Value) {
  FSizeGrip = Value;
  Repaint();
  Realign();
}

void TbsSkinStatusBar::SetShowGrip(bool Value) {
  FShowGrip = Value;
  Repaint();
  Realign();
}

void TbsSkinStatusBar::SetSkinData(TbsSkinData* Value) {
  TbsSkinPanel::SetSkinData(Value);
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* c = dynamic_cast<TbsSkinControl*>(Controls(i))) c->SetSkinData(Value);
}

void TbsSkinStatusBar::GetSkinData() {
  TbsSkinPanel::GetSkinData();
  if (FIndex == -1) return;
  if (const auto* e = dynamic_cast<const TbsDataSkinPanelControl*>(FSD->CtrlList[FIndex].get())) {
    GripperRect = e->GripperRect;
    GripperTransparent = e->GripperTransparent;
    GripperTransparentColor = e->GripperTransparentColor;
  }
}

TRect TbsSkinStatusBar::GetGripRect() {
  TRect R;
  GetSkinClientRect(R);
  if (FIndex != -1 && !IsNullRect(GripperRect))
    return {R.Right, R.Bottom - GetRectHeight(GripperRect), R.Right + GetRectWidth(GripperRect), R.Bottom};
  return {R.Right + 2, R.Top, R.Right + GetRectHeight(R), R.Bottom - 2};
}

void TbsSkinStatusBar::AdjustClientRect(TRect& Rect) {
  TbsSkinPanel::AdjustClientRect(Rect);
  if (!GripShown()) return;
  if (FIndex != -1 && !IsNullRect(GripperRect))
    Rect.Right -= GetRectWidth(GripperRect);
  else
    Rect.Right -= GetRectHeight(Rect);
}

void TbsSkinStatusBar::DrawSizeGrip(TCanvas* C, const TRect& R, TColor Dark, TColor Light) {
  const TRect R2{R.Left + 2, R.Top + 2, R.Right - 2, R.Bottom - 2};
  int B = 4;
  for (int i = 0; i < GetRectWidth(R) / 4 + 1; ++i) {
    if (R2.Left + B + 2 <= R2.Right) {
      C->Pen()->SetColor(Dark);
      C->MoveTo(R2.Left + B, R2.Bottom);
      C->LineTo(R2.Right, R2.Top + B);
      C->Pen()->SetColor(Light);
      C->MoveTo(R2.Left + B + 1, R2.Bottom);
      C->LineTo(R2.Right, R2.Top + B + 1);
    }
    B += 3;
  }
}

void TbsSkinStatusBar::DrawDefaultImage(TBitmap* B) {
  TbsSkinPanel::DrawDefaultImage(B);
  if (GripShown()) DrawSizeGrip(B->Canvas(), GetGripRect(), clBtnShadow, clBtnFace);
}

void TbsSkinStatusBar::DrawSkinImage(TBitmap* B) {
  TbsSkinPanel::DrawSkinImage(B);
  if (!GripShown()) return;
  const TRect g = GetGripRect();
  if (IsNullRect(GripperRect) || !Picture) {
    DrawSizeGrip(B->Canvas(), g, FSD->SkinColors()->cBtnShadow(), FSD->SkinColors()->cBtnHighLight());
    return;
  }
  TBitmap grip;
  grip.SetSize(GetRectWidth(GripperRect), GetRectHeight(GripperRect));
  grip.Canvas()->CopyRect({0, 0, grip.Width(), grip.Height()}, Picture->Canvas(), GripperRect);
  if (GripperTransparent) {
    grip.SetTransparentColor(GripperTransparentColor);
    grip.SetTransparent(true);
  }
  B->Canvas()->Draw(g.Left, g.Top, &grip);
}

void TbsSkinStatusBar::WndProc(TMessage& Message) {
  if (Message.Msg == WM_NCHITTEST && GripShown()) {
    const TPoint p = ScreenToClient(TPoint(LParamToPoint(static_cast<std::uint64_t>(Message.LParam))));
    Message.Result = PtInRectInclusive(GetGripRect(), p) ? HTBOTTOMRIGHT : HTCLIENT;
    return;
  }
  TbsSkinPanel::WndProc(Message);
}

}  // namespace skin
