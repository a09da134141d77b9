#pragma once
// Forms, the application and the screen: TCustomForm/TForm (top-level windows with an active
// control, closing, modal loops and release), TApplication (the global `Application`: main form,
// message pre-dispatch with OnMessage and the keyboard rules, exceptions, message boxes, hints),
// TScreen (the global `Screen`: forms in creation order, the active form and control, cursors),
// THintWindow and the message box seam.
//
// Ownership: forms belong to their Owner (Application for CreateForm). A form's destruction
// removes it from Screen at once. `Application` and `Screen` live for the whole process.
// Never delete a form inside its own handler: Release frees it after the current message.
// Threads: UI thread only; every event and handler runs on it.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/controls/Controls.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Service.h"

namespace pl {

class TMainMenu;
class TMenuItem;
class TCustomForm;
class TApplication;
class TScreen;

// ---- Constants and events -------------------------------------------------------------------

using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4,
                       mrIgnore = 5, mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9,
                       mrYesToAll = 10;

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
// An fsMDIForm holds its fsMDIChild forms as child windows of its MDI client window.
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TTileMode { tbHorizontal, tbVertical };
// Sent to the MDI child losing (wParam its window) and the one gaining (lParam) the activation.
constexpr UINT WM_MDIACTIVATE = 0x0222;
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TPosition {
  poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
  poMainFormCenter, poOwnerFormCenter
};
enum TFormStateFlag { fsCreating, fsVisible, fsShowing, fsModal, fsActivated };
using TFormState = TSet<TFormStateFlag>;

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
using TShortCutEvent = std::function<void(TWMKey& Msg, bool& Handled)>;
using TMessageEvent = std::function<void(TMsg& Msg, bool& Handled)>;
using TExceptionEvent = std::function<void(TObject* Sender, const Exception& E)>;
using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;

// Message box flags and answers.
constexpr UINT MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3,
               MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5, MB_ICONHAND = 0x10, MB_ICONSTOP = 0x10,
               MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONEXCLAMATION = 0x30,
               MB_ICONWARNING = 0x30, MB_ICONASTERISK = 0x40, MB_ICONINFORMATION = 0x40,
               MB_DEFBUTTON1 = 0x0, MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200,
               MB_APPLMODAL = 0x0, MB_SYSTEMMODAL = 0x1000, MB_TASKMODAL = 0x2000,
               MB_TOPMOST = 0x40000;
constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6,
              IDNO = 7;

// The seam behind Application->MessageBox: shows Text under Caption with the MB_* buttons and
// icon and answers an ID*. The default is a modal Qt message box (while it runs the other
// top-levels are disabled and posted messages keep flowing) until the program sets its own
// (MessageBoxService().SetDefault); tests install theirs over either.
class MessageBoxHandler {
 public:
  virtual ~MessageBoxHandler() = default;
  virtual int Show(const String& Text, const String& Caption, UINT Flags) = 0;
};
TServiceSlot<MessageBoxHandler>& MessageBoxService();

// ---- Forms ------------------------------------------------------------------------------------

class TCustomForm : public TWinControl {
 public:
  PL_CLASS(TCustomForm, TWinControl)
  explicit TCustomForm(TComponent* AOwner);
  ~TCustomForm() override;

  // Makes a form: T(AOwner, args…) builds its components under csLoading (controls it owns
  // while loading load too), then (AfterConstruction) every component gets Loaded in creation
  // order, the first form owned by Application becomes MainForm, OnCreate runs and a Visible
  // form shows.
  template <class T, class... Args>
  static T* Create(TComponent* AOwner, Args&&... args) {
    return TComponent::Create<T>(AOwner, std::forward<Args>(args)...);
  }
  void AfterConstruction() override;

  // The control holding (or, while the form is inactive, getting back) the focus. A form that
  // becomes active without one takes its first tab stop in tab order; the focus then goes to it,
  // else to the form. Deactivation keeps it.
  TWinControl* ActiveControl() const { return activeControl_.get(); }
  // Focuses Control when the form is active, else remembers it for the next activation.
  void SetActiveControl(TWinControl* Control);
  // Called when a control inside gets the focus: CM_CANCELMODE, CM_EXIT/CM_ENTER along the two
  // parent chains, then CM_FOCUSCHANGED broadcast.
  bool SetFocusedControl(TWinControl* Control);
  void FocusControl(TWinControl* Control);
  bool Active() const { return active_; }
  void SetFocus() override;

  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle Value);
  TBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons Value);
  TFormStyle FormStyle() const { return formStyle_; }
  void SetFormStyle(TFormStyle Value);
  TWindowState WindowState();
  void SetWindowState(TWindowState Value);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition Value) { position_ = Value; }
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool Value) { keyPreview_ = Value; }
  // The main menu (data only; the form draws no menu bar).
  TMainMenu* Menu() const;
  void SetMenu(TMainMenu* Value);
  TIcon* Icon() { return &icon_; }
  TFormState FormState() const { return formState_; }
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult Value) { modalResult_ = Value; }
  TCanvas* Canvas() { return &canvas_; }

  void Show();
  void Hide();
  // A modal form's Close sets ModalResult mrCancel; otherwise CloseQuery, then OnClose (default
  // caHide) and the action. Closing the main form ends the application.
  void Close();
  virtual bool CloseQuery();
  // Shows the form modally and returns its ModalResult. Raises EInvalidOperation "Cannot make a
  // visible window modal" for a visible or disabled form.
  virtual int ShowModal();
  // Frees the form after the messages already queued (safe inside its own handlers).
  void Release();
  // Whether a key is a shortcut of the form: OnShortCut, then the main menu.
  virtual bool IsShortCut(TWMKey& Message);

  void WndProc(TMessage& Message) override;

  // ---- MDI (FormMDI.cpp) ------------------------------------------------------------------------
  // An fsMDIForm's window holds the MDI client window (class "MDICLIENT", a plain window that a
  // component may subclass), placed over the client area that aligned controls leave free; its
  // fsMDIChild forms are child windows of it (an MDI child needs a shown MDI form: the main form,
  // else the first one). Null for other forms.
  HWND ClientHandle() const;
  // The MDI children in z-order (the topmost, normally the active one, first).
  int MDIChildCount() const;
  TCustomForm* MDIChildren(int Index) const;
  TCustomForm* ActiveMDIChild() const;
  // Makes a child the active one: it comes to the top, gets WM_MDIACTIVATE and WM_NCACTIVATE and
  // the focus on its active control (when the MDI form is active; the MDI form's own activation
  // focuses its active child the same way). Showing a child and pressing in it activate it.
  void ActivateMDIChild(TCustomForm* Child);
  // Next: the child below the active one becomes active and the old one goes to the bottom;
  // Previous: the bottom one becomes active.
  void Next();
  void Previous();
  // The menu item that lists the children (data; its users fill it).
  TMenuItem* WindowMenu() const;
  void SetWindowMenu(TMenuItem* Value);
  TTileMode TileMode() const { return tileMode_; }
  void SetTileMode(TTileMode Value) { tileMode_ = Value; }
  // Restore maximized children, then place the visible, not minimized ones: Cascade from the top
  // left by a caption step; Tile in a grid (tbHorizontal: rows first, tbVertical: columns first);
  // ArrangeIcons lines minimized children up from the bottom left.
  void Cascade();
  void Tile();
  void ArrangeIcons();

  TNotifyEvent OnCreate, OnDestroy, OnShow, OnHide, OnActivate, OnDeactivate, OnPaint;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  TShortCutEvent OnShortCut;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  // The form's icon to its window (WM_SETICON ICON_BIG; none: the application's icon shows).
  void SendIcon();
  void AlignControls(TControl* AControl, TRect& Rect) override;
  void PaintWindow(HDC DC) override;
  virtual void Paint();
  virtual void DoCreate();
  virtual void DoDestroy();
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoClose(TCloseAction& Action);
  virtual void Activate();
  virtual void Deactivate();
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  friend class TApplication;
  friend class TWinControl;
  void CloseModal();
  void HandleActivate(TMessage& Message);
  // A form becoming active without an active control takes the first tab stop in tab order
  // (none: it keeps none).
  void PickActiveControl();
  // The focus for an active form: its active control, the next tab stop after it when that
  // control can no longer take the focus, else the form itself (focus already inside stays).
  void SetWindowFocus();
  // Control is hidden or leaves its parent: neither it nor a control inside it stays the active
  // control, so that focusing it again moves the focus.
  void DefocusControl(TWinControl* Control);
  bool DialogKey(TMessage& Message);
  // MDI hooks (FormMDI.cpp).
  void CreateMDIClient();
  void MDIChildParams(TCreateParams& Params);
  // A child hides or goes: another visible child becomes active.
  void MDIChildLeaving(TCustomForm* Child);
  static TCustomForm* MDIFormOf(const TCustomForm* Child);
  friend struct MDIClientAccess;

  TComponentRef<TWinControl> activeControl_;
  TComponentRef<TWinControl> focusedControl_;
  bool active_ = false;
  TFormBorderStyle borderStyle_ = bsSizeable;
  TBorderIcons borderIcons_{biSystemMenu, biMinimize, biMaximize};
  TFormStyle formStyle_ = fsNormal;
  TWindowState windowState_ = wsNormal;
  TPosition position_ = poDesigned;
  bool keyPreview_ = false;
  TMainMenu* menu_ = nullptr;
  TIcon icon_;
  TFormState formState_;
  TModalResult modalResult_ = mrNone;
  TControlCanvas canvas_;
  HWND clientHandle_;
  TComponentRef<TComponent> windowMenu_;
  TComponentRef<TCustomForm> activeMDIChild_;
  TTileMode tileMode_ = tbHorizontal;
};

class TForm : public TCustomForm {
 public:
  PL_CLASS(TForm, TCustomForm)
  explicit TForm(TComponent* AOwner) : TCustomForm(AOwner) {}
};

// The form a control sits on (its top parent when that is a form), else null.
TCustomForm* GetParentForm(TControl* Control);

// ---- Hints ------------------------------------------------------------------------------------

class THintWindow;
using THintWindowClass = std::function<THintWindow*(TComponent* AOwner)>;

// What a hint will show; CM_HINTSHOW (lParam points to it) and OnShowHint may change it.
struct THintInfo {
  TControl* HintControl = nullptr;
  THintWindowClass HintWindowClass;
  TPoint HintPos;          // screen position of the hint's top left
  int HintMaxWidth = 0;
  TColor HintColor = clInfoBk;
  TRect CursorRect;        // control rect (client coordinates) the hint belongs to
  TPoint CursorPos;        // cursor in the control's client coordinates
  int ReshowTimeout = 0;   // ms; > 0 asks for a new CM_HINTSHOW after that time
  int HideTimeout = 0;     // ms; 0: Application->HintHidePause
  String HintStr;
  void* HintData = nullptr;
};
using TShowHintEvent = std::function<void(String& HintStr, bool& CanShow, THintInfo& HintInfo)>;

// A non-activating topmost popup showing a hint text.
class THintWindow : public TCustomControl {
 public:
  PL_CLASS(THintWindow, TCustomControl)
  explicit THintWindow(TComponent* AOwner);
  // The window rect for a hint text at most MaxWidth wide, at (0, 0).
  virtual TRect CalcHintRect(int MaxWidth, const String& AHint, void* AData);
  // Shows the hint at Rect (screen) without activating it.
  virtual void ActivateHint(TRect Rect, const String& AHint);
  virtual void ActivateHintData(TRect Rect, const String& AHint, void* AData);
  // Hides the window and destroys its handle.
  virtual void ReleaseHandle();

 protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  void WndProc(TMessage& Message) override;
};

// ---- TApplication ----------------------------------------------------------------------------

class TApplication : public TComponent {
 public:
  PL_CLASS(TApplication, TComponent)
  explicit TApplication(TComponent* AOwner);
  ~TApplication() override;

  // Installs the message filter, idle hook and exception handler in the window layer (again after
  // a test reset them). CreateForm and Run call it.
  void Initialize();
  // Creates a form owned by the application into Reference; the first becomes MainForm.
  template <class T, class... Args>
  void CreateForm(T** Reference, Args&&... args) {
    Initialize();
    T* form = TComponent::Create<T>(this, std::forward<Args>(args)...);
    if (Reference) *Reference = form;
  }
  // Shows the main form (when ShowMainForm) and runs the message loop until Terminate.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }
  void ProcessMessages();
  void HandleMessage();

  TCustomForm* MainForm() const { return mainForm_; }
  // The hidden application window (subclassable); it gets WM_SIZE on Minimize and Restore.
  HWND Handle();
  const String& Title() const { return title_; }
  void SetTitle(const String& Value) { title_ = Value; }
  const String& HelpFile() const { return helpFile_; }
  void SetHelpFile(const String& Value) { helpFile_ = Value; }
  TIcon* Icon() { return &icon_; }
  bool ShowMainForm() const { return showMainForm_; }
  void SetShowMainForm(bool Value) { showMainForm_ = Value; }
  bool Active() const;
  void Minimize();
  void Restore();

  // The current exception (called inside a catch): EAbort is ignored; otherwise OnException or
  // ShowException.
  void HandleException(TObject* Sender);
  void ShowException(const std::exception& E);
  // Through the MessageBoxHandler seam; an empty Caption shows Title.
  int MessageBox(const String& Text, const String& Caption = "", UINT Flags = MB_OK);

  // Hints: after HintPause over a control with ShowHint and a Hint (the part before '|'); after
  // HintShortPause when a hint was showing or hid less than HintShortPause ago; hidden after
  // HintHidePause, a key, a press or a wheel turn. Turning ShowHint off and on makes the next hint
  // window from the current HintWindowClass.
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool Value);
  int HintPause = 500;
  int HintShortPause = 50;
  int HintHidePause = 2500;
  TColor HintColor = clInfoBk;
  const String& Hint() const { return hint_; }
  void SetHint(const String& Value);
  void CancelHint();
  void HideHint();
  // The hint window class (a factory; the default makes a THintWindow).
  THintWindowClass HintWindowClass;
  THintWindow* HintWindow() const { return hintWindow_; }
  TControl* HintControl() const { return hintControl_; }
  // The control under the cursor as the idle check last saw it.
  TControl* MouseControl() const { return mouseControl_; }

  TMessageEvent OnMessage;
  TExceptionEvent OnException;
  TIdleEvent OnIdle;
  TShowHintEvent OnShowHint;
  TNotifyEvent OnHint, OnActivate, OnDeactivate, OnMinimize, OnRestore;

  // Pre-dispatch of one message (the layer's message filter): OnMessage, hints, mouse
  // enter/leave (before a mouse message is dispatched), then for keys: the form's KeyPreview
  // handlers, shortcuts (popup menus of the control and its parents, the form's OnShortCut and
  // Menu), dialog keys (Tab, arrows, Enter, Esc, Cancel as CM_DIALOGKEY) and Alt accelerators
  // (CM_DIALOGCHAR) unless the control claims them through WM_GETDLGCODE or CM_WANTSPECIALKEY.
  // True when the message must not be dispatched.
  bool ProcessMessage(TMsg& Msg);
  // Finds the control under the cursor, sending CM_MOUSELEAVE/CM_MOUSEENTER (idle and after each
  // mouse message).
  void DoMouseIdle();

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  friend class TCustomForm;
  bool IsKeyMsg(TMsg& Msg);
  bool IsHintMsg(TMsg& Msg);
  bool Idle();
  void AppWndProc(TMessage& Message);
  void HintTimerExpired();
  void ActivateHint(TPoint CursorPos);
  void StartHintTimer(int Ms, int Kind);
  void StopHintTimer();

  TComponentRef<TCustomForm> mainForm_;
  HWND handle_;
  String title_;
  String helpFile_;
  TIcon icon_;
  bool showMainForm_ = true;
  bool terminated_ = false;
  bool showHint_ = true;
  String hint_;
  TComponentRef<THintWindow> hintWindow_;
  TComponentRef<TControl> hintControl_;
  TComponentRef<TControl> mouseControl_;
  bool hintActive_ = false;
  int hintTimerKind_ = 0;
  std::uint64_t hintHiddenAt_ = 0;
};

// ---- TScreen ----------------------------------------------------------------------------------

class TScreen : public TComponent {
 public:
  PL_CLASS(TScreen, TComponent)
  explicit TScreen(TComponent* AOwner);

  int FormCount() const { return static_cast<int>(forms_.size()); }
  // Forms in creation order; EListError on a bad index.
  TCustomForm* Forms(int Index) const;
  TCustomForm* ActiveForm() const { return activeForm_; }
  TWinControl* ActiveControl() const;
  // Primary monitor size and work area; 96 pixels per inch.
  int Width() const;
  int Height() const;
  TRect WorkAreaRect() const;
  int PixelsPerInch() const { return 96; }
  // The cursor shown over every control while not crDefault.
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor Value);
  // Cursor handles by id: the standard ones, plus those the program sets.
  HCURSOR Cursors(TCursor Index) const;
  void SetCursors(TCursor Index, HCURSOR Handle);

 private:
  friend class TCustomForm;
  friend class TApplication;
  void AddForm(TCustomForm* Form);
  void RemoveForm(TCustomForm* Form);
  std::vector<TCustomForm*> forms_;
  TCustomForm* activeForm_ = nullptr;
  TCursor cursor_ = crDefault;
  std::vector<std::pair<TCursor, HCURSOR>> cursors_;
};

// The process's application and screen (made at start-up, never destroyed).
extern TApplication* const Application;
extern TScreen* const Screen;

}  // namespace pl
