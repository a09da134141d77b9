#include "skin/controls/bsSkinToolBar.h"

#include <algorithm>

#include "platform/win/Window.h"
#include "skin/controls/bsSkinBevel.h"
#include "skin/controls/bsSkinSpeedButton.h"
#include "skin/core/bsSkinButtonElements.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinImage.h"
#include "skin/core/bsUtils.h"

namespace skin {

using namespace pl;

TbsSkinToolBar::TbsSkinToolBar(TComponent* AOwner) : TbsSkinPanel(AOwner) {
  ForcebackGround = false;
  FSkinDataName = "toolpanel";
  FDefaultHeight = 0;
  SetHeight(25);
  SetBorderStyle(bvNone);
}

TbsSkinToolBar::~TbsSkinToolBar() {
  FScroll.Release();
  for (TCustomImageList* l : {FImages, FHotImages, FDisabledImages})
    if (l) l->RemoveFreeNotification(this);
}

void TbsSkinToolBar::Notification(TComponent* AComponent, TOperation Operation) {
  TbsSkinPanel::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FImages) FImages = nullptr;
  if (AComponent == FHotImages) FHotImages = nullptr;
  if (AComponent == FDisabledImages) FDisabledImages = nullptr;
}

// ---- Properties -----------------------------------------------------------------------------

namespace {
void SetList(TComponent* Self, TCustomImageList*& Field, TCustomImageList* Value) {
  if (Field == Value) return;
  if (Field) Field->RemoveFreeNotification(Self);
  Field = Value;
  if (Field) Field->FreeNotification(Self);
}
}  // namespace

void TbsSkinToolBar::SetImages(TCustomImageList* Value) {
  SetList(this, FImages, Value);
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* b = dynamic_cast<TbsSkinSpeedButton*>(Controls(i))) b->Repaint();
}

void TbsSkinToolBar::SetHotImages(TCustomImageList* Value) { SetList(this, FHotImages, Value); }

void TbsSkinToolBar::SetDisabledImages(TCustomImageList* Value) { SetList(this, FDisabledImages, Value); }

void TbsSkinToolBar::SetFlat(bool Value) {
  FFlat = Value;
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* b = dynamic_cast<TbsSkinSpeedButton*>(Controls(i))) b->SetFlat(Value);
}

void TbsSkinToolBar::SetShowCaptions(bool Value) {
  if (FShowCaptions == Value) return;
  FShowCaptions = Value;
  if (FAutoShowHideCaptions)
    for (int i = 0; i < ControlCount(); ++i)
      if (auto* b = dynamic_cast<TbsSkinSpeedButton*>(Controls(i))) b->SetShowCaption(Value);
  if (FWidthWithCaptions != 0 && FWidthWithoutCaptions != 0)
    SetWidth(Value ? FWidthWithCaptions : FWidthWithoutCaptions);
}

void TbsSkinToolBar::SetCanScroll(bool Value) {
  if (FCanScroll == Value) return;
  FCanScroll = Value;
  if (Value)
    CheckScroll();
  else
    FScroll.ShowScrollButtons(false);
}

void TbsSkinToolBar::SetSkinData(TbsSkinData* Value) {
  TbsSkinPanel::SetSkinData(Value);
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (auto* b = dynamic_cast<TbsSkinSpeedButton*>(c))
      b->SetSkinData(Value);
    else if (auto* v = dynamic_cast<TbsSkinBevel*>(c))
      v->SetSkinData(Value);
  }
}

void TbsSkinToolBar::SetSkinDataName(const String& Value) {
  // Children get their matching element names only at design time, which never happens here.
  TbsSkinPanel::SetSkinDataName(Value);
}

void TbsSkinToolBar::GetSkinData() {
  TbsSkinPanel::GetSkinData();
  ButtonData = FIndex == -1 ? nullptr : FindButtonElement(*FSD, {"resizebutton"});
}

// ---- Layout ---------------------------------------------------------------------------------

void TbsSkinToolBar::CenterControls() {
  TRect r;
  GetSkinClientRect(r);
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (c->Align() != alNone || dynamic_cast<TbsSkinCustomControl*>(c)) continue;
    const int top = r.Top + GetRectHeight(r) / 2 - c->Height() / 2;
    if (c->Top() != top) c->SetTop(top);
  }
}

void TbsSkinToolBar::PlaceSkinChild(TControl* AChild, int&, int& ATop, int&, int& AHeight) {
  if (!FAdjustControls || AChild->Align() != alNone) return;
  TRect r;
  GetSkinClientRect(r);
  ATop = r.Top + GetRectHeight(r) / 2 - AHeight / 2;
}

void TbsSkinToolBar::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  const int oldWidth = Width();
  TbsSkinPanel::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (FAdjustControls)
    for (int i = 0; i < ControlCount(); ++i) {
      TControl* c = Controls(i);
      c->SetBounds(c->Left(), c->Top(), c->Width(), c->Height());
    }
  if (FCanScroll) {
    FScroll.NoteResize(oldWidth);
    CheckScroll();
    CenterControls();
  }
}

void TbsSkinToolBar::AdjustClientRect(TRect& Rect) {
  TbsSkinPanel::AdjustClientRect(Rect);
  if (!FScroll.Visible()) return;
  const int ch = HandleAllocated() ? ClientHeight() : Height();
  int top = 1, bottom = ch - 1;
  if (FIndex != -1) {
    if (FBorderStyle == bvNone && ResizeMode == bsrmBoth) {
      top = 0;
      bottom = ch;
    } else {
      top = NewClRect.Top;
      bottom = NewClRect.Bottom;
    }
  }
  Rect = FScroll.VirtualStrip(top, bottom);
}

const TbsDataSkinButtonControl* TbsSkinToolBar::ScrollButtonSkin(TbsSkinData*& ASkinData) {
  GetSkinData();
  ASkinData = FSD;
  return ButtonData;
}

void TbsSkinToolBar::DrawSkinImage(TBitmap* B) {
  if (FScroll.Visible() && ResizeMode == bsrmHorz && Picture) {
    CreateHSkinImageMiddle(LTPt.X, GetRectWidth(SkinRect) - RTPt.X, B, Picture, SkinRect, B->Width(), B->Height(),
                           StretchEffect);
    return;
  }
  TbsSkinPanel::DrawSkinImage(B);
}

void TbsSkinToolBar::WndProc(TMessage& Message) {
  if (FCanScroll) {
    if (Message.Msg == WM_NCCALCSIZE) GetSkinData();
    if (FScroll.WndProcBefore(Message)) return;
  }
  TbsSkinPanel::WndProc(Message);
  if (FCanScroll) FScroll.WndProcAfter(Message);
  if (Message.Msg == WM_WINDOWPOSCHANGING && HandleAllocated() && FAdjustControls) CenterControls();
}

}  // namespace skin
