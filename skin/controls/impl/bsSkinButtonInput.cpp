// The button's messages: mouse, keyboard, dialog keys, focus and the click.
#include "platform/controls/Menus.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "skin/controls/bsSkinButton.h"
#include "skin/controls/impl/bsSkinButtonPress.h"
#include "skin/core/bsLayerWindow.h"

namespace skin {

using namespace pl;

void TbsSkinButton::CreateWnd() {
  TbsSkinCustomControl::CreateWnd();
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

void TbsSkinButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TComponentRef<TControl> self(this);
  TbsSkinCustomControl::MouseDown(Button, Shift, X, Y);
  if (self && Button == mbLeft) PressLeftButton(*this);
}

void TbsSkinButton::MouseMove(TShiftState Shift, int X, int Y) {
  TComponentRef<TControl> self(this);
  TbsSkinCustomControl::MouseMove(Shift, X, Y);
  if (self) TrackPressedButton(*this, X, Y);
}

void TbsSkinButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TComponentRef<TControl> self(this);
  if (Button == mbLeft) ReleaseLeftButton(*this);
  if (self && HandleAllocated() && Visible()) TbsSkinCustomControl::MouseUp(Button, Shift, X, Y);
}

void TbsSkinButton::WndProc(TMessage& Message) {
  TComponentRef<TControl> self(this);
  if (FCanFocused) {
    switch (Message.Msg) {
      case WM_KEYDOWN:
        if (Message.WParam == VK_SPACE && FSpaceSupport) {
          if (CanFrameAnimate()) StopAnimate();
          SetDown(true);
          if (FRepeatMode) ButtonClick();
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
      if (!FromWMPaint && Message.WParam && Width() > 0 && Height() > 0) {
        GetSkinData();
        int w = Width(), h = Height();
        CalcSizeFromSkin(w, h);
        TBitmap b;
        b.SetSize(Width(), Height());
        PaintButton(&b);
        TCanvas target;
        target.SetHandle(HDC(static_cast<std::uint64_t>(Message.WParam)));
        target.Draw(0, 0, &b);
        target.SetHandle(HDC());
      }
      Message.Result = 1;
      return;
    case WM_SETFOCUS:
      TbsSkinCustomControl::WndProc(Message);
      if (self && FCanFocused && !FDownState) {
        if (CanFrameAnimate()) StartAnimate(true);
        StartMorphOrRepaint();
      }
      return;
    case WM_KILLFOCUS:
      StopRepeat();
      if (FDown && FGroupIndex == 0) FDown = false;
      TbsSkinCustomControl::WndProc(Message);
      if (self && FCanFocused && !FDownState) {
        if (CanFrameAnimate()) StartAnimate(false);
        if (CanMorphing())
          StartMorph();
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
        if (button && button != this && FMouseIn) {
          FMouseIn = false;
          StartMorphOrRepaint();
        } else if (!button && focused && !FMouseIn) {
          FMouseIn = true;
          if (CanMorphing()) FMorphStep = 5;
          StartMorphOrRepaint();
        }
      }
      break;
    }
    case CM_ENABLEDCHANGED:
      TbsSkinCustomControl::WndProc(Message);
      if (!self) return;
      if (CanMorphing()) {
        StopMorph();
        FMorphStep = 0;
      }
      FMouseIn = false;
      Repaint();
      return;
    case CM_TEXTCHANGED:
      TbsSkinCustomControl::WndProc(Message);
      if (self) Repaint();
      return;
    case CM_MOUSEENTER: {
      TbsSkinCustomControl::WndProc(Message);
      if (!self) return;
      FMouseIn = true;
      if ((FGroupIndex != 0 && !FDown) || (FGroupIndex == 0 && (FDown || !FocusedWithCanFocused()))) {
        if (FDown) {
          if (CanMorphing()) FMorphStep = 5;
          Repaint();
        } else {
          if (CanFrameAnimate()) StartAnimate(true);
          StartMorphOrRepaint();
        }
      }
      if (FDown && FRepeatMode && FGroupIndex == 0) StartRepeat();
      if (HandleAllocated()) PostMessage(Handle(), WM_BSSHOWGLOWLAYER, 0, 0);
      return;
    }
    case CM_MOUSELEAVE: {
      TbsSkinCustomControl::WndProc(Message);
      if (!self) return;
      // The highlighted default button stays hot.
      if (!(FCanFocused && FDefault && FActive && !Focused())) FMouseIn = false;
      if ((FGroupIndex != 0 && !FDown) || (FGroupIndex == 0 && (FDown || !FocusedWithCanFocused()))) {
        if (CanFrameAnimate()) StartAnimate(false);
        StartMorphOrRepaint();
      }
      if (FDown && FRepeatMode && FGroupIndex == 0) StopRepeat();
      if (HandleAllocated()) PostMessage(Handle(), WM_BSHIDEGLOWLAYER, 0, 0);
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
  TbsSkinCustomControl::WndProc(Message);
}

}  // namespace skin
