// TCustomForm: creation with Loaded and OnCreate, the window styles, activation and the active
// control, closing, modal loops, release and the dialog keys.

#include <algorithm>

#include "platform/controls/Forms.h"
#include "platform/controls/impl/ControlsInternal.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Monitors.h"

namespace pl {

using impl::ParamPtr;
using impl::PtrParam;

TCustomForm* GetParentForm(TControl* Control) {
  if (!Control) return nullptr;
  TControl* top = Control;
  while (top->Parent()) top = top->Parent();
  return dynamic_cast<TCustomForm*>(top);
}

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
  formState_.Include(fsCreating);
  BeginLoading();
  SetVisible(false);
  SetColor(clBtnFace);
  SetParentFont(false);
  controlStyle_ = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  SetBounds(0, 0, 320, 240);
  canvas_.SetControl(this);
  icon_.OnChange = [this](TObject*) { SendIcon(); };
  Screen->AddForm(this);
}

void TCustomForm::SendIcon() {
  // Without an icon of its own the window shows the application's.
  if (handle_) SendMessage(handle_, WM_SETICON, ICON_BIG, static_cast<LPARAM>(icon_.Empty() ? 0 : icon_.Handle().Value()));
}

TCustomForm::~TCustomForm() {
  if (formStyle_ == fsMDIChild) MDIChildLeaving(this);
  Screen->RemoveForm(this);
  try {
    DoDestroy();
  } catch (...) {
    // Destruction goes on; the failure is reported, not thrown out of a destructor.
    Application->HandleException(this);
  }
  canvas_.FreeHandle();
  canvas_.SetControl(nullptr);
  PrepareDestroy();
}

void TCustomForm::AfterConstruction() {
  TWinControl::AfterConstruction();
  BeginLoading();
  EndLoading();
  if (Owner() == Application && !Application->mainForm_) Application->mainForm_ = this;
  try {
    DoCreate();
  } catch (...) {
    Application->HandleException(this);
  }
  formState_.Exclude(fsCreating);
  if (Visible()) Perform(CM_VISIBLECHANGED, 1, 0);
}

void TCustomForm::DoCreate() {
  if (OnCreate) {
    auto h = OnCreate;
    h(this);
  }
}
void TCustomForm::DoDestroy() {
  if (OnDestroy) {
    auto h = OnDestroy;
    h(this);
  }
}
void TCustomForm::DoShow() {
  if (OnShow) {
    auto h = OnShow;
    h(this);
  }
}
void TCustomForm::DoHide() {
  if (OnHide) {
    auto h = OnHide;
    h(this);
  }
}
void TCustomForm::DoClose(TCloseAction& Action) {
  if (OnClose) {
    auto h = OnClose;
    h(this, Action);
  }
}
void TCustomForm::Activate() {
  if (OnActivate) {
    auto h = OnActivate;
    h(this);
  }
}
void TCustomForm::Deactivate() {
  if (OnDeactivate) {
    auto h = OnDeactivate;
    h(this);
  }
}

void TCustomForm::Paint() {
  if (OnPaint) {
    auto h = OnPaint;
    h(this);
  }
}

void TCustomForm::PaintWindow(HDC DC) {
  canvas_.FreeHandle();
  canvas_.Lock();
  canvas_.SetHandle(DC);
  try {
    Paint();
  } catch (...) {
    canvas_.SetHandle(HDC());
    canvas_.Unlock();
    throw;
  }
  canvas_.SetHandle(HDC());
  canvas_.Unlock();
}

void TCustomForm::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.Style = WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  Params.ExStyle = 0;
  if (!Enabled()) Params.Style |= WS_DISABLED;
  switch (borderStyle_) {
    case bsNone:
      Params.Style |= WS_POPUP;
      break;
    case bsSingle:
    case bsToolWindow:
      Params.Style |= WS_CAPTION | WS_BORDER;
      break;
    case bsSizeable:
    case bsSizeToolWin:
      Params.Style |= WS_CAPTION | WS_THICKFRAME;
      break;
    case bsDialog:
      Params.Style |= WS_POPUP | WS_CAPTION;
      Params.ExStyle |= WS_EX_DLGMODALFRAME;
      break;
  }
  if (borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin) Params.ExStyle |= WS_EX_TOOLWINDOW;
  if (borderStyle_ != bsNone && borderIcons_.Contains(biSystemMenu)) {
    Params.Style |= WS_SYSMENU;
    if (borderStyle_ == bsSingle || borderStyle_ == bsSizeable) {
      if (borderIcons_.Contains(biMinimize)) Params.Style |= WS_MINIMIZEBOX;
      if (borderIcons_.Contains(biMaximize)) Params.Style |= WS_MAXIMIZEBOX;
    }
  }
  if (formStyle_ == fsStayOnTop) Params.ExStyle |= WS_EX_TOPMOST;
  Params.WndParent = HWND();
  TCustomForm* main = Application->MainForm();
  if (main && main != this && main->HandleAllocated()) Params.WndParent = main->Handle();
  if (formStyle_ == fsMDIChild) MDIChildParams(Params);
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
  if (Value == borderStyle_) return;
  borderStyle_ = Value;
  RecreateWnd();
}
void TCustomForm::SetBorderIcons(TBorderIcons Value) {
  if (Value == borderIcons_) return;
  borderIcons_ = Value;
  RecreateWnd();
}
void TCustomForm::SetFormStyle(TFormStyle Value) {
  if (Value == formStyle_) return;
  const bool mdi = formStyle_ == fsMDIChild || formStyle_ == fsMDIForm || Value == fsMDIChild || Value == fsMDIForm;
  formStyle_ = Value;
  if (mdi) {
    RecreateWnd();
    return;
  }
  if (HandleAllocated())
    SetWindowPos(Handle(), Value == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

TWindowState TCustomForm::WindowState() {
  if (HandleAllocated()) {
    if (IsIconic(Handle())) return wsMinimized;
    if (IsZoomed(Handle())) return wsMaximized;
    return Showing() ? wsNormal : windowState_;
  }
  return windowState_;
}

void TCustomForm::SetWindowState(TWindowState Value) {
  windowState_ = Value;
  if (!HandleAllocated() || !Showing()) return;
  ShowWindow(Handle(), Value == wsMinimized ? SW_MINIMIZE : Value == wsMaximized ? SW_MAXIMIZE : SW_RESTORE);
}

TMainMenu* TCustomForm::Menu() const { return menu_; }

void TCustomForm::SetMenu(TMainMenu* Value) {
  if (Value == menu_) return;
  if (menu_) {
    if (TComponent* m = impl::MenuAsComponent(menu_)) m->RemoveFreeNotification(this);
  }
  menu_ = Value;
  if (menu_) {
    if (TComponent* m = impl::MenuAsComponent(menu_)) m->FreeNotification(this);
  }
  Perform(CM_MENUCHANGED, 0, 0);
}

void TCustomForm::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  if (Operation == opRemove && menu_ && AComponent == impl::MenuAsComponent(menu_)) menu_ = nullptr;
}

// ---- Showing, activation, focus ----------------------------------------------------------------

void TCustomForm::Show() {
  SetVisible(true);
  if (formStyle_ == fsMDIChild) {
    if (TCustomForm* main = MDIFormOf(this)) main->ActivateMDIChild(this);
    return;
  }
  if (HandleAllocated()) {
    BringToFront();
    SetActiveWindow(Handle());
  }
}

void TCustomForm::Hide() { SetVisible(false); }

void TCustomForm::SetFocus() {
  if (!Visible() || !Enabled()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  if (formStyle_ == fsMDIChild) {
    if (TCustomForm* main = MDIFormOf(this)) main->ActivateMDIChild(this);
    return;
  }
  SetActiveWindow(Handle());
}

void TCustomForm::SetActiveControl(TWinControl* Control) {
  if (Control == activeControl_) return;
  if (Control && (!Control->CanFocus() || GetParentForm(Control) != this))
    throw EInvalidOperation("Cannot focus a disabled or invisible window");
  if (Control && active_ && HandleAllocated()) {
    // The focus change itself makes Control the active control (SetFocusedControl).
    ::pl::SetFocus(Control->Handle());
    if (activeControl_ == Control) return;
  }
  activeControl_ = Control;
}

void TCustomForm::FocusControl(TWinControl* Control) {
  const bool wasActive = active_;
  SetActiveControl(Control);
  if (!wasActive && Visible() && Enabled() && HandleAllocated()) {
    SetActiveWindow(Handle());
    if (Control && activeControl_ != Control && Control->HandleAllocated())
      ::pl::SetFocus(Control->Handle());
  }
}

bool TCustomForm::SetFocusedControl(TWinControl* Control) {
  TWinControl* target = Control == this ? nullptr : Control;
  if (target && activeControl_ && activeControl_ != target)
    activeControl_->Perform(CM_CANCELMODE, 0, PtrParam(static_cast<TControl*>(target)));
  if (Control == this && activeControl_) {
    // The form took the focus: pass it on to the control that had it.
    TWinControl* ac = activeControl_;
    if (ac->CanFocus() && ac->HandleAllocated()) {
      ::pl::SetFocus(ac->Handle());
      return false;
    }
  }
  TWinControl* old = focusedControl_;
  if (old == Control) {
    activeControl_ = target;
    return true;
  }
  TComponentRef<TWinControl> newRef(Control);
  focusedControl_ = Control;
  if (target) activeControl_ = target;
  // The lowest control holding both.
  TWinControl* common = nullptr;
  for (TWinControl* a = Control; a && !common; a = a->Parent())
    if (a == old || (old && a->ContainsControl(old))) common = a;
  for (TWinControl* c = old; c && c != common; c = c->Parent()) c->Perform(CM_EXIT, 0, 0);
  std::vector<TComponentRef<TWinControl>> chain;
  for (TWinControl* c = newRef; c && c != common; c = c->Parent()) chain.emplace_back(c);
  std::reverse(chain.begin(), chain.end());
  for (auto& c : chain)
    if (c) c->Perform(CM_ENTER, 0, 0);
  Perform(CM_FOCUSCHANGED, 0, PtrParam(static_cast<TControl*>(newRef.get())));
  return true;
}

void TCustomForm::DefocusControl(TWinControl* Control) {
  if (activeControl_ && Control->ContainsControl(activeControl_)) activeControl_ = nullptr;
}

void TCustomForm::PickActiveControl() {
  if (!activeControl_) activeControl_ = FindNextControl(nullptr, true, true, false);
}

void TCustomForm::SetWindowFocus() {
  if (!HandleAllocated()) return;
  TWinControl* target = activeControl_;
  if (target && !target->CanFocus()) target = FindNextControl(target, true, true, false);
  if (!target) {
    // A window inside (one without a control of its own) keeps the focus it holds.
    const HWND focus = GetFocus();
    if (focus && (focus == Handle() || IsChild(Handle(), focus))) return;
    target = this;
  }
  const HWND h = target->Handle();
  if (GetFocus() != h) ::pl::SetFocus(h);
}

void TCustomForm::HandleActivate(TMessage& Message) {
  const bool nowActive = LOWORD(Message.WParam) != WA_INACTIVE;
  if (nowActive == active_) return;
  active_ = nowActive;
  if (nowActive) {
    Screen->activeForm_ = this;
    // An MDI form picks none of its own controls: its focus goes into its active child.
    if (formStyle_ != fsMDIForm) PickActiveControl();
    TComponentRef<TCustomForm> self(this);
    Activate();
    // A click activation focuses the active control here, then the pressed control takes it.
    if (self && active_ && GetActiveWindow() == Handle()) {
      TCustomForm* child = formStyle_ == fsMDIForm ? ActiveMDIChild() : nullptr;
      (child ? child : this)->SetWindowFocus();
    }
  } else {
    // The active control stays: the next activation focuses it again.
    Application->CancelHint();
    Deactivate();
  }
}

// ---- Closing, modal loops, release --------------------------------------------------------------

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) {
    auto h = OnCloseQuery;
    h(this, canClose);
  }
  return canClose;
}

void TCustomForm::Close() {
  if (formState_.Contains(fsModal)) {
    modalResult_ = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  DoClose(action);
  if (action == caNone) return;
  if (Application->MainForm() == this) {
    Application->Terminate();
    return;
  }
  switch (action) {
    case caHide: Hide(); break;
    case caMinimize: SetWindowState(wsMinimized); break;
    case caFree: Release(); break;
    default: break;
  }
}

void TCustomForm::CloseModal() {
  TCloseAction action = caNone;
  if (CloseQuery()) {
    action = caHide;
    DoClose(action);
  }
  if (action == caNone) modalResult_ = mrNone;
  else if (action == caFree) Release();
}

int TCustomForm::ShowModal() {
  if (Visible() || !Enabled() || formState_.Contains(fsModal))
    throw EInvalidOperation(texts::kCannotShowModal);
  if (HWND cap = GetCapture()) {
    SendMessage(cap, WM_CANCELMODE, 0, 0);
    ReleaseCapture();
  }
  Application->CancelHint();
  TComponentRef<TCustomForm> self(this);
  HWND activeBefore = GetActiveWindow();
  formState_.Include(fsModal);
  HWND own = Handle();
  std::vector<HWND> disabled;
  EnumWindows([&](HWND h) {
    if (h != own && IsWindowVisible(h) && IsWindowEnabled(h)) disabled.push_back(h);
    return TRUE;
  });
  for (HWND h : disabled) EnableWindow(h, FALSE);
  auto restore = [&] {
    for (HWND h : disabled)
      if (IsWindow(h)) EnableWindow(h, TRUE);
    if (self) {
      self->Hide();
      self->formState_.Exclude(fsModal);
    }
    if (activeBefore && IsWindow(activeBefore) && IsWindowVisible(activeBefore))
      SetActiveWindow(activeBefore);
  };
  try {
    modalResult_ = mrNone;
    Show();
    RunModalLoop([&] {
      if (!self) return true;
      if (self->modalResult_ != mrNone) self->CloseModal();
      return !self || self->modalResult_ != mrNone;
    });
    if (self && self->modalResult_ == mrNone) self->modalResult_ = mrCancel;  // quit requested
  } catch (...) {
    restore();
    throw;
  }
  restore();
  return self ? self->modalResult_ : mrCancel;
}

void TCustomForm::Release() {
  if (HandleAllocated()) PostMessage(Handle(), CM_RELEASE, 0, 0);
  else DeferDelete(this);
}

bool TCustomForm::IsShortCut(TWMKey& Message) {
  bool handled = false;
  if (OnShortCut) {
    auto h = OnShortCut;
    h(Message, handled);
  }
  if (handled) return true;
  return menu_ && impl::MainMenuIsShortCut(menu_, Message);
}

bool TCustomForm::DialogKey(TMessage& Message) {
  if (GetKeyState(VK_MENU) < 0) return false;
  switch (Message.WParam) {
    case VK_TAB:
      if (GetKeyState(VK_CONTROL) >= 0) {
        SelectNext(activeControl_, GetKeyState(VK_SHIFT) >= 0, true);
        Message.Result = 1;
        return true;
      }
      return false;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      if (TWinControl* ac = activeControl_) {
        if (TWinControl* p = ac->Parent())
          p->SelectNext(ac, Message.WParam == VK_RIGHT || Message.WParam == VK_DOWN, false);
        Message.Result = 1;
        return true;
      }
      return false;
    default:
      return false;
  }
}

void TCustomForm::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_CLOSE:
      Close();
      return;
    case CM_RELEASE: {
      TComponentRef<TCustomForm> ref(this);
      DeferFree([ref] {
        if (TCustomForm* f = ref.get()) delete f;
      });
      return;
    }
    case WM_ACTIVATE:
      HandleActivate(Message);
      break;
    case WM_MDIACTIVATE: {
      // An MDI child's own activation: the MDI form stays the active window, and
      // ActivateMDIChild moves the focus into the child once this returns.
      const bool nowActive = HWND(static_cast<std::uint64_t>(Message.LParam)) == Handle();
      if (nowActive != active_) {
        active_ = nowActive;
        if (nowActive) {
          PickActiveControl();
          Activate();
        } else {
          Deactivate();
        }
      }
      break;
    }
    case CM_DIALOGKEY:
      if (DialogKey(Message)) return;
      break;
    case CM_VISIBLECHANGED: {
      if (formState_.Contains(fsCreating)) return;
      TComponentRef<TCustomForm> self(this);
      if (Visible()) {
        HWND h = Handle();
        if (formStyle_ != fsMDIChild && (position_ == poScreenCenter || position_ == poDesktopCenter ||
            position_ == poMainFormCenter || position_ == poOwnerFormCenter)) {
          TRect area = Screen->WorkAreaRect();
          TCustomForm* main = Application->MainForm();
          if ((position_ == poMainFormCenter || position_ == poOwnerFormCenter) && main && main != this)
            area = main->BoundsRect();
          SetBounds(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2,
                    Width(), Height());
        }
        DoShow();
        if (!self) return;
        int cmd = windowState_ == wsMinimized ? SW_SHOWMINIMIZED
                  : windowState_ == wsMaximized ? SW_SHOWMAXIMIZED
                                                : SW_SHOW;
        ShowWindow(h, cmd);
        if (self && formStyle_ == fsMDIChild)
          if (TCustomForm* main = MDIFormOf(this)) main->ActivateMDIChild(this);
      } else if (HandleAllocated()) {
        ShowWindow(Handle(), SW_HIDE);
        if (!self) return;
        if (formStyle_ == fsMDIChild) MDIChildLeaving(this);
        if (!self) return;
        DoHide();
      }
      return;
    }
    case WM_GETMINMAXINFO: {
      TWinControl::WndProc(Message);
      if (auto* mmi = ParamPtr<MINMAXINFO>(Message.LParam)) {
        TSizeConstraints* c = Constraints();
        if (c->MinWidth() > 0) mmi->ptMinTrackSize.X = c->MinWidth();
        if (c->MinHeight() > 0) mmi->ptMinTrackSize.Y = c->MinHeight();
        if (c->MaxWidth() > 0) mmi->ptMaxTrackSize.X = c->MaxWidth();
        if (c->MaxHeight() > 0) mmi->ptMaxTrackSize.Y = c->MaxHeight();
      }
      return;
    }
    default:
      break;
  }
  TWinControl::WndProc(Message);
}

// ---- TScreen ----------------------------------------------------------------------------------

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}

TCustomForm* TScreen::Forms(int Index) const {
  if (Index < 0 || Index >= FormCount()) throw EListError(texts::ListIndexError(Index));
  return forms_[static_cast<std::size_t>(Index)];
}

TWinControl* TScreen::ActiveControl() const {
  return activeForm_ ? activeForm_->ActiveControl() : nullptr;
}

void TScreen::AddForm(TCustomForm* Form) { forms_.push_back(Form); }

void TScreen::RemoveForm(TCustomForm* Form) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), Form), forms_.end());
  if (activeForm_ == Form) activeForm_ = nullptr;
}

namespace {
TRect PrimaryMonitor(bool work) {
  MONITORINFO mi;
  HMONITOR m = MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
  if (!m || !GetMonitorInfo(m, &mi)) return Rect(0, 0, 1920, 1080);
  return work ? mi.rcWork : mi.rcMonitor;
}
}  // namespace

int TScreen::Width() const { return PrimaryMonitor(false).Width(); }
int TScreen::Height() const { return PrimaryMonitor(false).Height(); }
TRect TScreen::WorkAreaRect() const { return PrimaryMonitor(true); }

void TScreen::SetCursor(TCursor Value) {
  if (Value == cursor_) return;
  cursor_ = Value;
  POINT p;
  GetCursorPos(&p);
  if (HWND h = WindowFromPoint(p)) SendMessage(h, WM_SETCURSOR, h.Value(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

HCURSOR TScreen::Cursors(TCursor Index) const {
  for (const auto& [id, handle] : cursors_)
    if (id == Index) return handle;
  struct Std {
    TCursor id;
    int idc;
  };
  static constexpr Std kStandard[] = {
      {crDefault, IDC_ARROW}, {crArrow, IDC_ARROW}, {crCross, IDC_CROSS}, {crIBeam, IDC_IBEAM},
      {crSizeNESW, IDC_SIZENESW}, {crSizeNS, IDC_SIZENS}, {crSizeNWSE, IDC_SIZENWSE},
      {crSizeWE, IDC_SIZEWE}, {crUpArrow, IDC_UPARROW}, {crHourGlass, IDC_WAIT},
      {crDrag, IDC_ARROW}, {crNoDrop, IDC_NO}, {crHSplit, IDC_SIZEWE}, {crVSplit, IDC_SIZENS},
      {crMultiDrag, IDC_ARROW}, {crSQLWait, IDC_WAIT}, {crNo, IDC_NO},
      {crAppStart, IDC_APPSTARTING}, {crHelp, IDC_HELP}, {crHandPoint, IDC_HAND},
      {crSizeAll, IDC_SIZEALL}, {8019, IDC_HAND}};
  for (const Std& s : kStandard)
    if (s.id == Index) return LoadCursor(nullptr, s.idc);
  if (Index == crNone) return HCURSOR();
  return LoadCursor(nullptr, IDC_ARROW);
}

void TScreen::SetCursors(TCursor Index, HCURSOR Handle) {
  for (auto& [id, handle] : cursors_)
    if (id == Index) {
      handle = Handle;
      return;
    }
  cursors_.emplace_back(Index, Handle);
}

}  // namespace pl
