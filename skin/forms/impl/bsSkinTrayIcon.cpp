// TbsTrayIcon: the notification-area icon.
#include "skin/forms/bsSkinTrayIcon.h"

#include "platform/controls/Forms.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "skin/forms/bsSkinMenus.h"

using namespace pl;

namespace skin {

namespace {
constexpr UINT kIconFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
constexpr std::size_t kTipChars = 127, kInfoChars = 255, kInfoTitleChars = 63;
constexpr UINT NIN_BALLOONUSERCLICK = 0x405;

// The first N characters (code points) of S.
String CutChars(const String& S, std::size_t N) {
  std::size_t chars = 0, i = 0;
  while (i < S.size() && chars < N) {
    const auto c = static_cast<unsigned char>(S[i]);
    i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    ++chars;
  }
  return S.substr(0, std::min(i, S.size()));
}
}  // namespace

TbsTrayIcon::TbsTrayIcon(TComponent* AOwner) : TComponent(AOwner) {
  FTaskbarCreated = RegisterWindowMessage("TaskbarCreated");
  FWindowHandle = AllocateHWnd([this](TMessage& M) { HandleIconMessage(M); });
  FIconData.hWnd = FWindowHandle;
  FIconData.uID = TrayIconID;
  FIconData.uFlags = kIconFlags;
  FIconData.uCallbackMessage = WM_TRAYNOTIFY;
  AnimateTimer = std::make_unique<TTimer>(nullptr);
  AnimateTimer->SetEnabled(false);
  AnimateTimer->OnTimer = [this](TObject*) { CycleTimer(); };
  ClickTimer = std::make_unique<TTimer>(nullptr);
  ClickTimer->SetEnabled(false);
  ClickTimer->SetInterval(GetDoubleClickTime());
  ClickTimer->OnTimer = [this](TObject*) { ClickTimerProc(); };
  if (!(ComponentState() & csDesigning)) {
    LoadDefaultIcon();
    HookAppWindow();
  }
}

TbsTrayIcon::~TbsTrayIcon() {
  HideIcon();
  AnimateTimer.reset();
  ClickTimer.reset();
  UnhookAppWindow();
  if (FWindowHandle) DeallocateHWnd(FWindowHandle);
}

void TbsTrayIcon::Loaded() {
  TComponent::Loaded();
  if (dynamic_cast<TWinControl*>(Owner()) && MinimizedOnStart && !(ComponentState() & csDesigning)) {
    FIconVisible = true;
    MinimizeToTray = true;
    Application->SetShowMainForm(false);
    ShowWindow(Application->Handle(), SW_HIDE);
  }
  ModifyIcon();
  SetIconVisible(FIconVisible);
}

void TbsTrayIcon::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FIconList) FIconList = nullptr;
  if (AComponent == FPopupMenu) FPopupMenu = nullptr;
}

bool TbsTrayIcon::LoadDefaultIcon() {
  if (FIcon.Empty() && !Application->Icon()->Empty()) FIcon.Assign(Application->Icon());
  return true;
}

// ---- The tray --------------------------------------------------------------------------------

bool TbsTrayIcon::PrepareIconData() {
  if ((ComponentState() & csDesigning)) return false;
  FIconData.hIcon = FIcon.Empty() ? HICON() : FIcon.Handle();
  FIconData.szTip = !FHint.empty() && FShowHint ? CutChars(FHint, kTipChars) : String();
  return true;
}

bool TbsTrayIcon::ShowIcon() {
  FIconVisible = true;
  if (!PrepareIconData()) return false;
  if (FShown) return Shell_NotifyIcon(NIM_MODIFY, &FIconData) != FALSE;
  FShown = Shell_NotifyIcon(NIM_ADD, &FIconData) != FALSE;
  return FShown;
}

bool TbsTrayIcon::HideIcon() {
  FIconVisible = false;
  if (!FShown) return false;
  FShown = false;
  return Shell_NotifyIcon(NIM_DELETE, &FIconData) != FALSE;
}

bool TbsTrayIcon::ModifyIcon() {
  if (!PrepareIconData() || !FShown) return false;
  return Shell_NotifyIcon(NIM_MODIFY, &FIconData) != FALSE;
}

void TbsTrayIcon::SetIconVisible(bool Value) {
  if (Value)
    ShowIcon();
  else
    HideIcon();
}

void TbsTrayIcon::SetIcon(TIcon* Value) {
  FIcon.Assign(Value);
  ModifyIcon();
}

void TbsTrayIcon::SetHint(const String& Value) {
  FHint = Value;
  ModifyIcon();
}

void TbsTrayIcon::SetShowHint(bool Value) {
  FShowHint = Value;
  ModifyIcon();
}

void TbsTrayIcon::SetPopupMenu(TbsSkinPopupMenu* Value) {
  if (Value == FPopupMenu) return;
  if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
  FPopupMenu = Value;
  if (FPopupMenu) FPopupMenu->FreeNotification(this);
}

void TbsTrayIcon::SetIconList(TCustomImageList* Value) {
  if (Value != FIconList) {
    if (FIconList) FIconList->RemoveFreeNotification(this);
    FIconList = Value;
    if (FIconList) FIconList->FreeNotification(this);
  }
  SetIconIndex(0);
}

void TbsTrayIcon::SetIconIndex(int Value) {
  if (FIconList && FIconList->Count() > 0) {
    FIconIndex = std::clamp(Value, 0, FIconList->Count() - 1);
    TBitmap b;
    if (FIconList->GetBitmap(FIconIndex, &b)) BitmapToIcon(&b, &FIcon, b.Canvas()->Pixels(0, b.Height() - 1));
  } else {
    FIconIndex = 0;
  }
  ModifyIcon();
}

void TbsTrayIcon::SetCycleIcons(bool Value) {
  FCycleIcons = Value;
  if (Value) SetIconIndex(0);
  AnimateTimer->SetEnabled(Value);
}

void TbsTrayIcon::SetAnimateTimerInterval(unsigned Value) {
  FAnimateTimerInterval = Value;
  AnimateTimer->SetInterval(Value);
}

bool TbsTrayIcon::BitmapToIcon(TBitmap* Bitmap, TIcon* AIcon, TColor MaskColor) {
  if (!Bitmap || !AIcon || Bitmap->Empty()) return false;
  constexpr int kSize = 16;
  TBitmap color, mask;
  color.SetPixelFormat(pf24bit);
  color.SetSize(kSize, kSize);
  color.Canvas()->StretchDraw({0, 0, kSize, kSize}, Bitmap);
  mask.SetPixelFormat(pf24bit);
  mask.SetSize(kSize, kSize);
  const COLORREF key = ColorToRGB(MaskColor);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const bool clear = ColorToRGB(color.Canvas()->Pixels(x, y)) == key;
      mask.Canvas()->SetPixels(x, y, clear ? clWhite : clBlack);
      if (clear) color.Canvas()->SetPixels(x, y, clBlack);
    }
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmMask = mask.Handle();
  info.hbmColor = color.Handle();
  HICON h = CreateIconIndirect(&info);
  if (!h) return false;
  AIcon->SetHandle(h);
  return true;
}

bool TbsTrayIcon::ShowBalloonHint(const String& Title, const String& Text, TbsBalloonHintIcon IconType) {
  HideBalloonHint();
  FIconData.uFlags |= NIF_INFO;
  FIconData.szInfo = CutChars(Text, kInfoChars);
  FIconData.szInfoTitle = CutChars(Title, kInfoTitleChars);
  static constexpr DWORD kInfoFlags[] = {NIIF_NONE, NIIF_INFO, NIIF_WARNING, NIIF_ERROR};
  FIconData.dwInfoFlags = kInfoFlags[IconType];
  const bool result = ModifyIcon();
  FIconData.uFlags = kIconFlags;
  return result;
}

bool TbsTrayIcon::HideBalloonHint() {
  FIconData.uFlags |= NIF_INFO;
  FIconData.szInfo.clear();
  return ModifyIcon();
}

// ---- The main form ---------------------------------------------------------------------------

void TbsTrayIcon::ShowMainForm() {
  TCustomForm* main = Application->MainForm();
  if (!dynamic_cast<TWinControl*>(Owner()) || !main) return;
  ShowWindow(Application->Handle(), SW_RESTORE);
  main->SetVisible(true);
  if (main->WindowState() == wsMinimized) main->SetWindowState(wsNormal);
  main->SetTag(-10000);
  if (main->HandleAllocated()) PostMessage(main->Handle(), WM_BSSHOWFROMTRAY, 0, 0);
}

void TbsTrayIcon::HideMainForm() {
  TCustomForm* main = Application->MainForm();
  if (!dynamic_cast<TWinControl*>(Owner()) || !main) return;
  main->SetVisible(false);
  ShowWindow(Application->Handle(), SW_HIDE);
  main->SetTag(-10000);
}

void TbsTrayIcon::DoMinimizeToTray() {
  HideMainForm();
  SetIconVisible(true);
}

void TbsTrayIcon::HookAppWindow() {
  FAppWnd = Application->Handle();
  if (!FAppWnd) return;
  NewAppProc = MakeWndProc([this](HWND W, UINT M, WPARAM Wp, LPARAM Lp) { return AppWindowProc(W, M, Wp, Lp); });
  OldAppProc = WNDPROC(SetWindowLongPtr(FAppWnd, GWLP_WNDPROC, NewAppProc.Value()));
}

void TbsTrayIcon::UnhookAppWindow() {
  if (!NewAppProc) return;
  // Only a procedure still at the head of the chain can be taken out.
  if (IsWindow(FAppWnd) && WNDPROC(GetWindowLongPtr(FAppWnd, GWLP_WNDPROC)) == NewAppProc)
    SetWindowLongPtr(FAppWnd, GWLP_WNDPROC, OldAppProc.Value());
  FreeWndProc(NewAppProc);
  NewAppProc = WNDPROC();
}

LRESULT TbsTrayIcon::AppWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_SIZE && WParam == SIZE_MINIMIZED && MinimizeToTray) DoMinimizeToTray();
  if (Msg == FTaskbarCreated && FIconVisible) {
    // The new tray knows no icon: add it again (after dropping the record of the old one).
    if (FShown) Shell_NotifyIcon(NIM_DELETE, &FIconData);
    FShown = false;
    ShowIcon();
  }
  return CallWindowProc(OldAppProc, Wnd, Msg, WParam, LParam);
}

// ---- Mouse -----------------------------------------------------------------------------------

TShiftState TbsTrayIcon::KeyShift() const {
  TShiftState s;
  if (GetAsyncKeyState(VK_SHIFT) < 0) s.Include(ssShift);
  if (GetAsyncKeyState(VK_CONTROL) < 0) s.Include(ssCtrl);
  if (GetAsyncKeyState(VK_MENU) < 0) s.Include(ssAlt);
  return s;
}

void TbsTrayIcon::HandleIconMessage(TMessage& Msg) {
  if (Msg.Msg == WM_TRAYNOTIFY) {
    Msg.Result = 0;
    if (!Enabled) return;
    POINT p{};
    GetCursorPos(&p);
    const TShiftState shift = KeyShift();
    TComponentRef<TbsTrayIcon> self(this);
    switch (static_cast<UINT>(Msg.LParam)) {
      case WM_MOUSEMOVE: MouseMove(shift, p.X, p.Y); break;
      case WM_LBUTTONDOWN:
        ClickTimer->SetEnabled(true);
        MouseDown(mbLeft, shift + TShiftState{ssLeft}, p.X, p.Y);
        FClickStart = true;
        if (self && PopupByLeftButton) PopupAtCursor();
        break;
      case WM_LBUTTONUP:
        // The tray reports a click as a release alone: it counts as the press too.
        if (!FClickStart) {
          ClickTimer->SetEnabled(true);
          MouseDown(mbLeft, shift + TShiftState{ssLeft}, p.X, p.Y);
          FClickStart = true;
          if (!self) return;
          if (PopupByLeftButton) PopupAtCursor();
          if (!self) return;
        }
        FClickReady = true;
        if (!ClickTimer->Enabled()) {
          FClickStart = FClickReady = false;
          Click();
          if (!self) return;
        }
        FClickStart = false;
        MouseUp(mbLeft, shift + TShiftState{ssLeft}, p.X, p.Y);
        break;
      case WM_LBUTTONDBLCLK:
        FClickReady = false;
        IsDblClick = true;
        DblClick();
        if (self && FPopupMenu && FPopupMenu->AutoPopup() && !PopupByLeftButton) {
          TMenuItem* items = FPopupMenu->Items();
          for (int i = 0; i < items->Count(); ++i)
            if (items->Items(i)->Default()) {
              items->Items(i)->Click();
              break;
            }
        }
        break;
      case WM_RBUTTONDOWN:
        MouseDown(mbRight, shift + TShiftState{ssRight}, p.X, p.Y);
        if (self) PopupAtCursor();
        break;
      case WM_RBUTTONUP:
        MouseUp(mbRight, shift + TShiftState{ssRight}, p.X, p.Y);
        break;
      case WM_MBUTTONDOWN: MouseDown(mbMiddle, shift + TShiftState{ssMiddle}, p.X, p.Y); break;
      case WM_MBUTTONUP: MouseUp(mbMiddle, shift + TShiftState{ssMiddle}, p.X, p.Y); break;
      case NIN_BALLOONUSERCLICK:
        if (OnBalloonHintClick) OnBalloonHintClick(this);
        break;
      default: break;
    }
    return;
  }
  switch (Msg.Msg) {
    case WM_DESTROY:
    case WM_CLOSE:
    case WM_QUERYENDSESSION:
    case WM_QUIT:
    case WM_USERCHANGED:
    case WM_NCDESTROY: Msg.Result = 1; return;
    default: Msg.Result = DefWindowProc(FWindowHandle, Msg.Msg, Msg.WParam, Msg.LParam);
  }
}

void TbsTrayIcon::ClickTimerProc() {
  ClickTimer->SetEnabled(false);
  if (!IsDblClick && FClickReady) {
    FClickReady = false;
    Click();
  }
  IsDblClick = false;
}

void TbsTrayIcon::PopupAtCursor() {
  if (!FPopupMenu || !FPopupMenu->AutoPopup()) return;
  POINT p{};
  if (!GetCursorPos(&p)) return;
  Application->ProcessMessages();
  auto* owner = dynamic_cast<TWinControl*>(Owner());
  if (owner && owner->HandleAllocated()) SetForegroundWindow(owner->Handle());
  FPopupMenu->SetPopupComponent(this);
  FPopupMenu->Popup(p.X, p.Y);
  if (owner && owner->HandleAllocated()) PostMessage(owner->Handle(), WM_NULL, 0, 0);
}

void TbsTrayIcon::CycleTimer() {
  if (!FIconList || FIconList->Count() == 0) return;
  SetIconIndex(FIconIndex);
  CycleIcon();
  if (FIconList) FIconIndex = FIconIndex >= FIconList->Count() - 1 ? 0 : FIconIndex + 1;
}

void TbsTrayIcon::Click() {
  if (OnClick) OnClick(this);
}
void TbsTrayIcon::DblClick() {
  if (OnDblClick) OnDblClick(this);
}
void TbsTrayIcon::CycleIcon() {
  if (!OnCycle || !FIconList) return;
  OnCycle(this, FIconIndex >= FIconList->Count() - 1 ? 0 : FIconIndex + 1);
}
void TbsTrayIcon::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}
void TbsTrayIcon::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}
void TbsTrayIcon::MouseMove(TShiftState Shift, int X, int Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

}  // namespace skin
