// TApplication: the hooks into the window layer (pre-dispatch, idle, exceptions), the keyboard
// pre-dispatch, mouse enter/leave, hints, exceptions and message boxes; the two globals.

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <algorithm>

#include "platform/controls/Forms.h"
#include "platform/controls/impl/ControlsInternal.h"
#include "platform/core/Threads.h"
#include "platform/gfx/impl/IconImage.h"
#include "platform/sys/Clock.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"

namespace pl {

using impl::PtrParam;

TApplication* const Application = new TApplication(nullptr);
TScreen* const Screen = new TScreen(nullptr);

namespace {
constexpr UINT_PTR kHintShowTimer = 1, kHintHideTimer = 2;
constexpr int kHintShow = 1, kHintHide = 2;
constexpr int kCursorHeight = 20;  // the hint opens this far below the cursor

String ShortHint(const String& hint) {
  auto bar = hint.find('|');
  return bar == String::npos ? hint : hint.substr(0, bar);
}

bool IsMouseButtonDown(UINT msg) {
  return msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN ||
         msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK ||
         msg == WM_NCLBUTTONDOWN || msg == WM_NCRBUTTONDOWN || msg == WM_NCMBUTTONDOWN;
}
}  // namespace

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {
  HintWindowClass = [](TComponent* owner) -> THintWindow* {
    return TComponent::Create<THintWindow>(owner);
  };
  // The application's icon is every top-level's icon unless its form has one (_NET_WM_ICON).
  icon_.OnChange = [this](TObject*) {
    if (!qGuiApp) return;
    const QImage image = icon_.Empty() ? QImage() : impl::ImageOfIcon(icon_.Handle());
    QGuiApplication::setWindowIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
  };
}

TApplication::~TApplication() {
  if (handle_ && IsWindow(handle_)) DeallocateHWnd(handle_);
}

void TApplication::Initialize() {
  if (!IsMainThread()) throw EThread(texts::NotMainThread("TApplication::Initialize"));
  SetMessageFilter([](TMsg& msg) { return Application->ProcessMessage(msg); });
  SetIdleHook([] { return Application->Idle(); });
  SetDispatchExceptionHandler([](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (...) {
      Application->HandleException(nullptr);
    }
  });
}

HWND TApplication::Handle() {
  if (!handle_ || !IsWindow(handle_)) {
    handle_ = AllocateHWnd([this](TMessage& m) { AppWndProc(m); });
    if (handle_) SetWindowText(handle_, title_);
  }
  return handle_;
}

void TApplication::AppWndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_TIMER:
      if (Message.WParam == kHintShowTimer || Message.WParam == kHintHideTimer) {
        int kind = hintTimerKind_;
        StopHintTimer();
        if (kind == kHintShow) HintTimerExpired();
        else if (kind == kHintHide) HideHint();
        return;
      }
      break;
    default:
      break;
  }
  Message.Result = DefWindowProc(handle_, Message.Msg, Message.WParam, Message.LParam);
}

void TApplication::Run() {
  Initialize();
  terminated_ = false;
  if (TCustomForm* main = MainForm(); main && showMainForm_) main->Show();
  RunMessageLoop();
  terminated_ = true;
}

void TApplication::Terminate() {
  terminated_ = true;
  PostQuitMessage(0);
}

void TApplication::ProcessMessages() { ::pl::ProcessMessages(); }
void TApplication::HandleMessage() { ::pl::HandleMessage(); }

bool TApplication::Active() const {
  HWND active = GetActiveWindow();
  return active && FindControl(active) != nullptr;
}

void TApplication::Minimize() {
  if (TCustomForm* main = MainForm(); main && main->HandleAllocated())
    ShowWindow(main->Handle(), SW_MINIMIZE);
  SendMessage(Handle(), WM_SIZE, SIZE_MINIMIZED, 0);
  if (OnMinimize) {
    auto h = OnMinimize;
    h(this);
  }
}

void TApplication::Restore() {
  if (TCustomForm* main = MainForm(); main && main->HandleAllocated())
    ShowWindow(main->Handle(), SW_RESTORE);
  SendMessage(Handle(), WM_SIZE, SIZE_RESTORED, 0);
  if (OnRestore) {
    auto h = OnRestore;
    h(this);
  }
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
}

// ---- Exceptions and message boxes ---------------------------------------------------------------

void TApplication::HandleException(TObject* Sender) {
  std::exception_ptr e = std::current_exception();
  if (!e) return;
  try {
    std::rethrow_exception(e);
  } catch (const EAbort&) {
  } catch (const Exception& ex) {
    if (OnException) {
      auto h = OnException;
      h(Sender, ex);
    } else {
      ShowException(ex);
    }
  } catch (const std::exception& ex) {
    Exception wrapped(ex.what());
    if (OnException) {
      auto h = OnException;
      h(Sender, wrapped);
    } else {
      ShowException(wrapped);
    }
  } catch (...) {
    Exception unknown("Unknown exception");
    if (OnException) {
      auto h = OnException;
      h(Sender, unknown);
    } else {
      ShowException(unknown);
    }
  }
}

void TApplication::ShowException(const std::exception& E) {
  String text = E.what();
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  MessageBox(text, title_, MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(const String& Text, const String& Caption, UINT Flags) {
  if (HWND cap = GetCapture()) {
    SendMessage(cap, WM_CANCELMODE, 0, 0);
    ReleaseCapture();
  }
  CancelHint();
  auto handler = MessageBoxService().Get();
  return handler ? handler->Show(Text, Caption.empty() ? title_ : Caption, Flags) : IDCANCEL;
}

// ---- Pre-dispatch ---------------------------------------------------------------------------------

bool TApplication::ProcessMessage(TMsg& Msg) {
  if (OnMessage) {
    bool handled = false;
    auto h = OnMessage;
    h(Msg, handled);
    if (handled || Msg.message == 0) return true;
  }
  IsHintMsg(Msg);
  if (Msg.message >= WM_MOUSEFIRST && Msg.message <= WM_MOUSELAST) DoMouseIdle();
  return IsKeyMsg(Msg);
}

bool TApplication::IsHintMsg(TMsg& Msg) {
  const UINT m = Msg.message;
  if ((m >= WM_KEYFIRST && m <= WM_KEYLAST) || IsMouseButtonDown(m) || m == WM_MOUSEWHEEL)
    CancelHint();
  return false;
}

namespace {
TWinControl* KeyTarget(HWND hwnd) {
  for (HWND h = hwnd; h; h = GetParent(h)) {
    if (TWinControl* c = FindControl(h)) return c;
    if (!(GetWindowLong(h, GWL_STYLE) & WS_CHILD)) break;
  }
  return nullptr;
}
}  // namespace

bool TApplication::IsKeyMsg(TMsg& Msg) {
  const UINT m = Msg.message;
  if (m < WM_KEYFIRST || m > WM_KEYLAST) return false;
  TWinControl* control = KeyTarget(Msg.hwnd);
  if (!control) return false;
  TComponentRef<TWinControl> c(control);
  TComponentRef<TCustomForm> form(GetParentForm(control));
  TWMKey key{m, static_cast<WORD>(Msg.wParam), Msg.lParam, 0};
  switch (m) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      // 1. The form previews the key.
      if (form && form.get() != c.get() && form->keyPreview_) {
        if (form->DoKeyDown(key)) return true;
        Msg.wParam = key.CharCode;
      }
      if (!c) return true;
      // 2. Shortcuts: the control's and its parents' popup menus, then the form.
      for (TControl* p = c; p; p = p->Parent())
        if (p->PopupMenu() && impl::PopupMenuIsShortCut(p->PopupMenu(), key)) return true;
      if (form && form->IsShortCut(key)) return true;
      if (!c) return true;
      // 3. Dialog keys, unless the control wants them.
      LRESULT mask = 0;
      switch (key.CharCode) {
        case VK_TAB: mask = DLGC_WANTTAB; break;
        case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: mask = DLGC_WANTARROWS; break;
        case VK_RETURN: case VK_EXECUTE: case VK_ESCAPE: case VK_CANCEL: mask = DLGC_WANTALLKEYS; break;
        default: break;
      }
      if (mask && form && c->Perform(CM_WANTSPECIALKEY, key.CharCode, key.KeyData) == 0 &&
          (c->HandleAllocated() ? (SendMessage(c->Handle(), WM_GETDLGCODE, 0, 0) & mask) == 0 : true) &&
          form && form->Perform(CM_DIALOGKEY, key.CharCode, key.KeyData) != 0)
        return true;
      return false;
    }
    case WM_CHAR:
    case WM_SYSCHAR: {
      if (form && form.get() != c.get() && form->keyPreview_) {
        if (form->DoKeyPress(key)) return true;
        Msg.wParam = key.CharCode;
      }
      if (!c) return true;
      if (m == WM_SYSCHAR && form && key.CharCode != VK_SPACE &&
          c->Perform(CM_WANTSPECIALKEY, key.CharCode, key.KeyData) == 0 &&
          form->Perform(CM_DIALOGCHAR, key.CharCode, key.KeyData) != 0)
        return true;
      return false;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (form && form.get() != c.get() && form->keyPreview_) {
        if (form->DoKeyUp(key)) return true;
        Msg.wParam = key.CharCode;
      }
      return !c;
    default:
      return false;
  }
}

// ---- Idle: mouse enter/leave, hints ------------------------------------------------------------

bool TApplication::Idle() {
  DoMouseIdle();
  impl::FreeCanvasHandles();
  bool done = true;
  if (OnIdle) {
    auto h = OnIdle;
    h(this, done);
  }
  return done;
}

void TApplication::DoMouseIdle() {
  POINT p;
  GetCursorPos(&p);
  TControl* target = FindDragTarget(p, false);
  TControl* cap = GetCaptureControl();
  if (cap && target != cap) target = nullptr;  // while a control holds capture only it is told
  if (target != mouseControl_.get()) {
    TComponentRef<TControl> old(mouseControl_.get());
    mouseControl_ = target;
    TComponentRef<TControl> now(target);
    if (old) old->Perform(CM_MOUSELEAVE, 0, 0);
    if (now && now.get() == mouseControl_.get()) now->Perform(CM_MOUSEENTER, 0, 0);
  }
  // The hint follows the control under the cursor (or the first parent showing hints).
  TControl* hc = mouseControl_.get();
  while (hc && !hc->ShowHint()) hc = hc->Parent();
  if (hc && ShortHint(hc->Hint()).empty()) hc = nullptr;
  if (hc != hintControl_.get()) {
    const bool wasShowing = hintActive_;
    if (hintActive_) HideHint();
    StopHintTimer();
    hintControl_ = hc;
    const bool recent = wasShowing ||
                        (hintHiddenAt_ && GetTickCount64() - hintHiddenAt_ <= static_cast<std::uint64_t>(HintShortPause));
    if (hc && showHint_) StartHintTimer(recent ? HintShortPause : HintPause, kHintShow);
  }
}

void TApplication::StartHintTimer(int Ms, int Kind) {
  StopHintTimer();
  hintTimerKind_ = Kind;
  SetTimer(Handle(), Kind == kHintShow ? kHintShowTimer : kHintHideTimer, static_cast<UINT>(std::max(Ms, 0)));
}

void TApplication::StopHintTimer() {
  if (hintTimerKind_ && handle_) {
    KillTimer(handle_, hintTimerKind_ == kHintShow ? kHintShowTimer : kHintHideTimer);
  }
  hintTimerKind_ = 0;
}

void TApplication::HintTimerExpired() {
  POINT p;
  GetCursorPos(&p);
  ActivateHint(p);
}

void TApplication::ActivateHint(TPoint CursorPos) {
  TControl* control = hintControl_.get();
  if (!control || !showHint_) return;
  THintInfo info;
  info.HintControl = control;
  info.HintWindowClass = HintWindowClass;
  info.HintPos = {CursorPos.X, CursorPos.Y + kCursorHeight};
  info.HintMaxWidth = Screen->Width();
  info.HintColor = HintColor;
  info.CursorRect = control->ClientRect();
  info.CursorPos = control->ScreenToClient(CursorPos);
  info.HideTimeout = HintHidePause;
  info.HintStr = ShortHint(control->Hint());
  TComponentRef<TControl> ref(control);
  bool canShow = control->Perform(CM_HINTSHOW, 0, PtrParam(&info)) == 0;
  if (canShow && OnShowHint) {
    auto h = OnShowHint;
    h(info.HintStr, canShow, info);
  }
  if (!ref || !canShow || info.HintStr.empty()) return;
  if (!hintWindow_) {
    THintWindowClass factory = info.HintWindowClass ? info.HintWindowClass : HintWindowClass;
    hintWindow_ = factory ? factory(this) : nullptr;
    if (!hintWindow_) return;
  }
  THintWindow* w = hintWindow_;
  w->SetColor(info.HintColor);
  TRect r = w->CalcHintRect(info.HintMaxWidth, info.HintStr, info.HintData);
  OffsetRect(&r, info.HintPos.X, info.HintPos.Y);
  // Kept on the work area: moved left at the right edge, above the cursor at the bottom.
  const TRect work = Screen->WorkAreaRect();
  if (r.Right > work.Right) OffsetRect(&r, work.Right - r.Right, 0);
  if (r.Left < work.Left) OffsetRect(&r, work.Left - r.Left, 0);
  if (r.Bottom > work.Bottom) OffsetRect(&r, 0, CursorPos.Y - r.Bottom);
  w->ActivateHintData(r, info.HintStr, info.HintData);
  hintActive_ = true;
  if (info.HideTimeout > 0) StartHintTimer(info.HideTimeout, kHintHide);
}

void TApplication::HideHint() {
  StopHintTimer();
  if (hintActive_) hintHiddenAt_ = GetTickCount64();
  hintActive_ = false;
  if (THintWindow* w = hintWindow_.get()) w->ReleaseHandle();
}

void TApplication::CancelHint() {
  // The control keeps its place: its hint comes back only after the cursor left it.
  HideHint();
}

void TApplication::SetShowHint(bool Value) {
  if (Value == showHint_) return;
  showHint_ = Value;
  HideHint();
  // A new hint window comes from the current HintWindowClass on the next hint.
  if (THintWindow* w = hintWindow_.get()) {
    hintWindow_.reset();
    delete w;
  }
  hintControl_.reset();
}

void TApplication::SetHint(const String& Value) {
  if (Value == hint_) return;
  hint_ = Value;
  if (OnHint) {
    auto h = OnHint;
    h(this);
  }
}

}  // namespace pl
