// MDI forms: the MDI client window of an fsMDIForm, its fsMDIChild forms as child windows of it,
// the active child, Next and Previous, and the platform's cascade, tile and icon arrangement.

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/controls/impl/ControlsInternal.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"

namespace pl {

namespace {

constexpr const char* kClientClass = "MDICLIENT";
constexpr const char* kFormProp = "PlMDIForm";
constexpr int kMinimizedWidth = 160;

TCustomForm* FormOfClient(HWND client) {
  return reinterpret_cast<TCustomForm*>(GetProp(client, kFormProp));
}

HWND Live(HWND h) { return h && IsWindow(h) ? h : HWND(); }

bool Minimized(TCustomForm* F) { return F->HandleAllocated() && IsIconic(F->Handle()); }

}  // namespace

// The client window procedure reaches the form's private MDI state through this.
struct MDIClientAccess {
  static LRESULT Proc(HWND h, UINT msg, WPARAM w, LPARAM l) {
    switch (msg) {
      case WM_PARENTNOTIFY: {
        // A press anywhere in a child (its frame, client or controls) activates it first.
        const UINT what = LOWORD(static_cast<std::uint64_t>(w));
        if (what != WM_LBUTTONDOWN && what != WM_RBUTTONDOWN && what != WM_MBUTTONDOWN) return 0;
        TCustomForm* form = FormOfClient(h);
        if (!form) return 0;
        const POINT p = LParamToPoint(static_cast<std::uint64_t>(l));
        for (int i = 0; i < form->MDIChildCount(); ++i) {
          TCustomForm* c = form->MDIChildren(i);
          if (!c->HandleAllocated() || !IsWindowVisible(c->Handle())) continue;
          if (const RECT b = c->BoundsRect(); PtInRect(&b, p)) {
            form->ActivateMDIChild(c);
            break;
          }
        }
        return 0;
      }
      case WM_NCDESTROY:
        // The form may be in its destructor: it finds the stale handle through IsWindow.
        RemoveProp(h, kFormProp);
        break;
      default:
        break;
    }
    return DefWindowProc(h, msg, w, l);
  }
};

void TCustomForm::CreateWnd() {
  TWinControl::CreateWnd();
  if (!icon_.Empty()) SendIcon();
  if (formStyle_ == fsMDIForm) CreateMDIClient();
}

void TCustomForm::CreateMDIClient() {
  if (Live(clientHandle_)) return;
  WNDCLASS wc;
  if (!GetClassInfo(kClientClass, &wc)) {
    static WNDPROC proc = MakeWndProc(&MDIClientAccess::Proc);
    wc.lpfnWndProc = proc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_APPWORKSPACE);
    wc.lpszClassName = kClientClass;
    RegisterClass(wc);
  }
  const TRect r = ClientRect();
  clientHandle_ = CreateWindowEx(WS_EX_CLIENTEDGE, kClientClass, "",
                                 WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0,
                                 r.Width(), r.Height(), Handle(), 0, nullptr);
  if (clientHandle_) SetProp(clientHandle_, kFormProp, reinterpret_cast<LONG_PTR>(this));
}

void TCustomForm::AlignControls(TControl* AControl, TRect& Rect) {
  TWinControl::AlignControls(AControl, Rect);
  if (Live(clientHandle_))
    SetWindowPos(clientHandle_, HWND_BOTTOM, Rect.Left, Rect.Top, std::max(0, Rect.Width()),
                 std::max(0, Rect.Height()), SWP_NOACTIVATE);
}

TCustomForm* TCustomForm::MDIFormOf(const TCustomForm* Child) {
  (void)Child;
  TCustomForm* main = Application->MainForm();
  if (main && main->formStyle_ == fsMDIForm) return main;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (TCustomForm* f = Screen->Forms(i); f->formStyle_ == fsMDIForm) return f;
  return nullptr;
}

void TCustomForm::MDIChildParams(TCreateParams& Params) {
  TCustomForm* main = MDIFormOf(this);
  if (!main || !main->ClientHandle())
    throw EInvalidOperation("Cannot create form. No MDI forms are currently active");
  Params.Style &= ~(WS_POPUP | WS_DISABLED);
  Params.Style |= WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  Params.ExStyle &= ~(WS_EX_TOPMOST | WS_EX_DLGMODALFRAME);
  Params.ExStyle |= WS_EX_MDICHILD;
  Params.WndParent = main->ClientHandle();
}

HWND TCustomForm::ClientHandle() const {
  if (formStyle_ != fsMDIForm) return HWND();
  auto* self = const_cast<TCustomForm*>(this);
  if (!HandleAllocated()) self->HandleNeeded();
  if (!Live(clientHandle_) && HandleAllocated()) self->CreateMDIClient();
  return Live(clientHandle_);
}

int TCustomForm::MDIChildCount() const {
  const HWND client = Live(clientHandle_);
  if (formStyle_ != fsMDIForm || !client) return 0;
  int n = 0;
  for (HWND h = GetWindow(client, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
    if (auto* f = dynamic_cast<TCustomForm*>(impl::BoundControl(h)); f && f->formStyle_ == fsMDIChild) ++n;
  return n;
}

TCustomForm* TCustomForm::MDIChildren(int Index) const {
  if (const HWND client = Live(clientHandle_); formStyle_ == fsMDIForm && client && Index >= 0) {
    int at = 0;
    for (HWND h = GetWindow(client, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
      auto* f = dynamic_cast<TCustomForm*>(impl::BoundControl(h));
      if (!f || f->formStyle_ != fsMDIChild) continue;
      if (at++ == Index) return f;
    }
  }
  throw EListError(texts::ListIndexError(Index));
}

TCustomForm* TCustomForm::ActiveMDIChild() const {
  TCustomForm* c = activeMDIChild_;
  if (!c || !c->HandleAllocated() || !IsWindowVisible(c->Handle())) return nullptr;
  return c;
}

void TCustomForm::ActivateMDIChild(TCustomForm* Child) {
  if (!Child || Child->formStyle_ != fsMDIChild || !Child->HandleAllocated() || !Live(clientHandle_) ||
      GetParent(Child->Handle()) != clientHandle_)
    return;
  TComponentRef<TCustomForm> child(Child);
  TComponentRef<TCustomForm> old(activeMDIChild_.get());
  const HWND top = GetWindow(clientHandle_, GW_CHILD);
  if (top != Child->Handle())
    SetWindowPos(Child->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (old.get() != Child) {
    activeMDIChild_ = Child;
    const WPARAM from = old && old->HandleAllocated() ? static_cast<WPARAM>(old->Handle().Value()) : 0;
    const LPARAM to = static_cast<LPARAM>(Child->Handle().Value());
    if (old && old->HandleAllocated()) {
      SendMessage(old->Handle(), WM_NCACTIVATE, FALSE, 0);
      SendMessage(old->Handle(), WM_MDIACTIVATE, from, to);
    }
    if (child && child->HandleAllocated()) {
      SendMessage(child->Handle(), WM_NCACTIVATE, TRUE, 0);
      SendMessage(child->Handle(), WM_MDIACTIVATE, from, to);
    }
  }
  // The focus goes into the child while the MDI form holds the activation.
  if (child && HandleAllocated() && GetActiveWindow() == Handle()) child->SetWindowFocus();
}

void TCustomForm::MDIChildLeaving(TCustomForm* Child) {
  TCustomForm* main = MDIFormOf(Child);
  if (!main || main->activeMDIChild_.get() != Child) return;
  main->activeMDIChild_ = nullptr;
  if (Child->HandleAllocated()) SendMessage(Child->Handle(), WM_NCACTIVATE, FALSE, 0);
  for (int i = 0; i < main->MDIChildCount(); ++i) {
    TCustomForm* c = main->MDIChildren(i);
    if (c != Child && c->HandleAllocated() && IsWindowVisible(c->Handle())) {
      main->ActivateMDIChild(c);
      return;
    }
  }
}

void TCustomForm::Next() {
  std::vector<TCustomForm*> shown;
  for (int i = 0; i < MDIChildCount(); ++i)
    if (TCustomForm* c = MDIChildren(i); IsWindowVisible(c->Handle())) shown.push_back(c);
  if (shown.size() < 2) return;
  TCustomForm* current = ActiveMDIChild() ? ActiveMDIChild() : shown[0];
  const auto at = std::find(shown.begin(), shown.end(), current);
  TCustomForm* next = (at == shown.end() || at + 1 == shown.end()) ? shown[0] : *(at + 1);
  ActivateMDIChild(next);
  SetWindowPos(current->Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomForm::Previous() {
  TCustomForm* last = nullptr;
  for (int i = 0; i < MDIChildCount(); ++i)
    if (TCustomForm* c = MDIChildren(i); IsWindowVisible(c->Handle())) last = c;
  if (last && last != ActiveMDIChild()) ActivateMDIChild(last);
}

TMenuItem* TCustomForm::WindowMenu() const { return static_cast<TMenuItem*>(windowMenu_.get()); }
void TCustomForm::SetWindowMenu(TMenuItem* Value) { windowMenu_ = Value; }

namespace {

// The visible children that are not minimized, the bottom one first; maximized ones restored.
std::vector<TCustomForm*> Arrangeable(const TCustomForm* Form) {
  std::vector<TCustomForm*> list;
  for (int i = Form->MDIChildCount() - 1; i >= 0; --i) {
    TCustomForm* c = Form->MDIChildren(i);
    if (!IsWindowVisible(c->Handle()) || Minimized(c)) continue;
    if (IsZoomed(c->Handle())) ShowWindow(c->Handle(), SW_RESTORE);
    list.push_back(c);
  }
  return list;
}

}  // namespace

void TCustomForm::Cascade() {
  if (formStyle_ != fsMDIForm || !Live(clientHandle_)) return;
  const std::vector<TCustomForm*> list = Arrangeable(this);
  if (list.empty()) return;
  RECT area;
  GetClientRect(clientHandle_, &area);
  const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
  const int w = std::max(area.Width() * 3 / 4, 100), h = std::max(area.Height() * 3 / 4, 60);
  int offset = 0;
  for (TCustomForm* c : list) {
    const bool fixed = c->BorderStyle() != bsSizeable && c->BorderStyle() != bsSizeToolWin;
    const int cw = fixed ? c->Width() : w, ch = fixed ? c->Height() : h;
    if (offset + cw > area.Width() || offset + ch > area.Height()) offset = 0;
    c->SetBounds(offset, offset, cw, ch);
    offset += step;
  }
}

void TCustomForm::Tile() {
  if (formStyle_ != fsMDIForm || !Live(clientHandle_)) return;
  std::vector<TCustomForm*> list = Arrangeable(this);
  if (list.empty()) return;
  std::reverse(list.begin(), list.end());  // the active child first
  RECT area;
  GetClientRect(clientHandle_, &area);
  const int n = static_cast<int>(list.size());
  // tbHorizontal: wide windows one above the other, more columns only when they get too many.
  const int major = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  const int lines = (n + major - 1) / major;
  const int cols = tileMode_ == tbHorizontal ? lines : major;
  const int rows = (n + cols - 1) / cols;
  for (int i = 0; i < n; ++i) {
    const int col = tileMode_ == tbHorizontal ? i / rows : i % cols;
    const int row = tileMode_ == tbHorizontal ? i % rows : i / cols;
    const int l = area.Width() * col / cols, r = area.Width() * (col + 1) / cols;
    const int t = area.Height() * row / rows, b = area.Height() * (row + 1) / rows;
    list[static_cast<std::size_t>(i)]->SetBounds(l, t, r - l, b - t);
  }
}

void TCustomForm::ArrangeIcons() {
  if (formStyle_ != fsMDIForm || !Live(clientHandle_)) return;
  RECT area;
  GetClientRect(clientHandle_, &area);
  int x = 0, y = -1;
  for (int i = MDIChildCount() - 1; i >= 0; --i) {
    TCustomForm* c = MDIChildren(i);
    if (!IsWindowVisible(c->Handle()) || !Minimized(c)) continue;
    const int w = std::max(c->Width(), kMinimizedWidth), h = c->Height();
    if (y < 0) y = area.Height() - h;
    if (x > 0 && x + w > area.Width()) {
      x = 0;
      y -= h;
    }
    c->SetBounds(x, y, c->Width(), h);
    x += w;
  }
}

}  // namespace pl
