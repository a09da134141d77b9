// The button's messages: mouse, keyboard, dialog keys, focus and the click.
#include "platform/controls/Menus.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "skin/controls/bsSkinButton.h"
#include "skin/core/bsLayerWindow.h"

namespace skin {

using namespace pl;

void TbsSkinButton::CreateWnd() {
  TbsSkinButtonBase::CreateWnd();
  FActive = FDefault;
}

void TbsSkinButton::ButtonClick() {
  TComponentRef<TControl> self(this);
  if (FCanFocused)
    if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
  if (OnClick && FAction) {
    OnClick(this);
    return;
  }
  if (FAction) {
    FAction->Execute();
    return;
  }
  if (OnClick) OnClick(this);
}

void TbsSkinButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TComponentRef<TControl> self(this);
  if (Button == mbLeft) FState.Release();
  if (self && HandleAllocated() && Visible()) TbsSkinCustomControl::MouseUp(Button, Shift, X, Y);
}

void TbsSkinButton::WndProc(TMessage& Message) {
  TComponentRef<TControl> self(this);
  if (FCanFocused) {
    switch (Message.Msg) {
      case WM_KEYDOWN:
        if (Message.WParam == VK_SPACE && FSpaceSupport) {
          if (FState.CanFrameAnimate()) FState.StopAnimate();
          SetDown(true);
          if (FState.RepeatMode) ButtonClick();
        } else if (Message.WParam == VK_RETURN && FSpaceSupport) {
          ButtonClick();
        }
        break;
      case WM_KEYUP:
        if (Message.WParam == VK_SPACE) {
          SetDown(false);
          ButtonClick();
        }
        break;
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        if (!FocusBeforePress(this, FClicksDisabled)) return;
        break;
      default:
        break;
    }
    if (!self) return;
  }
  switch (Message.Msg) {
    case WM_ERASEBKGND:
      if (!FromWMPaint && Message.WParam && PreparePaint()) {
        TCanvas target;
        target.SetHandle(HDC(static_cast<std::uint64_t>(Message.WParam)));
        skinlink::PaintOffscreen(this, &target, [this](TBitmap* B) { PaintButton(B); });
        target.SetHandle(HDC());
      }
      Message.Result = 1;
      return;
    case WM_SETFOCUS:
      TbsSkinCustomControl::WndProc(Message);
      if (self && FCanFocused && !FDownState) {
        if (FState.CanFrameAnimate()) FState.StartAnimate(true);
        FadeOrRepaint();
      }
      return;
    case WM_KILLFOCUS:
      FState.StopRepeat();
      if (FState.Down && FState.GroupIndex == 0) FState.Down = false;
      TbsSkinCustomControl::WndProc(Message);
      if (self && FCanFocused && !FDownState) {
        if (FState.CanFrameAnimate()) FState.StartAnimate(false);
        if (FState.CanMorph())
          FState.StartMorph();
        else
          Invalidate();
      }
      return;
    case CM_DIALOGKEY: {
      const WORD key = static_cast<WORD>(Message.WParam);
      const TShiftState shift = KeyboardShiftState();
      const bool noModifiers = !shift.Contains(ssShift) && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt);
      if ((key == VK_RETURN && FActive && Enabled() && IsVisibleOnScreen()) ||
          (key == VK_ESCAPE && FCancel && FCanFocused && noModifiers && CanFocus())) {
        ButtonClick();
        Message.Result = 1;
        return;
      }
      break;
    }
    case CM_DIALOGCHAR:
      if (IsAccel(static_cast<WORD>(Message.WParam), Caption()) && FCanFocused && CanFocus()) {
        SetFocus();
        if (!self) return;
        ButtonClick();
        Message.Result = 1;
        return;
      }
      break;
    case CM_FOCUSCHANGED: {
      auto* focused = reinterpret_cast<TControl*>(Message.LParam);
      auto* button = dynamic_cast<TbsSkinButton*>(focused);
      FActive = button ? button == this : FDefault;
      if (FDefault && FCanFocused) {
        if (button && button != this && FState.MouseIn) {
          FState.MouseIn = false;
          FadeOrRepaint();
        } else if (!button && focused && !FState.MouseIn) {
          FState.MouseIn = true;
          if (FState.CanMorph()) FState.MorphStep = 5;
          FadeOrRepaint();
        }
      }
      break;
    }
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: {
      TbsSkinCustomControl::WndProc(Message);
      if (!self) return;
      TbsButtonState& s = FState;
      const bool enter = Message.Msg == CM_MOUSEENTER;
      // The highlighted default button stays hot.
      if (enter || !(FCanFocused && FDefault && FActive && !Focused())) s.MouseIn = enter;
      s.Hover(enter, (s.GroupIndex != 0 && !s.Down) || (s.GroupIndex == 0 && (s.Down || !FocusedWithCanFocused())),
              true);
      if (HandleAllocated()) PostMessage(Handle(), enter ? WM_BSSHOWGLOWLAYER : WM_BSHIDEGLOWLAYER, 0, 0);
      return;
    }
    case WM_BSSHOWGLOWLAYER:
      ShowLayer();
      return;
    case WM_BSHIDEGLOWLAYER:
      HideLayer();
      return;
    default:
      break;
  }
  TbsSkinButtonBase::WndProc(Message);
}

void TbsSkinButton::FadeOrRepaint() {
  if (FState.CanMorph())
    FState.StartMorph();
  else
    Repaint();
}

}  // namespace skin
