#include "platform/win/MessageLoop.h"
#include "platform/win/Window.h"
#include "skin/controls/bsSkinComboBox.h"
#include "skin/core/bsUtils.h"
#include "skin/core/bsWindowManager.h"

namespace skin {

using namespace pl;

namespace {
constexpr UINT_PTR kFadeTimer = 2;
constexpr UINT kFadeIntervalMs = 5;
}  // namespace

TbsPopupListBox::TbsPopupListBox(TComponent* AOwner) : TbsSkinListBox(AOwner) {
  TControlStyle s = ControlStyle();
  s.Include(csAcceptsControls);
  s.Include(csNoDesignVisible);
  s.Include(csReplicatable);
  SetControlStyle(s);
  SetVisible(false);
}

void TbsPopupListBox::CreateParams(TCreateParams& Params) {
  TbsSkinListBox::CreateParams(Params);
  Params.Style = WS_POPUP | WS_CLIPCHILDREN;
  Params.ExStyle = WS_EX_TOOLWINDOW;
  Params.WindowClassStyle &= ~(CS_HREDRAW | CS_VREDRAW);
  Params.WindowClassStyle |= CS_SAVEBITS;
  if (IsWindowsXPOrLater()) Params.WindowClassStyle |= CS_DROPSHADOW;
}

void TbsPopupListBox::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_MOUSEACTIVATE:
      Message.Result = MA_NOACTIVATE;
      return;
    case WM_TIMER:
      if (Message.WParam == kFadeTimer) {
        FadeStep();
        return;
      }
      break;
    default:
      break;
  }
  TbsSkinListBox::WndProc(Message);
}

void TbsPopupListBox::Show(TPoint Origin) {
  auto* combo = dynamic_cast<TbsSkinCustomComboBox*>(Owner());
  const bool alpha = combo && IsWindows2000OrLater();
  const HWND h = Handle();
  if (alpha) {
    const bool blend = combo->AlphaBlend();
    if (blend != FOldAlphaBlend) {
      const LONG ex = GetWindowLong(h, GWL_EXSTYLE);
      SetWindowLong(h, GWL_EXSTYLE, blend ? (ex | static_cast<LONG>(WS_EX_LAYERED))
                                          : (ex & ~static_cast<LONG>(WS_EX_LAYERED)));
      FOldAlphaBlend = blend;
    }
    if (blend && FOldAlphaBlendValue != combo->AlphaBlendValue()) {
      if (combo->AlphaBlendAnimation()) {
        SetWindowAlpha(h, 0);
        FOldAlphaBlendValue = 0;
      } else {
        SetWindowAlpha(h, combo->AlphaBlendValue());
        FOldAlphaBlendValue = combo->AlphaBlendValue();
      }
    }
  }
  SetWindowPos(h, HWND_TOP, Origin.X, Origin.Y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  SetVisible(true);
  if (alpha && combo->AlphaBlend() && combo->AlphaBlendAnimation()) {
    // The fade-in runs on the popup's own timer: hiding or destroying the popup ends it.
    FFadeTarget = combo->AlphaBlendValue();
    FFadeStep = FFadeTarget / 15 == 0 ? 1 : FFadeTarget / 15;
    FFadeAlpha = 0;
    FadeStep();
    if (FFadeAlpha >= 0) SetTimer(h, kFadeTimer, kFadeIntervalMs);
  }
}

void TbsPopupListBox::FadeStep() {
  if (FFadeAlpha < 0 || !HandleAllocated()) return;
  FFadeAlpha = std::min(FFadeAlpha + FFadeStep, FFadeTarget);
  SetWindowAlpha(Handle(), FFadeAlpha);
  if (FFadeAlpha >= FFadeTarget) {
    FFadeAlpha = -1;
    KillTimer(Handle(), kFadeTimer);
  }
}

void TbsPopupListBox::Hide() {
  if (HandleAllocated()) {
    if (FFadeAlpha >= 0) KillTimer(Handle(), kFadeTimer);
    SetWindowPos(Handle(), HWND(), 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
  }
  FFadeAlpha = -1;
  SetVisible(false);
}

}  // namespace skin
