// TWinControl: the window (made on demand through the framework's window procedure), children,
// messages, painting with graphic children, focus and keys.

#include <algorithm>
#include <unordered_map>

#include "platform/controls/Controls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/impl/ControlsInternal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Threads.h"
#include "platform/win/Input.h"
#include "platform/win/NonClient.h"
#include "platform/win/OwnerDraw.h"

namespace pl {

using impl::ParamPtr;
using impl::PtrParam;

namespace impl {
namespace {
std::unordered_map<std::uint32_t, TWinControl*>& Table() {
  static auto* table = new std::unordered_map<std::uint32_t, TWinControl*>();
  return *table;
}
TComponentRef<TControl>& CaptureRef() {
  static auto* ref = new TComponentRef<TControl>();
  return *ref;
}
}  // namespace

void BindControl(HWND hwnd, TWinControl* control) { Table()[hwnd.Value()] = control; }
void UnbindControl(HWND hwnd) { Table().erase(hwnd.Value()); }
TWinControl* BoundControl(HWND hwnd) {
  auto it = Table().find(hwnd.Value());
  return it == Table().end() ? nullptr : it->second;
}

void ForgetCaptureControl(TControl* control) {
  if (CaptureRef().get() == control) CaptureRef().reset();
}

}  // namespace impl

TWinControl* FindControl(HWND Handle) { return Handle ? impl::BoundControl(Handle) : nullptr; }

TControl* GetCaptureControl() {
  HWND cap = GetCapture();
  if (!cap) return nullptr;
  TControl* c = impl::CaptureRef().get();
  if (c && c->Parent() && c->Parent()->HandleAllocated() && c->Parent()->Handle() == cap &&
      !dynamic_cast<TWinControl*>(c))
    return c;
  return FindControl(cap);
}

void SetCaptureControl(TControl* Control) {
  impl::CaptureRef().reset();
  if (!Control) {
    ReleaseCapture();
    return;
  }
  if (auto* w = dynamic_cast<TWinControl*>(Control)) {
    SetCapture(w->Handle());
    return;
  }
  if (Control->Parent()) {
    SetCapture(Control->Parent()->Handle());
    impl::CaptureRef() = Control;
  }
}

TControl* FindDragTarget(TPoint Pos, bool AllowDisabled) {
  TWinControl* w = FindControl(WindowFromPoint(Pos));
  if (!w) return nullptr;
  TPoint local = w->ScreenToClient(Pos);
  if (TControl* c = w->ControlAtPos(local, AllowDisabled)) return c;
  return w;
}

// ---- AllocateHWnd -------------------------------------------------------------------------------

namespace {
const char kUtilClass[] = "TPUtilWindow";
std::unordered_map<std::uint32_t, TWndMethod>& UtilMethods() {
  static auto* map = new std::unordered_map<std::uint32_t, TWndMethod>();
  return *map;
}
}  // namespace

HWND AllocateHWnd(TWndMethod Method) {
  static WNDPROC proc;
  if (!proc) {
    proc = MakeWndProc([](HWND h, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
      auto it = UtilMethods().find(h.Value());
      if (it == UtilMethods().end() || !it->second) return DefWindowProc(h, msg, w, l);
      TMessage m{msg, w, l, 0};
      auto method = it->second;
      method(m);
      return m.Result;
    });
  }
  WNDCLASS wc;
  if (!GetClassInfo(kUtilClass, &wc)) {
    wc.lpfnWndProc = proc;
    wc.lpszClassName = kUtilClass;
    RegisterClass(wc);
  }
  HWND h = CreateWindowEx(0, kUtilClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0, nullptr);
  if (h) UtilMethods()[h.Value()] = std::move(Method);
  return h;
}

void DeallocateHWnd(HWND Wnd) {
  UtilMethods().erase(Wnd.Value());
  if (IsWindow(Wnd)) DestroyWindow(Wnd);
}

// ---- Construction and the window ---------------------------------------------------------------

namespace {
thread_local TWinControl* creatingControl = nullptr;

const char* NoParentText = "Control '%s' has no parent window";

void CheckUi(const char* what) {
  if (!IsMainThread()) throw EThread(texts::NotMainThread(what));
}
}  // namespace

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {
  brush_.SetColor(Color());
}

TWinControl::~TWinControl() {
  PrepareDestroy();
  // Leave the parent while this is still a whole windowed control.
  if (parent_) parent_->RemoveControl(this);
  // Children still here (owned elsewhere) die with us.
  while (!controls_.empty() || !winControls_.empty()) {
    TControl* c = !winControls_.empty() ? static_cast<TControl*>(winControls_.back()) : controls_.back();
    RemoveControl(c);
    delete c;
  }
  DestroyHandle();
}

HWND TWinControl::Handle() {
  if (!handle_) {
    CheckUi("TWinControl::Handle");
    if (parent_) parent_->HandleNeeded();
    if (!handle_) CreateHandle();
  }
  return handle_;
}

bool TWinControl::Showing() const { return handle_ && IsWindowVisible(handle_); }

void TWinControl::CreateParams(TCreateParams& Params) {
  Params = TCreateParams{};
  Params.Caption = text_;
  Params.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (visible_) Params.Style |= WS_VISIBLE;
  if (!enabled_) Params.Style |= WS_DISABLED;
  if (controlStyle_.Contains(csAcceptsControls)) Params.Style |= WS_CLIPCHILDREN;
  if (tabStop_) Params.Style |= WS_TABSTOP;
  Params.X = left_;
  Params.Y = top_;
  Params.Width = width_;
  Params.Height = height_;
  if (parent_) Params.WndParent = parent_->handle_;
  Params.WindowClassStyle = CS_VREDRAW | CS_HREDRAW | (controlStyle_.Contains(csDoubleClicks) ? CS_DBLCLKS : 0);
  Params.WinClassName = ClassName();
}

void TWinControl::CreateHandle() {
  if (handle_) return;
  CreateWnd();
  if (!handle_) return;
  // Children's windows come with ours, bottom to top, so the window z-order matches the list.
  for (TWinControl* child : std::vector<TWinControl*>(winControls_))
    if (!child->handle_) child->CreateHandle();
  Realign();
  CreateWndDone();
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  if ((params.Style & WS_CHILD) && !params.WndParent)
    throw EInvalidOperation(Format(NoParentText, {Name()}));
  CreateWindowHandle(params);
  if (!handle_) throw EOutOfResources("Error creating window");
}

namespace {
WNDPROC FrameworkProc() {
  static WNDPROC proc = MakeWndProc([](HWND h, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
    TWinControl* c = impl::BoundControl(h);
    if (!c && creatingControl) {
      c = creatingControl;
      impl::BindControl(h, c);
    }
    if (!c) {
      // The control let go of its window (it is being destroyed): a native class's own
      // procedure still sees the last messages, so it frees what it keeps per window.
      WNDCLASS wc;
      if (GetClassInfo(GetClassName(h), &wc) && wc.lpfnWndProc != proc)
        return CallWindowProc(wc.lpfnWndProc, h, msg, w, l);
      return DefWindowProc(h, msg, w, l);
    }
    return TWinControl::DispatchToControl(c, h, msg, w, l);
  });
  return proc;
}
}  // namespace

LRESULT TWinControl::DispatchToControl(TWinControl* c, HWND h, UINT msg, WPARAM w, LPARAM l) {
  if (!c->handle_) c->handle_ = h;
  TMessage m{msg, w, l, 0};
  auto proc = c->WindowProc;
  if (msg == WM_NCDESTROY) {
    // The window goes: the control forgets it after its own handling.
    impl::UnbindControl(h);
    try {
      if (proc) proc(m);
    } catch (...) {
      c->handle_ = HWND();
      throw;
    }
    c->handle_ = HWND();
    return m.Result;
  }
  if (proc) proc(m);
  else c->WndProc(m);
  return m.Result;
}

void TWinControl::CreateWindowHandle(const TCreateParams& Params) {
  WNDCLASS existing;
  const bool known = GetClassInfo(Params.WinClassName, &existing);
  if (!known) {
    WNDCLASS wc;
    wc.style = Params.WindowClassStyle;
    wc.lpfnWndProc = FrameworkProc();
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = Params.WinClassName;
    RegisterClass(wc);
    DefWndProc = DefWindowProcProc();
  } else if (existing.lpfnWndProc == FrameworkProc()) {
    DefWndProc = DefWindowProcProc();
  } else {
    // A native class: its procedure becomes our default handler and ours goes in front.
    DefWndProc = existing.lpfnWndProc;
  }
  TWinControl* previous = creatingControl;
  creatingControl = known && existing.lpfnWndProc != FrameworkProc() ? nullptr : this;
  creating_ = true;
  HWND h;
  try {
    h = CreateWindowEx(Params.ExStyle, Params.WinClassName, Params.Caption, Params.Style,
                       Params.X, Params.Y, Params.Width, Params.Height, Params.WndParent, 0,
                       nullptr);
  } catch (...) {
    creatingControl = previous;
    creating_ = false;
    throw;
  }
  creatingControl = previous;
  creating_ = false;
  if (!h) return;
  if (!impl::BoundControl(h)) {
    impl::BindControl(h, this);
    SetWindowLongPtr(h, GWLP_WNDPROC, FrameworkProc().Value());
  }
  handle_ = h;
  SyncBoundsFromWindow();
}

void TWinControl::DestroyHandle() {
  if (!handle_) return;
  for (TWinControl* child : winControls_) child->DestroyHandle();
  DestroyWnd();
}

void TWinControl::DestroyWnd() {
  HWND h = handle_;
  if (!h) return;
  controlState_.Include(csDestroyingHandle);
  impl::UnbindControl(h);
  handle_ = HWND();
  DestroyWindow(h);
  controlState_.Exclude(csDestroyingHandle);
}

void TWinControl::RecreateWnd() {
  if (!handle_) return;
  TCreateParams params;
  CreateParams(params);
  const DWORD keep = WS_VISIBLE | WS_DISABLED | WS_CHILD | WS_MINIMIZE | WS_MAXIMIZE;
  DWORD style = static_cast<DWORD>(GetWindowLong(handle_, GWL_STYLE));
  SetWindowLong(handle_, GWL_STYLE, static_cast<LONG>((params.Style & ~keep) | (style & keep)));
  SetWindowLong(handle_, GWL_EXSTYLE, static_cast<LONG>(params.ExStyle));
  SetWindowPos(handle_, HWND(), 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Invalidate();
}

// ---- Children -----------------------------------------------------------------------------------

int TWinControl::ControlCount() const {
  return static_cast<int>(controls_.size() + winControls_.size());
}

TControl* TWinControl::Controls(int Index) const {
  if (Index < 0 || Index >= ControlCount()) throw EListError(texts::ListIndexError(Index));
  const auto n = static_cast<int>(controls_.size());
  return Index < n ? controls_[static_cast<std::size_t>(Index)]
                   : winControls_[static_cast<std::size_t>(Index - n)];
}

void TWinControl::InsertControl(TControl* AControl) {
  if (!AControl || AControl->parent_ == this) return;
  if (AControl == this) throw EInvalidOperation("A control cannot have itself as its parent");
  if (AControl->parent_) AControl->parent_->RemoveControl(AControl);
  AControl->parent_ = this;
  if (auto* w = dynamic_cast<TWinControl*>(AControl)) {
    winControls_.push_back(w);
    tabList_.push_back(w);
    if (w->handle_) {
      ::pl::SetParent(w->handle_, Handle());
    } else if (handle_) {
      w->CreateHandle();
    }
  } else {
    controls_.push_back(AControl);
  }
  AControl->Perform(CM_PARENTCOLORCHANGED, 0, 0);
  AControl->Perform(CM_PARENTFONTCHANGED, 0, 0);
  AControl->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
  AControl->UpdateAnchorRules();
  AControl->Invalidate();
  Perform(CM_CONTROLCHANGE, PtrParam(AControl), 1);
  AlignControl(AControl);
}

void TWinControl::RemoveControl(TControl* AControl) {
  if (!AControl || AControl->parent_ != this) return;
  AControl->Invalidate();
  auto wit = std::find(winControls_.begin(), winControls_.end(), AControl);
  if (wit != winControls_.end()) {
    TWinControl* w = *wit;
    if (TCustomForm* form = GetParentForm(this)) form->DefocusControl(w);
    winControls_.erase(std::remove(winControls_.begin(), winControls_.end(), w), winControls_.end());
    tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), w), tabList_.end());
    if (w->handle_ && !(ComponentState() & csDestroying)) w->DestroyHandle();
  } else {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), AControl), controls_.end());
  }
  impl::ForgetCaptureControl(AControl);
  AControl->parent_ = nullptr;
  if (!(ComponentState() & csDestroying)) {
    Perform(CM_CONTROLCHANGE, PtrParam(AControl), 0);
    Realign();
  }
}

bool TWinControl::ContainsControl(TControl* Control) const {
  for (TControl* c = Control; c; c = c->parent_)
    if (c == this) return true;
  return false;
}

TControl* TWinControl::ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls) {
  auto hit = [&](TControl* c) {
    if (!c->visible_ || (!AllowDisabled && !c->enabled_)) return false;
    return Pos.X >= c->left_ && Pos.X < c->left_ + c->width_ && Pos.Y >= c->top_ &&
           Pos.Y < c->top_ + c->height_;
  };
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
    if (hit(*it)) return *it;
  if (AllowWinControls)
    for (auto it = winControls_.rbegin(); it != winControls_.rend(); ++it)
      if (hit(*it)) return *it;
  return nullptr;
}

void TWinControl::Broadcast(TMessage& Message) {
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    Message.Result = c->Perform(Message.Msg, Message.WParam, Message.LParam);
    if (Message.Result != 0) return;
  }
}

void TWinControl::NotifyControls(UINT Msg) {
  TMessage m{Msg, 0, 0, 0};
  for (TWinControl* w : std::vector<TWinControl*>(winControls_)) {
    m.Result = w->Perform(Msg, 0, 0);
    if (m.Result != 0) return;
  }
}

void TWinControl::ScrollBy(int DeltaX, int DeltaY) {
  if (DeltaX == 0 && DeltaY == 0) return;
  DisableAlign();
  try {
    for (int i = 0; i < ControlCount(); ++i) {
      TControl* c = Controls(i);
      c->SetBounds(c->left_ + DeltaX, c->top_ + DeltaY, c->width_, c->height_);
    }
  } catch (...) {
    alignPending_ = false;
    EnableAlign();
    throw;
  }
  alignPending_ = false;
  EnableAlign();
  Invalidate();
}

void TWinControl::ApplyZOrder() {
  for (TWinControl* w : winControls_)
    if (w->handle_)
      SetWindowPos(w->handle_, HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TWinControl::SetParent(TWinControl* AParent) {
  TControl::SetParent(AParent);
  if (!AParent && handle_ && (GetWindowLong(handle_, GWL_STYLE) & WS_CHILD)) DestroyHandle();
}

int TWinControl::TabOrder() const {
  if (!parent_) return -1;
  auto& list = parent_->tabList_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int Value) {
  if (!parent_) return;
  auto& list = parent_->tabList_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  Value = std::clamp(Value, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + Value, this);
}

void TWinControl::SetTabStop(bool Value) {
  if (Value == tabStop_) return;
  tabStop_ = Value;
  Perform(CM_TABSTOPCHANGED, 0, 0);
}

void TWinControl::SetParentBackground(bool Value) {
  if (Value == parentBackground_) return;
  parentBackground_ = Value;
  if (Value) controlStyle_.Include(csParentBackground);
  else controlStyle_.Exclude(csParentBackground);
  Invalidate();
}

// ---- Geometry -------------------------------------------------------------------------------------

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  AWidth = std::max(0, AWidth);
  AHeight = std::max(0, AHeight);
  Constraints()->Clamp(AWidth, AHeight);
  if (ALeft == left_ && ATop == top_ && AWidth == width_ && AHeight == height_) return;
  const bool sized = AWidth != width_ || AHeight != height_;
  left_ = ALeft;
  top_ = ATop;
  width_ = AWidth;
  height_ = AHeight;
  if (handle_) {
    TComponentRef<TControl> self(this);
    SetWindowPos(handle_, HWND(), ALeft, ATop, AWidth, AHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    if (!self) return;
  }
  UpdateAnchorRules();
  RequestAlign();
  if (sized) {
    Realign();
    if (!(ComponentState() & csLoading)) Resize();
  }
}

void TWinControl::SyncBoundsFromWindow() {
  if (!handle_) return;
  RECT r;
  if (!GetWindowRect(handle_, &r)) return;
  if (parent_ && parent_->handle_) {
    POINT pts[2] = {{r.Left, r.Top}, {r.Right, r.Bottom}};
    MapWindowPoints(HWND(), parent_->handle_, pts, 2);
    r = Rect(pts[0].X, pts[0].Y, pts[1].X, pts[1].Y);
  } else if (GetWindowLong(handle_, GWL_STYLE) & WS_CHILD) {
    // A child window without a parent control (an MDI child): its parent window's coordinates.
    const HWND parentWnd = GetParent(handle_);
    if (!parentWnd) return;
    POINT pts[2] = {{r.Left, r.Top}, {r.Right, r.Bottom}};
    MapWindowPoints(HWND(), parentWnd, pts, 2);
    r = Rect(pts[0].X, pts[0].Y, pts[1].X, pts[1].Y);
  }
  if (r == BoundsRect()) return;
  const bool sized = r.Width() != width_ || r.Height() != height_;
  UpdateBoundsRect(r);
  if (sized) Realign();
}

TRect TWinControl::ClientRect() {
  RECT r;
  if (handle_ && GetClientRect(handle_, &r)) return r;
  // No window yet: the frame that the styles will give.
  TCreateParams params;
  CreateParams(params);
  RECT frame{};
  AdjustWindowRectEx(&frame, params.Style, FALSE, params.ExStyle);
  return Rect(0, 0, std::max(0, width_ - frame.Width()), std::max(0, height_ - frame.Height()));
}

TPoint TWinControl::ClientOrigin() {
  if (!handle_) return TControl::ClientOrigin();
  POINT p{0, 0};
  ::pl::ClientToScreen(handle_, &p);
  return p;
}

String TWinControl::Text() {
  if (handle_) return GetWindowText(handle_);
  return text_;
}

// ---- Alignment ------------------------------------------------------------------------------------

void TWinControl::EnableAlign() {
  if (alignDisabled_ > 0 && --alignDisabled_ == 0 && alignPending_) Realign();
}

void TWinControl::Realign() { AlignControl(nullptr); }

void TWinControl::AlignControl(TControl* AControl) {
  (void)AControl;
  if (alignDisabled_ > 0 || (ComponentState() & (csLoading | csDestroying)) || aligning_ > 0) {
    alignPending_ = true;
    return;
  }
  alignPending_ = false;
  TRect r = ClientRect();
  AdjustClientRect(r);
  ++aligning_;
  try {
    AlignControls(AControl, r);
  } catch (...) {
    --aligning_;
    throw;
  }
  --aligning_;
}

void TWinControl::AlignControls(TControl* AControl, TRect& Rect) {
  (void)AControl;
  TRect client = ClientRect();
  // Anchored (not aligned) controls keep their right and bottom distances.
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (c->align_ != alNone || !c->visible_) continue;
    TAnchors a = c->anchors_;
    if (!a.Contains(akRight) && !a.Contains(akBottom)) continue;
    int l = c->left_, t = c->top_, w = c->width_, h = c->height_;
    if (a.Contains(akRight)) {
      int right = client.Width() - c->anchorRight_;
      if (a.Contains(akLeft)) w = right - l;
      else l = right - w;
    }
    if (a.Contains(akBottom)) {
      int bottom = client.Height() - c->anchorBottom_;
      if (a.Contains(akTop)) h = bottom - t;
      else t = bottom - h;
    }
    int ar = c->anchorRight_, ab = c->anchorBottom_;
    c->SetBounds(l, t, w, h);
    c->anchorRight_ = ar;
    c->anchorBottom_ = ab;
  }
  for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient, alCustom}) {
    for (int i = 0; i < ControlCount(); ++i) {
      TControl* c = Controls(i);
      if (c->align_ != align || !c->visible_) continue;
      int w = c->width_, h = c->height_;
      TRect nb;
      switch (align) {
        case alTop:
          nb = Bounds(Rect.Left, Rect.Top, Rect.Width(), h);
          break;
        case alBottom:
          nb = Bounds(Rect.Left, Rect.Bottom - h, Rect.Width(), h);
          break;
        case alLeft:
          nb = Bounds(Rect.Left, Rect.Top, w, Rect.Height());
          break;
        case alRight:
          nb = Bounds(Rect.Right - w, Rect.Top, w, Rect.Height());
          break;
        case alClient:
          nb = Rect;
          break;
        default:
          continue;  // alCustom: the control places itself
      }
      c->SetBounds(nb.Left, nb.Top, std::max(0, nb.Width()), std::max(0, nb.Height()));
      // Constraints may have refused the size: the rest is taken from what the control kept.
      switch (align) {
        case alTop: Rect.Top += c->height_; break;
        case alBottom: Rect.Bottom -= c->height_; break;
        case alLeft: Rect.Left += c->width_; break;
        case alRight: Rect.Right -= c->width_; break;
        default: break;
      }
    }
  }
}

void TWinControl::Loaded() {
  TControl::Loaded();
  Realign();
}

// ---- Painting ------------------------------------------------------------------------------------

namespace {
struct DcState {
  HDC dc;
  int saved;
  explicit DcState(HDC d) : dc(d), saved(SaveDC(d)) {}
  ~DcState() {
    if (saved) RestoreDC(dc, saved);
  }
};
}  // namespace

void TWinControl::PaintWindow(HDC DC) {
  // A native procedure paints itself into the DC; the plain default procedure has nothing to add.
  if (!DefWndProc || DefWndProc == DefWindowProcProc()) return;
  TMessage m{WM_PAINT, DC.Value(), 0, 0};
  DefaultHandler(m);
}

void TWinControl::PaintControls(HDC DC, TControl* First) {
  std::size_t start = 0;
  if (First) {
    auto it = std::find(controls_.begin(), controls_.end(), First);
    start = it == controls_.end() ? 0 : static_cast<std::size_t>(it - controls_.begin());
  }
  std::vector<TControl*> list(controls_.begin() + static_cast<std::ptrdiff_t>(start), controls_.end());
  TComponentRef<TControl> self(this);
  for (TControl* c : list) {
    if (!self) return;
    if (std::find(controls_.begin(), controls_.end(), c) == controls_.end()) continue;
    if (!c->visible_ || c->width_ <= 0 || c->height_ <= 0) continue;
    RECT clip;
    GetClipBox(DC, &clip);
    RECT bounds = c->BoundsRect(), both;
    if (!IntersectRect(&both, &clip, &bounds)) continue;
    DcState state(DC);
    OffsetViewportOrgEx(DC, c->left_, c->top_, nullptr);
    IntersectClipRect(DC, 0, 0, c->width_, c->height_);
    c->Perform(WM_PAINT, DC.Value(), 0);
  }
}

void TWinControl::PaintHandler(TMessage& Message) {
  HDC dc(static_cast<std::uint64_t>(Message.WParam));
  PAINTSTRUCT ps;
  const bool own = !dc;
  if (own) {
    dc = BeginPaint(handle_, &ps);
    if (!dc) return;
  }
  TComponentRef<TControl> self(this);
  try {
    {
      DcState state(dc);
      // Opaque graphic children paint their whole area: leave it out of ours.
      for (TControl* c : controls_)
        if (c->visible_ && c->controlStyle_.Contains(csOpaque))
          ExcludeClipRect(dc, c->left_, c->top_, c->left_ + c->width_, c->top_ + c->height_);
      PaintWindow(dc);
    }
    if (self) PaintControls(dc, nullptr);
  } catch (...) {
    if (own && self && handle_) EndPaint(handle_, &ps);
    throw;
  }
  if (own && self && handle_) EndPaint(handle_, &ps);
}

void TWinControl::EraseBackground(HDC DC) {
  RECT r = ClientRect();
  brush_.SetColor(Color());
  FillRect(DC, &r, brush_.Handle());
}

void TWinControl::PaintTo(HDC DC, int X, int Y) {
  if (!handle_) HandleNeeded();
  DcState state(DC);
  OffsetViewportOrgEx(DC, X, Y, nullptr);
  RECT client = ClientRect();
  IntersectClipRect(DC, 0, 0, client.Right, client.Bottom);
  Perform(WM_ERASEBKGND, DC.Value(), DC.Value());
  Perform(WM_PAINT, DC.Value(), 0);
  for (TWinControl* w : std::vector<TWinControl*>(winControls_))
    if (w->visible_) w->PaintTo(DC, w->left_, w->top_);
}

void TWinControl::Invalidate() {
  if (handle_) InvalidateRect(handle_, nullptr, !controlStyle_.Contains(csOpaque));
}

void TWinControl::Update() {
  if (handle_) UpdateWindow(handle_);
}

void TWinControl::Repaint() {
  if (handle_) RedrawWindow(handle_, nullptr, HRGN(), RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void TWinControl::FontChanged() {
  TControl::FontChanged();
  NotifyControls(CM_PARENTFONTCHANGED);
  for (TControl* c : std::vector<TControl*>(controls_)) c->Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TWinControl::ColorChanged() {
  brush_.SetColor(Color());
  TControl::ColorChanged();
  for (int i = 0; i < ControlCount(); ++i) Controls(i)->Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

// ---- Focus and tab order -------------------------------------------------------------------------

bool TWinControl::CanFocus() {
  TCustomForm* form = GetParentForm(this);
  if (!form) return visible_ && enabled_;
  for (TControl* c = this; c; c = c->parent_)
    if (!c->visible_ || !c->enabled_) return false;
  return true;
}

bool TWinControl::Focused() { return handle_ && GetFocus() == handle_; }

void TWinControl::SetFocus() {
  if (TCustomForm* form = GetParentForm(this); form && form != this) {
    form->FocusControl(this);
    return;
  }
  ::pl::SetFocus(Handle());
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) {
  for (TWinControl* w : tabList_) {
    List.push_back(w);
    w->GetTabOrderList(List);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward,
                                          bool CheckTabStop, bool CheckParent) {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  const int n = static_cast<int>(list.size());
  auto it = std::find(list.begin(), list.end(), CurControl);
  int start = it == list.end() ? (GoForward ? n - 1 : 0) : static_cast<int>(it - list.begin());
  int i = start;
  for (int step = 0; step < n; ++step) {
    i = GoForward ? (i + 1) % n : (i - 1 + n) % n;
    TWinControl* c = list[static_cast<std::size_t>(i)];
    if (c == CurControl) break;
    if ((!CheckTabStop || c->tabStop_) && (!CheckParent || c->parent_ == this) && c->CanFocus())
      return c;
  }
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
  if (TWinControl* next = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop))
    next->SetFocus();
}

// ---- Keys -----------------------------------------------------------------------------------------

bool TWinControl::DoKeyDown(TWMKey& Message) {
  WORD key = Message.CharCode;
  KeyDown(key, KeyDataToShiftState(Message.KeyData));
  Message.CharCode = key;
  return key == 0;
}

bool TWinControl::DoKeyUp(TWMKey& Message) {
  WORD key = Message.CharCode;
  KeyUp(key, KeyDataToShiftState(Message.KeyData));
  Message.CharCode = key;
  return key == 0;
}

bool TWinControl::DoKeyPress(TWMKey& Message) {
  char32_t ch = Message.CharCode;
  KeyPress(ch);
  Message.CharCode = static_cast<WORD>(ch);
  return ch == 0;
}

void TWinControl::KeyDown(WORD& Key, TShiftState Shift) {
  if (OnKeyDown) {
    auto h = OnKeyDown;
    h(this, Key, Shift);
  }
}
void TWinControl::KeyUp(WORD& Key, TShiftState Shift) {
  if (OnKeyUp) {
    auto h = OnKeyUp;
    h(this, Key, Shift);
  }
}
void TWinControl::KeyPress(char32_t& Key) {
  if (OnKeyPress) {
    auto h = OnKeyPress;
    h(this, Key);
  }
}
void TWinControl::DoEnter() {
  if (OnEnter) {
    auto h = OnEnter;
    h(this);
  }
}
void TWinControl::DoExit() {
  if (OnExit) {
    auto h = OnExit;
    h(this);
  }
}
bool TWinControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  bool handled = false;
  if (OnMouseWheel) {
    auto h = OnMouseWheel;
    h(this, Shift, WheelDelta, MousePos, handled);
  }
  return handled;
}

// ---- Messages -------------------------------------------------------------------------------------

bool TWinControl::IsControlMouseMsg(TMessage& Message) {
  TPoint p = LParamToPoint(static_cast<std::uint64_t>(Message.LParam));
  TControl* target = nullptr;
  if (handle_ && GetCapture() == handle_) {
    TControl* cap = impl::CaptureRef().get();
    if (cap && cap->parent_ == this && !dynamic_cast<TWinControl*>(cap)) target = cap;
  } else {
    target = ControlAtPos(p, false);
  }
  if (!target) return false;
  UINT msg = Message.Msg;
  if (!target->controlStyle_.Contains(csDoubleClicks)) {
    if (msg == WM_LBUTTONDBLCLK) msg = WM_LBUTTONDOWN;
    else if (msg == WM_RBUTTONDBLCLK) msg = WM_RBUTTONDOWN;
    else if (msg == WM_MBUTTONDBLCLK) msg = WM_MBUTTONDOWN;
  }
  Message.Result = target->Perform(msg, Message.WParam,
                                   MAKELPARAM(static_cast<std::uint16_t>(p.X - target->left_),
                                              static_cast<std::uint16_t>(p.Y - target->top_)));
  return true;
}

void TWinControl::DefaultHandler(TMessage& Message) {
  if (Message.Msg == WM_SETTEXT)
    text_ = Message.LParam ? String(ParamPtr<const char>(Message.LParam)) : String();
  if (!handle_) {
    TControl::DefaultHandler(Message);
    return;
  }
  Message.Result = CallWindowProc(DefWndProc ? DefWndProc : DefWindowProcProc(), handle_,
                                  Message.Msg, Message.WParam, Message.LParam);
}

void TWinControl::HandleFocusMessages(TMessage& Message) {
  TComponentRef<TControl> self(this);
  if (Message.Msg == WM_SETFOCUS) {
    if (TCustomForm* form = GetParentForm(this)) {
      if (!form->SetFocusedControl(this)) return;
    }
  }
  if (self) DefaultHandler(Message);
}

void TWinControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_PAINT:
      PaintHandler(Message);
      return;
    case WM_ERASEBKGND:
      EraseBackground(HDC(static_cast<std::uint64_t>(Message.WParam)));
      Message.Result = 1;
      return;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK:
      if (IsControlMouseMsg(Message)) return;
      break;
    case WM_CONTEXTMENU: {
      // Graphic children are offered only what happened in this window (a child window's
      // request passed up by its default procedure carries that child's handle).
      TPoint screen = LParamToPoint(static_cast<std::uint64_t>(Message.LParam));
      if (!(screen.X == -1 && screen.Y == -1) && HWND(Message.WParam) == handle_) {
        if (TControl* c = ControlAtPos(ScreenToClient(screen), false)) {
          Message.Result = c->Perform(WM_CONTEXTMENU, Message.WParam, Message.LParam);
          if (Message.Result != 0) return;
        }
      }
      break;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      HandleFocusMessages(Message);
      return;
    case CM_ENTER:
      DoEnter();
      return;
    case CM_EXIT:
      DoExit();
      return;
    case CM_FOCUSCHANGED:
      Broadcast(Message);
      return;
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
      Broadcast(Message);
      return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      TWMKey k{Message.Msg, static_cast<WORD>(Message.WParam), Message.LParam, 0};
      if (DoKeyDown(k)) return;
      Message.WParam = k.CharCode;
      break;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      TWMKey k{Message.Msg, static_cast<WORD>(Message.WParam), Message.LParam, 0};
      if (DoKeyUp(k)) return;
      Message.WParam = k.CharCode;
      break;
    }
    case WM_CHAR: {
      char32_t ch = static_cast<char32_t>(Message.WParam);
      KeyPress(ch);
      if (ch == 0) return;
      Message.WParam = ch;
      break;
    }
    case WM_MOUSEWHEEL: {
      TPoint p = LParamToPoint(static_cast<std::uint64_t>(Message.LParam));
      if (DoMouseWheel(ShiftStateFromMouse(LOWORD(Message.WParam)),
                       GET_WHEEL_DELTA_WPARAM(Message.WParam), p)) {
        Message.Result = 1;
        return;
      }
      break;
    }
    case WM_WINDOWPOSCHANGED: {
      TComponentRef<TControl> self(this);
      DefaultHandler(Message);
      if (self) SyncBoundsFromWindow();
      return;
    }
    case WM_SETCURSOR:
      if (LOWORD(static_cast<std::uint64_t>(Message.LParam)) == HTCLIENT && HWND(Message.WParam) == handle_) {
        TCursor cursor = Screen->Cursor();
        if (cursor == crDefault) {
          POINT p;
          GetCursorPos(&p);
          TControl* c = ControlAtPos(ScreenToClient(p), false);
          cursor = c ? c->Cursor() : Cursor();
        }
        if (cursor != crDefault) {
          ::pl::SetCursor(Screen->Cursors(cursor));
          Message.Result = 1;
          return;
        }
      }
      break;
    case WM_CAPTURECHANGED:
      if (TControl* cap = impl::CaptureRef().get(); cap && cap->parent_ == this)
        impl::CaptureRef().reset();
      break;
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSCROLLBAR:
      // Notifications from a child window go back to that child as CN_*.
      if (Message.LParam) {
        if (TWinControl* child = FindControl(HWND(static_cast<std::uint32_t>(Message.LParam)))) {
          if (child != this) {
            Message.Result = child->Perform(CN_BASE + Message.Msg, Message.WParam, Message.LParam);
            return;
          }
        }
      }
      break;
    case WM_DRAWITEM:
    case WM_MEASUREITEM: {
      // Owner draw records go back to the child that sent them as CN_DRAWITEM/CN_MEASUREITEM:
      // the drawing record names its window, the measuring one only the child's id.
      if (!Message.LParam) break;
      TWinControl* child = nullptr;
      if (Message.Msg == WM_DRAWITEM) {
        child = FindControl(ParamPtr<DRAWITEMSTRUCT>(Message.LParam)->hwndItem);
      } else if (const UINT id = ParamPtr<MEASUREITEMSTRUCT>(Message.LParam)->CtlID) {
        for (TWinControl* c : winControls_)
          if (c->handle_ && static_cast<UINT>(GetWindowLong(c->handle_, GWL_ID)) == id) child = c;
      }
      if (child && child != this) {
        Message.Result = child->Perform(CN_BASE + Message.Msg, Message.WParam, Message.LParam);
        return;
      }
      break;
    }
    case CM_VISIBLECHANGED:
      if (!Message.WParam && parent_)
        if (TCustomForm* form = GetParentForm(this)) form->DefocusControl(this);
      UpdateShowing();
      return;
    case WM_NOTIFY:
      // A child window's notification goes back to that child as CN_NOTIFY.
      if (auto* hdr = reinterpret_cast<const NMHDR*>(Message.LParam)) {
        if (TWinControl* child = FindControl(hdr->hwndFrom); child && child != this) {
          Message.Result = child->Perform(CN_NOTIFY, Message.WParam, Message.LParam);
          return;
        }
      }
      break;
    case CM_ENABLEDCHANGED:
      if (handle_) EnableWindow(handle_, enabled_);
      Invalidate();
      return;
    case CM_TEXTCHANGED:
      Invalidate();
      return;
    case CM_SHOWHINTCHANGED:
    case CM_PARENTSHOWHINTCHANGED:
      TControl::WndProc(Message);
      NotifyControls(CM_PARENTSHOWHINTCHANGED);
      for (TControl* c : std::vector<TControl*>(controls_)) c->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
      return;
    default:
      break;
  }
  TControl::WndProc(Message);
}

void TWinControl::UpdateShowing() {
  if (visible_) {
    if (!handle_ && parent_ && parent_->handle_) CreateHandle();
    if (handle_ && !IsWindowVisible(handle_) && (!parent_ || parent_->handle_))
      ShowWindow(handle_, SW_SHOWNA);
  } else if (handle_) {
    ShowWindow(handle_, SW_HIDE);
  }
}

}  // namespace pl
