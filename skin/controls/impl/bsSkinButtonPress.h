#pragma once
// The left mouse button on a push or speed button: the press, the drag out of and back into the
// button while it is held, and the release. Both buttons keep the same rules and fields but share
// no base (one is windowed, the other not), so the rules are written once here and each button
// names these functions its friends. UI thread; called from the buttons' mouse handlers.

#include "platform/controls/Controls.h"
#include "platform/win/Messages.h"
#include "skin/core/bsUtils.h"

namespace skin {

// A left press: the button goes down; checked mode clicks now (and skips the release's click),
// auto-repeat starts, a grouped button clicks. A click may free the button.
template <class TButton>
void PressLeftButton(TButton& B) {
  pl::TComponentRef<pl::TControl> self(&B);
  if (B.CanFrameAnimate()) B.StopAnimate();
  B.FMouseDown = true;
  if (!B.FDown) {
    B.FMouseIn = true;
    B.SetDown(true);
    if (B.FCheckedMode) {
      B.FStopMouseUp = true;
      B.ButtonClick();
    } else if (B.FRepeatMode && B.FGroupIndex == 0) {
      B.StartRepeat();
    } else if (B.FGroupIndex != 0) {
      B.ButtonClick();
    }
    if (self) B.FAllowAllUpCheck = false;
  } else if (B.FGroupIndex != 0) {
    B.FAllowAllUpCheck = true;
  }
}

// The mouse at (X, Y) while the button is held down: leaving and re-entering it.
template <class TButton>
void TrackPressedButton(TButton& B, int X, int Y) {
  if (!B.FDown || !B.FMouseDown) return;
  const bool inside = PtInRectInclusive({0, 0, B.Width(), B.Height()}, {X, Y});
  if (!inside && B.FMouseIn)
    B.Perform(pl::CM_MOUSELEAVE, 0, 0);
  else if (inside && !B.FMouseIn)
    B.Perform(pl::CM_MOUSEENTER, 0, 0);
}

// A left release: the click, unless it was released outside or checked mode clicked at the press.
template <class TButton>
void ReleaseLeftButton(TButton& B) {
  B.FMouseDown = false;
  if (B.FCheckedMode) {
    if (B.FStopMouseUp) {
      B.FStopMouseUp = false;
    } else {
      B.SetDown(false);
      B.ButtonClick();
    }
  } else if (B.FGroupIndex == 0) {
    if (B.FMouseIn) {
      const bool wasDown = B.FDown;
      B.SetDown(false);
      B.StopRepeat();
      if (wasDown) B.ButtonClick();
    } else {
      B.FDown = false;
      B.StopRepeat();
    }
  } else if (B.FDown && B.FAllowAllUp && B.FAllowAllUpCheck && B.FMouseIn) {
    B.SetDown(false);
    B.ButtonClick();
  }
}

}  // namespace skin
