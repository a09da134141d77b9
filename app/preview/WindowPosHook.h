#pragma once
// TWindowPosHook: calls AAfterMove after the control's own handling of WM_WINDOWPOSCHANGING and
// WM_WINDOWPOSCHANGED, by wrapping its WindowProc; destruction puts the previous procedure back.
// The hook must die before whatever replaced the procedure before it (declare it after).
// Threads: UI thread only.

#include <functional>

#include "platform/controls/Controls.h"

namespace app {

class TWindowPosHook {
 public:
  TWindowPosHook(pl::TControl& AControl, std::function<void()> AAfterMove);
  ~TWindowPosHook();
  TWindowPosHook(const TWindowPosHook&) = delete;
  TWindowPosHook& operator=(const TWindowPosHook&) = delete;

 private:
  pl::TControl& FControl;
  pl::TWndMethod FPrevious;
  std::function<void()> FAfterMove;
};

}  // namespace app
