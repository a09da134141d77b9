#include "app/preview/WindowPosHook.h"

namespace app {

TWindowPosHook::TWindowPosHook(pl::TControl& AControl, std::function<void()> AAfterMove)
    : FControl(AControl), FPrevious(AControl.WindowProc), FAfterMove(std::move(AAfterMove)) {
  FControl.WindowProc = [this](pl::TMessage& Message) {
    FPrevious(Message);
    if (Message.Msg == pl::WM_WINDOWPOSCHANGING || Message.Msg == pl::WM_WINDOWPOSCHANGED) FAfterMove();
  };
}

TWindowPosHook::~TWindowPosHook() { FControl.WindowProc = FPrevious; }

}  // namespace app
