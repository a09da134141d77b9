#pragma once
// The control framework: TControl (a rectangle in a parent with events, a font, a colour and a
// hint), TWinControl (a control with its own window, children, alignment and focus),
// TCustomControl (a windowed control with a Canvas and Paint), TGraphicControl (a window-less
// control painted, hit-tested and captured for by its parent), TSizeConstraints and the helpers
// that find controls from windows.
//
// Ownership: a control belongs to its Owner (a component), not to its Parent; a windowed control
// destroys the children still in it when it dies, and its window with them. Handles are made on
// access, on showing, or together with the parent's. Never delete a control inside its own
// handler (forms have Release, everything else DeferFree).
// Messages: every message reaches WindowProc (replaceable; default the virtual WndProc), which
// handles what the framework handles and passes the rest to DefaultHandler (the window's default
// procedure for windowed controls). Windowed controls get their messages through the window
// layer's guarded dispatch, so an exception in a handler reaches Application->HandleException.
// Threads: UI thread only; every call and every event runs on it.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Set.h"
#include "platform/gfx/Graphics.h"
#include "platform/win/Messages.h"
#include "platform/win/Window.h"

namespace pl {

class TControl;
class TWinControl;
class TPopupMenu;

// ---- Small types ----------------------------------------------------------------------------

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;

enum TControlStyleFlag {
  csAcceptsControls, csCaptureMouse, csDesignInteractive, csClickEvents, csFramed, csSetCaption,
  csOpaque, csDoubleClicks, csFixedWidth, csFixedHeight, csNoDesignVisible, csReplicatable,
  csNoStdEvents, csDisplayDragImage, csReflector, csActionClient, csMenuEvents, csParentBackground
};
using TControlStyle = TSet<TControlStyleFlag>;

enum TControlStateFlag {
  csLButtonDown, csClicked, csPalette, csReadingState, csAlignmentNeeded, csFocusing, csCreating,
  csPaintCopy, csCustomPaint, csDestroyingHandle, csDocking
};
using TControlState = TSet<TControlStateFlag>;

enum TShiftStateFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateFlag>;
enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Cursor ids; negative ids are the standard cursors (Screen->Cursors).
using TCursor = int;
constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4,
                  crSizeNESW = -6, crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9,
                  crUpArrow = -10, crHourGlass = -11, crDrag = -12, crNoDrop = -13,
                  crHSplit = -14, crVSplit = -15, crMultiDrag = -16, crSQLWait = -17, crNo = -18,
                  crAppStart = -19, crHelp = -20, crHandPoint = -21, crSizeAll = -22,
                  crSize = crSizeAll;

// A key message as the keyboard handlers see it (WM_KEYDOWN, WM_CHAR, CN_KEYDOWN …).
struct TWMKey {
  UINT Msg = 0;
  WORD CharCode = 0;
  LPARAM KeyData = 0;
  LRESULT Result = 0;
};

using TWndMethod = std::function<void(TMessage& Message)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TMouseWheelEvent = std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta,
                                            TPoint MousePos, bool& Handled)>;
using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char32_t& Key)>;
using TContextPopupEvent = std::function<void(TObject* Sender, TPoint MousePos, bool& Handled)>;

// The shift state of a mouse message's wParam (MK_*) or of the current key states.
TShiftState ShiftStateFromMouse(WPARAM keys);
TShiftState KeyboardShiftState();
// The shift state of a key message's lParam (Alt from its context bit) and the current keys.
TShiftState KeyDataToShiftState(LPARAM keyData);

// ---- Size constraints -----------------------------------------------------------------------

// Minimum and maximum sizes of a control (0 = no limit). Changing one re-applies the control's
// bounds through the owner control's SetBounds.
class TSizeConstraints : public TPersistent {
 public:
  PL_CLASS(TSizeConstraints, TPersistent)
  explicit TSizeConstraints(TControl* Control) : control_(Control) {}

  int MinWidth() const { return minWidth_; }
  int MinHeight() const { return minHeight_; }
  int MaxWidth() const { return maxWidth_; }
  int MaxHeight() const { return maxHeight_; }
  void SetMinWidth(int Value);
  void SetMinHeight(int Value);
  void SetMaxWidth(int Value);
  void SetMaxHeight(int Value);
  // Clamps a size: the maximum first, then the minimum (so min wins when they cross).
  void Clamp(int& Width, int& Height) const;
  void Assign(TPersistent* Source) override;
  TPersistent* GetOwner() override;

  TNotifyEvent OnChange;

 private:
  void Changed();
  TControl* control_;
  int minWidth_ = 0, minHeight_ = 0, maxWidth_ = 0, maxHeight_ = 0;
};

// ---- TControl -----------------------------------------------------------------------------------

class TControl : public TComponent {
 public:
  PL_CLASS(TControl, TComponent)
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  // The message entry: WindowProc (a copy of the default is WndProc) is called unguarded.
  LRESULT Perform(UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);
  TWndMethod WindowProc;
  virtual void WndProc(TMessage& Message);
  // Messages nobody handled: the window's default procedure for windowed controls; text and
  // nothing else for graphic ones.
  virtual void DefaultHandler(TMessage& Message);

  // Parent and geometry (parent client coordinates).
  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* AParent);
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int Value) { SetBounds(Value, top_, width_, height_); }
  void SetTop(int Value) { SetBounds(left_, Value, width_, height_); }
  void SetWidth(int Value) { SetBounds(left_, top_, Value, height_); }
  void SetHeight(int Value) { SetBounds(left_, top_, width_, Value); }
  // Clamps the size by Constraints, moves the control (its window too), keeps the anchors'
  // distances, asks the parent to realign and calls Resize when the size changed.
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
  void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }
  // (0, 0, Width, Height); windowed controls answer their window's client rect.
  virtual TRect ClientRect();
  int ClientWidth() { return ClientRect().Width(); }
  int ClientHeight() { return ClientRect().Height(); }
  void SetClientWidth(int Value);
  void SetClientHeight(int Value);
  // Screen position of the client origin.
  virtual TPoint ClientOrigin();
  TPoint ClientToScreen(TPoint P) { TPoint o = ClientOrigin(); return {P.X + o.X, P.Y + o.Y}; }
  TPoint ScreenToClient(TPoint P) { TPoint o = ClientOrigin(); return {P.X - o.X, P.Y - o.Y}; }

  TAlign Align() const { return align_; }
  void SetAlign(TAlign Value);
  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors Value);
  TSizeConstraints* Constraints() { return &constraints_; }
  bool AutoSize() const { return autoSize_; }
  virtual void SetAutoSize(bool Value) { autoSize_ = Value; }

  bool Visible() const { return visible_; }
  void SetVisible(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible here and in every parent, and the top parent's window shows.
  bool IsVisibleOnScreen();
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool Value);

  // Text (Caption is the same text).
  virtual String Text();
  void SetText(const String& Value);
  String Caption() { return Text(); }
  void SetCaption(const String& Value) { SetText(Value); }

  TFont* Font() { return &font_; }
  void SetFont(TFont* Value) { font_.Assign(Value); }
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool Value);
  TColor Color() const { return color_; }
  void SetColor(TColor Value);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool Value);

  const String& Hint() const { return hint_; }
  void SetHint(const String& Value) { hint_ = Value; }
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool Value);
  bool ParentShowHint() const { return parentShowHint_; }
  void SetParentShowHint(bool Value);
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor Value);
  TPopupMenu* PopupMenu() const;
  void SetPopupMenu(TPopupMenu* Value);

  TControlStyle ControlStyle() const { return controlStyle_; }
  void SetControlStyle(TControlStyle Value) { controlStyle_ = Value; }
  TControlState ControlState() const { return controlState_; }
  void SetControlState(TControlState Value) { controlState_ = Value; }

  // Mouse capture for this control: windowed controls capture their window, graphic ones their
  // parent's (the parent then passes every mouse message on to them).
  bool MouseCapture();
  void SetMouseCapture(bool Value);

  // Repaints: Invalidate marks the control's area (in the parent for graphic controls), Update
  // paints what is marked now, Repaint/Refresh do both.
  virtual void Invalidate();
  virtual void Update();
  virtual void Repaint();
  void Refresh() { Repaint(); }
  // Z-order among the parent's controls of the same kind.
  void BringToFront();
  void SendToBack();

  // Events.
  TNotifyEvent OnClick, OnDblClick, OnResize;
  TMouseEvent OnMouseDown, OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnMouseEnter, OnMouseLeave;
  TContextPopupEvent OnContextPopup;

 protected:
  friend class TWinControl;
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void Resize();
  virtual void DoContextPopup(TPoint MousePos, bool& Handled);
  // Called before Visible changes (the value it will have).
  virtual void VisibleChanging() {}
  // The parent's font or colour changed while ParentFont/ParentColor are set.
  virtual void FontChanged();
  virtual void ColorChanged() {}
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Asks the parent to place this control again (aligned or anchored controls).
  virtual void RequestAlign();
  // Remembers the distances that the anchors keep, from the current bounds and parent size.
  void UpdateAnchorRules();
  // The bounds changed without SetBounds (the window was moved): remember and notify.
  void UpdateBoundsRect(const TRect& R);
  // Sends the form's active control CM_CANCELMODE (lParam = this).
  void SendCancelMode();

  TControlStyle controlStyle_;
  TControlState controlState_;

 private:
  void HandleMouse(TMessage& Message);
  void HandleContextMenu(TMessage& Message);
  void FontChange(TObject*);

  TWinControl* parent_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  int anchorRight_ = 0, anchorBottom_ = 0;
  TAlign align_ = alNone;
  TAnchors anchors_{akLeft, akTop};
  TSizeConstraints constraints_{this};
  bool autoSize_ = false;
  bool visible_ = true;
  bool enabled_ = true;
  String text_;
  TFont font_;
  bool parentFont_ = true;
  TColor color_ = clWindow;
  bool parentColor_ = false;
  String hint_;
  bool showHint_ = false;
  bool parentShowHint_ = true;
  TCursor cursor_ = crDefault;
  TPopupMenu* popupMenu_ = nullptr;
  bool inFontChange_ = false;
};

// ---- TWinControl --------------------------------------------------------------------------------

// What CreateParams fills for the window's creation.
struct TCreateParams {
  String Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  int X = 0, Y = 0, Width = 0, Height = 0;
  HWND WndParent;
  UINT WindowClassStyle = 0;  // CS_* of the window class
  String WinClassName;       // the class to register (default: the control's ClassName())
};

class TWinControl : public TControl {
 public:
  PL_CLASS(TWinControl, TControl)
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  // The window, made on first access (the parent's first). Raises EInvalidOperation
  // "Control '<name>' has no parent window" for a child control without a parent.
  HWND Handle();
  bool HandleAllocated() const { return static_cast<bool>(handle_); }
  void HandleNeeded() { Handle(); }
  // Applies CreateParams' styles again to the same window (a frame change): text, state, focus
  // and subclasses stay.
  void RecreateWnd();
  // Whether the window exists and is visible on the screen.
  bool Showing() const;

  // Children: graphic controls first, then windowed ones, each group bottom to top.
  int ControlCount() const;
  TControl* Controls(int Index) const;
  void InsertControl(TControl* AControl);
  void RemoveControl(TControl* AControl);
  bool ContainsControl(TControl* Control) const;
  // The topmost visible child at a client point (graphic ones over windowed ones), enabled only
  // unless AllowDisabled; with AllowWinControls false only graphic children count.
  TControl* ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls = false);
  // Sends Message to each child in turn until one answers non-zero.
  void Broadcast(TMessage& Message);
  // Sends Message to the child windows (windowed children only; same stop rule).
  void NotifyControls(UINT Msg);
  // Moves every child by (DeltaX, DeltaY) and repaints what moved.
  void ScrollBy(int DeltaX, int DeltaY);

  // Alignment: children placed top, bottom, left, right, client, custom inside AdjustClientRect.
  void DisableAlign() { ++alignDisabled_; }
  void EnableAlign();
  bool AlignDisabled() const { return alignDisabled_ > 0; }
  void Realign();
  virtual void AdjustClientRect(TRect& Rect) { (void)Rect; }

  TBrush* Brush() { return &brush_; }
  bool ParentBackground() const { return parentBackground_; }
  void SetParentBackground(bool Value);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool Value);
  int TabOrder() const;
  void SetTabOrder(int Value);

  // Focus.
  virtual bool CanFocus();
  bool Focused();
  virtual void SetFocus();
  // The next windowed descendant in tab order (wrapping once), with TabStop when CheckTabStop.
  TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                               bool CheckParent);
  void GetTabOrderList(std::vector<TWinControl*>& List);
  void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);

  // Painting: PaintWindow (the control's own face) and the graphic children over it; PaintTo
  // paints this control and its windowed children into any DC at (X, Y).
  void PaintTo(HDC DC, int X, int Y);
  void PaintControls(HDC DC, TControl* First);

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  TRect ClientRect() override;
  TPoint ClientOrigin() override;
  String Text() override;
  void Invalidate() override;
  void Update() override;
  void Repaint() override;
  void WndProc(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;
  void SetParent(TWinControl* AParent) override;

  TKeyEvent OnKeyDown, OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TNotifyEvent OnEnter, OnExit;
  TMouseWheelEvent OnMouseWheel;

  // Key handling pieces used by the application's pre-dispatch; true when the key was eaten.
  bool DoKeyDown(TWMKey& Message);
  bool DoKeyPress(TWMKey& Message);
  bool DoKeyUp(TWMKey& Message);

  // The framework window procedure's entry: runs Message through c's WindowProc (internal).
  static LRESULT DispatchToControl(TWinControl* c, HWND h, UINT msg, WPARAM w, LPARAM l);

 protected:
  friend class TControl;
  virtual void CreateParams(TCreateParams& Params);
  virtual void CreateHandle();
  virtual void CreateWnd();
  // Creates the window from Params (registering its class on first use).
  virtual void CreateWindowHandle(const TCreateParams& Params);
  virtual void DestroyHandle();
  virtual void DestroyWnd();
  // The window exists: children's windows are made and the controls aligned.
  virtual void CreateWndDone() {}
  virtual void PaintWindow(HDC DC);
  virtual void AlignControls(TControl* AControl, TRect& Rect);
  virtual void KeyDown(WORD& Key, TShiftState Shift);
  virtual void KeyUp(WORD& Key, TShiftState Shift);
  virtual void KeyPress(char32_t& Key);
  virtual void DoEnter();
  virtual void DoExit();
  virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
  void FontChanged() override;
  void ColorChanged() override;
  void Loaded() override;
  // The window's default procedure (a native stand-in's own, or DefWindowProc).
  WNDPROC DefWndProc;

 private:
  friend class TCustomForm;
  friend void AlignChildren(TWinControl* Parent, TControl* AControl);
  void AlignControl(TControl* AControl);
  void PaintHandler(TMessage& Message);
  bool IsControlMouseMsg(TMessage& Message);
  void UpdateShowing();
  void ApplyZOrder();
  void SyncBoundsFromWindow();
  void EraseBackground(HDC DC);
  void HandleFocusMessages(TMessage& Message);

  HWND handle_;
  std::vector<TControl*> controls_;     // graphic children, bottom to top
  std::vector<TWinControl*> winControls_;  // windowed children, bottom to top
  std::vector<TWinControl*> tabList_;
  TBrush brush_;
  int alignDisabled_ = 0;
  bool alignPending_ = false;
  int aligning_ = 0;
  bool parentBackground_ = false;
  bool tabStop_ = false;
  bool creating_ = false;
};

// ---- TCustomControl, TGraphicControl ----------------------------------------------------------

// A canvas over a control: a windowed control's client DC, or for a graphic control its parent's
// DC moved to the control and clipped to it. Made on demand; freed after each paint.
class TControlCanvas : public TCanvas {
 public:
  PL_CLASS(TControlCanvas, TCanvas)
  TControlCanvas() = default;
  ~TControlCanvas() override;
  TControl* Control() const { return control_; }
  void SetControl(TControl* AControl);
  // Releases a DC that CreateHandle made (a DC given with SetHandle stays the giver's).
  void FreeHandle();

 protected:
  void CreateHandle() override;

 private:
  TControl* control_ = nullptr;
  HDC ownDc_{};
  HWND ownWnd_;
};

class TCustomControl : public TWinControl {
 public:
  PL_CLASS(TCustomControl, TWinControl)
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;
  TCanvas* Canvas() { return &canvas_; }

 protected:
  // Draws the control on Canvas (attached to the paint DC).
  virtual void Paint() {}
  void PaintWindow(HDC DC) override;

 private:
  TControlCanvas canvas_;
};

class TGraphicControl : public TControl {
 public:
  PL_CLASS(TGraphicControl, TControl)
  explicit TGraphicControl(TComponent* AOwner);
  ~TGraphicControl() override;
  TCanvas* Canvas() { return &canvas_; }
  void WndProc(TMessage& Message) override;

 protected:
  virtual void Paint() {}

 private:
  TControlCanvas canvas_;
};

// ---- Finding controls -----------------------------------------------------------------------

// The framework control of a window (null when the window is none of ours).
TWinControl* FindControl(HWND Handle);
// The windowed control under a screen point and, inside it, the graphic child at that point.
TControl* FindDragTarget(TPoint Pos, bool AllowDisabled);
// The control whose windowed or graphic area holds the capture (null without capture).
TControl* GetCaptureControl();
void SetCaptureControl(TControl* Control);

// A message-only window whose messages go to Method (timers, application windows). Free with
// DeallocateHWnd.
HWND AllocateHWnd(TWndMethod Method);
void DeallocateHWnd(HWND Wnd);

}  // namespace pl
