// The caption object's quick buttons: layout, looks and mouse handling.
#include <algorithm>

#include "platform/win/Input.h"
#include "skin/core/bsSkinButtonElements.h"
#include "skin/core/bsSkinImage.h"
#include "skin/forms/bsCaptionObjects.h"
#include "skin/forms/bsSkinForms.h"

using namespace pl;

namespace skin {

namespace {

// The skin's hover and pressed look of a quick button, or null.
const TbsDataSkinButtonControl* QuickButtonElement(TbsSkinData* SD) {
  if (!SD || SD->Empty) return nullptr;
  for (const char* n : {"officequickbutton", "resizetoolbutton"}) {
    const int i = SD->GetControlIndex(n);
    if (i != -1) return dynamic_cast<const TbsDataSkinButtonControl*>(SD->CtrlList[static_cast<std::size_t>(i)].get());
  }
  return nullptr;
}

}  // namespace

void TbsSkinCaptionObject::DrawQuickButtons(TCanvas* Cnvs) {
  if (!Parent->HasQuickButtons()) return;
  TCustomImageList* il = Parent->QuickImageList;
  const int w = il->Width(), h = il->Height();
  const bool active = Parent->GetFormActive();
  const TRect div = !active && !IsNullRect(InActiveDividerRect) ? InActiveDividerRect : DividerRect;
  int x = ObjectRect.Left;
  if (Parent->QuickButtonsShowDivider && !IsNullRect(div) && ActivePicture) {
    const int dy = ObjectRect.Top + ObjectRect.Height() / 2 - div.Height() / 2;
    TBitmap d;
    d.SetSize(div.Width(), div.Height());
    d.Canvas()->CopyRect({0, 0, div.Width(), div.Height()}, ActivePicture->Canvas(), div);
    if (DividerTransparent) {
      d.SetTransparent(true);
      d.SetTransparentColor(DividerTransparentColor);
    }
    Cnvs->Draw(ObjectRect.Left + 3, dy, &d);
    x = ObjectRect.Left + div.Width() + 6;
  }
  const int y = ObjectRect.Top + ObjectRect.Height() / 2 - h / 2 - 2;
  TbsQuickButtonItems* items = Parent->QuickButtons();
  for (int i = 0; i < items->Count(); ++i) {
    TbsQuickButtonItem* q = items->Items(i);
    if (!q->Visible()) continue;
    q->ItemRect = {x, y, x + w + 4, y + h + 4};
    DrawQuickButton(Cnvs, q);
    x += w + 8;
  }
}

void TbsSkinCaptionObject::DrawQuickButton(TCanvas* Cnvs, TbsQuickButtonItem* Item) {
  if (!Item->Visible() || Item->ImageIndex() < 0) return;
  TCustomImageList* il = Parent->QuickImageList;
  const TRect& r = Item->ItemRect;
  if (Item->Active) {
    if (const TbsDataSkinButtonControl* e = QuickButtonElement(SD)) {
      TBitmap* pic = SD->ActivePicture(e->PictureIndex);
      const TRect src = Item->Down && !IsNullRect(e->DownSkinRect) ? e->DownSkinRect : e->ActiveSkinRect;
      if (pic && !IsNullRect(src)) {
        TBitmap b;
        b.SetSize(r.Width(), r.Height());
        DrawSkinImageSizeTo(&b, pic, src, e->ClRect, true);
        Cnvs->Draw(r.Left, r.Top, &b);
      }
    }
  }
  if (Item->ImageIndex() >= il->Count()) return;
  const int off = Item->Down ? 1 : 0;
  il->Draw(Cnvs, r.Left + r.Width() / 2 - il->Width() / 2 + off, r.Top + r.Height() / 2 - il->Height() / 2 + off,
           Item->ImageIndex(), Item->Enabled());
}

void TbsSkinCaptionObject::CheckQuickButtons(int X, int Y) {
  if (!Parent->HasQuickButtons()) return;
  TbsQuickButtonItems* items = Parent->QuickButtons();
  const int old = ActiveQuickButton;
  ActiveQuickButton = -1;
  for (int i = 0; i < items->Count(); ++i) {
    TbsQuickButtonItem* q = items->Items(i);
    if (q->Enabled() && q->Visible() && PtInRect(&q->ItemRect, POINT{X, Y})) {
      ActiveQuickButton = i;
      break;
    }
  }
  bool changed = old != ActiveQuickButton;
  for (int i = 0; i < items->Count(); ++i) {
    if (i == PopupMenuQuickButton) continue;
    TbsQuickButtonItem* q = items->Items(i);
    const bool a = i == ActiveQuickButton;
    if (q->Active != a) changed = true;
    q->Active = a;
  }
  if (!changed) return;
  RepaintCaption();
  TbsSkinHint* hint = Parent->QuickButtonsShowHint ? Parent->SkinHint() : nullptr;
  if (!hint) return;
  if (TbsQuickButtonItem* q = items->Items(ActiveQuickButton); q && ActiveQuickButton != old && !q->Hint.empty())
    hint->ActivateHint2(q->Hint);
  else if (ActiveQuickButton == -1)
    hint->HideHint();
}

void TbsSkinCaptionObject::ReleaseQuickButtons() {
  TbsQuickButtonItems* items = Parent->QuickButtons();
  if (!items) return;
  for (int i = 0; i < items->Count(); ++i) items->Items(i)->Active = items->Items(i)->Down = false;
  ActiveQuickButton = OldActiveQuickButton = MouseCaptureQuickButton = -1;
}

void TbsSkinCaptionObject::PopupQuickButtonMenu(TRect R, TbsSkinPopupMenu* Menu) {
  if (!Menu) return;
  Parent->FLayerManager->Hide();
  Parent->FMenuLayerManager->Hide();
  TPoint o{Parent->Form()->Left(), Parent->Form()->Top()};
  TbsFormLayerBorder* b = Parent->BorderLayer();
  if (Parent->IsLayerFullBorder() && b->Visible() && b->Window(bsflTop)) o = b->Window(bsflTop)->BoundsRect().TopLeft();
  R = {R.Left + o.X, R.Top + o.Y, R.Right + o.X, R.Bottom + o.Y};
  Menu->PopupFromRect(R, false);
}

void TbsSkinCaptionObject::MouseLeave() {
  FMouseIn = false;
  Parent->DoMouseLeaveEvent(IDName);
  if (!Parent->HasQuickButtons()) return;
  ActiveQuickButton = OldActiveQuickButton = -1;
  CheckQuickButtons(-1, -1);
  if (FDown) {
    FDown = false;
    Parent->MouseCaptureObject = -1;
    if (TbsQuickButtonItem* q = Parent->QuickButtons()->Items(MouseCaptureQuickButton)) q->Down = false;
    MouseCaptureQuickButton = -1;
  }
}

void TbsSkinCaptionObject::MouseMove(int X, int Y) {
  TbsActiveSkinObject::MouseMove(X, Y);
  if (Parent->HasQuickButtons()) CheckQuickButtons(X, Y);
}

void TbsSkinCaptionObject::MouseDown(int X, int Y, TMouseButton Button) {
  Parent->DoMouseDownEvent(IDName, X, Y, ObjectRect, Button);
  if (!Parent->HasQuickButtons() || Button != mbLeft) return;
  FDown = true;
  CheckQuickButtons(X, Y);
  TbsQuickButtonItems* items = Parent->QuickButtons();
  if (TbsQuickButtonItem* q = items->Items(ActiveQuickButton)) {
    q->Down = true;
    for (int i = 0; i < items->Count(); ++i)
      if (i != ActiveQuickButton) items->Items(i)->Active = items->Items(i)->Down = false;
    if (q->PopupMenu && PopupMenuQuickButton != ActiveQuickButton) {
      RepaintCaption();
      PopupMenuQuickButton = ActiveQuickButton;
      MouseCaptureQuickButton = -1;
      PopupQuickButtonMenu(q->ItemRect, q->PopupMenu);
    } else {
      MouseCaptureQuickButton = ActiveQuickButton;
    }
    RepaintCaption();
  }
  if (Parent->QuickButtonsShowHint && Parent->SkinHint()) Parent->SkinHint()->HideHint();
}

void TbsSkinCaptionObject::MouseUp(int X, int Y, TMouseButton Button) {
  Parent->DoMouseUpEvent(IDName, X, Y, ObjectRect, Button);
  FDown = false;
  if (!Parent->HasQuickButtons()) {
    ActiveQuickButton = -1;
    return;
  }
  CheckQuickButtons(X, Y);
  TbsQuickButtonItems* items = Parent->QuickButtons();
  if (ActiveQuickButton == -1) {
    if (TbsQuickButtonItem* q = items->Items(MouseCaptureQuickButton)) q->Down = q->Active = false;
    MouseCaptureQuickButton = -1;
    return;
  }
  if (Button != mbLeft) return;
  TbsQuickButtonItem* q = items->Items(ActiveQuickButton);
  const bool wasDown = q->Down && MouseCaptureQuickButton == ActiveQuickButton;
  for (int i = 0; i < items->Count(); ++i)
    if (!(i == ActiveQuickButton && i == PopupMenuQuickButton)) items->Items(i)->Down = false;
  MouseCaptureQuickButton = -1;
  RepaintCaption();
  if (wasDown && q->OnClick) q->OnClick(this);
}

}  // namespace skin
