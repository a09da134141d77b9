// Info tips of the list and tree views.

#include "platform/stdctrls/impl/InfoTip.h"

#include "platform/controls/Forms.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"

namespace pl::impl {

namespace {

constexpr int kMaxTipWidth = 300;
constexpr int kBelowPointer = 20;

}  // namespace

TInfoTip::~TInfoTip() { delete window_; }

void TInfoTip::Hide() {
  if (shown_ && window_) window_->ReleaseHandle();
  shown_ = false;
}

void TInfoTip::Message(HWND h, UINT msg, LPARAM lParam, DWORD hoverTime, const TKeyAt& keyAt, const TAsk& ask) {
  switch (msg) {
    case WM_MOUSEMOVE: {
      const std::uintptr_t key = keyAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      if (key != key_) {
        Hide();
        key_ = key;
      }
      if (key_ && !shown_) {
        TRACKMOUSEEVENT track;
        track.dwFlags = TME_HOVER | TME_LEAVE;
        track.hwndTrack = h;
        track.dwHoverTime = hoverTime == 0xFFFFFFFF ? HOVER_DEFAULT : hoverTime;
        TrackMouseEvent(&track);
      }
      return;
    }
    case WM_MOUSEHOVER: {
      key_ = keyAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      if (!key_ || shown_) return;
      const String text = ask(key_);
      if (text.empty() || !IsWindow(h)) return;
      if (!window_) window_ = TComponent::Create<THintWindow>(nullptr);
      window_->SetColor(Application->HintColor);
      TRect r = window_->CalcHintRect(kMaxTipWidth, text, nullptr);
      POINT p{};
      GetCursorPos(&p);
      r = TRect{r.Left + p.X, r.Top + p.Y + kBelowPointer, r.Right + p.X, r.Bottom + p.Y + kBelowPointer};
      window_->ActivateHint(r, text);
      shown_ = true;
      return;
    }
    case WM_MOUSELEAVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_KEYDOWN:
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_MOUSEWHEEL:
    case WM_KILLFOCUS:
    case WM_NCDESTROY:
      Hide();
      key_ = 0;
      return;
    default:
      return;
  }
}

}  // namespace pl::impl
