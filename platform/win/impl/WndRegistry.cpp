// The window registry, window classes, the procedure table, the guard and synchronous messages.
#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>

#include "platform/core/Exceptions.h"
#include "platform/core/Threads.h"
#include "platform/win/impl/WndInternal.h"

namespace pl::impl {
namespace {

struct Registry {
  std::map<std::uint32_t, std::unique_ptr<Wnd>> windows;  // ordered by id = creation order
  std::vector<HWND> topLevels;
  std::vector<std::shared_ptr<WndClass>> classes;
  std::vector<DestroyObserver> observers;
  std::uint32_t nextId = 0x100;  // ids below are never windows (HWND_BOTTOM is 1)
};

Registry& Reg() {
  static Registry registry;
  return registry;
}

struct ProcTable {
  std::mutex mutex;
  std::map<std::uint32_t, std::shared_ptr<TWndProcFunc>> procs;
  std::uint32_t nextId = 1;
  TDispatchExceptionHandler handler;
};

ProcTable& Procs() {
  static ProcTable table;
  return table;
}

std::shared_ptr<TWndProcFunc> LookupProc(WNDPROC proc) {
  auto& t = Procs();
  std::lock_guard lock(t.mutex);
  auto it = t.procs.find(proc.id);
  return it == t.procs.end() ? nullptr : it->second;
}

}  // namespace

void CheckUiThread(const char* function) {
  if (!IsMainThread()) throw EThread(texts::NotMainThread(function));
}

Wnd* PeekWnd(HWND hwnd) {
  auto& windows = Reg().windows;
  auto it = windows.find(hwnd.Value());
  return it == windows.end() ? nullptr : it->second.get();
}

Wnd* FindWnd(HWND hwnd) {
  Wnd* w = PeekWnd(hwnd);
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

const std::vector<HWND>& TopLevels() { return Reg().topLevels; }

std::vector<HWND>& MutableTopLevels() { return Reg().topLevels; }

std::vector<HWND> AllWindows() {
  std::vector<HWND> all;
  for (auto& [id, w] : Reg().windows) all.push_back(w->handle);
  return all;
}

Wnd& AddWnd(std::unique_ptr<Wnd> w) {
  w->handle = HWND(Reg().nextId++);
  Wnd& ref = *w;
  Reg().windows.emplace(ref.handle.Value(), std::move(w));
  return ref;
}

void RemoveWnd(HWND hwnd) { Reg().windows.erase(hwnd.Value()); }

void AddDestroyObserver(DestroyObserver observer) {
  auto& list = Reg().observers;
  for (auto o : list)
    if (o == observer) return;
  list.push_back(observer);
}

void NotifyDestroyObservers(HWND hwnd) {
  auto list = Reg().observers;
  for (auto o : list) o(hwnd);
}

RECT ScreenRect(const Wnd& w) {
  RECT r = w.window;
  if (Wnd* p = PeekWnd(w.parent)) {
    POINT o = ClientOriginOnScreen(*p);
    OffsetRect(&r, o.X, o.Y);
  }
  return r;
}

POINT ClientOriginOnScreen(const Wnd& w) {
  RECT r = ScreenRect(w);
  return {r.Left + w.client.Left, r.Top + w.client.Top};
}

bool IsVisibleChain(const Wnd& w) {
  for (const Wnd* p = &w; p; p = PeekWnd(p->parent))
    if (!(p->style & WS_VISIBLE)) return false;
  return !w.messageOnly;
}

HWND RootOf(HWND hwnd) {
  Wnd* w = PeekWnd(hwnd);
  while (w && PeekWnd(w->parent)) w = PeekWnd(w->parent);
  return w ? w->handle : HWND();
}

// ---- Classes -----------------------------------------------------------------------------------

std::shared_ptr<WndClass> FindClass(const String& name) {
  for (auto& c : Reg().classes)
    if (SameText(c->wc.lpszClassName, name)) return c;
  return nullptr;
}

// ---- Procedures and the guard --------------------------------------------------------------------

void ReportDispatchException(std::exception_ptr error) {
  TDispatchExceptionHandler handler;
  {
    auto& t = Procs();
    std::lock_guard lock(t.mutex);
    handler = t.handler;
  }
  try {
    if (handler) {
      handler(error);
      return;
    }
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Unhandled exception in a window procedure: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "Unhandled exception in a window procedure\n");
  }
}

LRESULT GuardedCall(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    return PerformMessage(hwnd, msg, wParam, lParam);
  } catch (...) {
    ReportDispatchException(std::current_exception());
    return 0;
  }
}

}  // namespace pl::impl

namespace pl {

using namespace impl;

WNDPROC MakeWndProc(TWndProcFunc proc) {
  if (!proc) return {};
  auto& t = Procs();
  std::lock_guard lock(t.mutex);
  WNDPROC id(static_cast<LONG_PTR>(t.nextId++));
  t.procs.emplace(id.id, std::make_shared<TWndProcFunc>(std::move(proc)));
  return id;
}

void FreeWndProc(WNDPROC proc) {
  auto& t = Procs();
  std::lock_guard lock(t.mutex);
  t.procs.erase(proc.id);
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto f = LookupProc(proc);
  return f ? (*f)(hwnd, msg, wParam, lParam) : 0;
}

WNDPROC DefWindowProcProc() {
  static const WNDPROC proc = MakeWndProc(
      [](HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); });
  return proc;
}

TDispatchExceptionHandler SetDispatchExceptionHandler(TDispatchExceptionHandler handler) {
  auto& t = Procs();
  std::lock_guard lock(t.mutex);
  std::swap(t.handler, handler);
  return handler;
}

LRESULT PerformMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  CheckUiThread("PerformMessage");
  Wnd* w = FindWnd(hwnd);
  if (!w) return 0;
  return CallWindowProc(w->proc, hwnd, msg, wParam, lParam);
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (IsMainThread()) return GuardedCall(hwnd, msg, wParam, lParam);
  LRESULT result = 0;
  bool stale = false;
  Synchronize([&] {
    if (!PeekWnd(hwnd)) stale = true;
    else result = GuardedCall(hwnd, msg, wParam, lParam);
  });
  if (stale) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return result;
}

// ---- Classes ---------------------------------------------------------------------------------------

ATOM RegisterClass(const WNDCLASS& wc) {
  CheckUiThread("RegisterClass");
  if (wc.lpszClassName.empty() || !wc.lpfnWndProc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (FindClass(wc.lpszClassName)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  // Class atoms share the registered-name table: distinct live classes never share an atom.
  const UINT atom = RegisterWindowMessage(wc.lpszClassName);
  if (!atom) return 0;
  auto c = std::make_shared<WndClass>();
  c->wc = wc;
  Reg().classes.push_back(c);
  return static_cast<ATOM>(atom);
}

BOOL UnregisterClass(const String& className) {
  CheckUiThread("UnregisterClass");
  auto& list = Reg().classes;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (!SameText((*it)->wc.lpszClassName, className)) continue;
    if ((*it)->windows > 0) {
      SetLastError(ERROR_CLASS_HAS_WINDOWS);
      return FALSE;
    }
    list.erase(it);
    return TRUE;
  }
  SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
  return FALSE;
}

BOOL GetClassInfo(const String& className, WNDCLASS* wc) {
  CheckUiThread("GetClassInfo");
  auto c = FindClass(className);
  if (!c) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return FALSE;
  }
  if (wc) *wc = c->wc;
  return TRUE;
}

String GetClassName(HWND hwnd) {
  CheckUiThread("GetClassName");
  Wnd* w = FindWnd(hwnd);
  return w ? w->cls->wc.lpszClassName : String();
}

LONG_PTR GetClassLongPtr(HWND hwnd, int index) {
  CheckUiThread("GetClassLongPtr");
  Wnd* w = FindWnd(hwnd);
  if (!w) return 0;
  const WNDCLASS& wc = w->cls->wc;
  switch (index) {
    case GCLP_HBRBACKGROUND: return static_cast<LONG_PTR>(wc.hbrBackground.Value());
    case GCLP_HCURSOR: return static_cast<LONG_PTR>(wc.hCursor.Value());
    case GCLP_HICON: return static_cast<LONG_PTR>(wc.hIcon.Value());
    case GCLP_WNDPROC: return wc.lpfnWndProc.Value();
    case GCL_STYLE: return wc.style;
  }
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

LONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR value) {
  CheckUiThread("SetClassLongPtr");
  Wnd* w = FindWnd(hwnd);
  if (!w) return 0;
  LONG_PTR old = GetClassLongPtr(hwnd, index);
  WNDCLASS& wc = w->cls->wc;
  switch (index) {
    case GCLP_HBRBACKGROUND: wc.hbrBackground = HBRUSH(static_cast<std::uint64_t>(value)); break;
    case GCLP_HCURSOR: wc.hCursor = HCURSOR(static_cast<std::uint64_t>(value)); break;
    case GCLP_HICON: wc.hIcon = HICON(static_cast<std::uint64_t>(value)); break;
    case GCLP_WNDPROC: wc.lpfnWndProc = WNDPROC(value); break;
    case GCL_STYLE: wc.style = static_cast<UINT>(value); break;
    default: return 0;
  }
  return old;
}

// ---- Registry queries ----------------------------------------------------------------------------

BOOL IsWindow(HWND hwnd) {
  CheckUiThread("IsWindow");
  return PeekWnd(hwnd) != nullptr;
}

HWND GetDesktopWindow() {
  // A fixed id below the window range: no Wnd exists for it, so it never takes messages.
  return HWND(0x10u);
}

HWND GetParent(HWND hwnd) {
  CheckUiThread("GetParent");
  Wnd* w = FindWnd(hwnd);
  if (!w) return {};
  return (w->style & WS_CHILD) ? w->parent : w->owner;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  CheckUiThread("GetAncestor");
  Wnd* w = FindWnd(hwnd);
  if (!w) return {};
  switch (flags) {
    case GA_PARENT: return w->parent ? w->parent : GetDesktopWindow();
    case GA_ROOT: return RootOf(hwnd);
    case GA_ROOTOWNER: {
      HWND h = RootOf(hwnd);
      while (Wnd* r = PeekWnd(h)) {
        if (!PeekWnd(r->owner)) break;
        h = RootOf(r->owner);
      }
      return h;
    }
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return {};
}

namespace {
const std::vector<HWND>* SiblingsOf(const Wnd& w) {
  if (Wnd* p = PeekWnd(w.parent)) return &p->children;
  if (w.messageOnly) return nullptr;
  return &TopLevels();
}
}  // namespace

HWND GetWindow(HWND hwnd, UINT cmd) {
  CheckUiThread("GetWindow");
  Wnd* w = FindWnd(hwnd);
  if (!w) return {};
  if (cmd == GW_OWNER) return w->owner;
  if (cmd == GW_CHILD) return w->children.empty() ? HWND() : w->children.front();
  if (cmd == GW_ENABLEDPOPUP) {
    for (HWND t : TopLevels())
      if (Wnd* o = PeekWnd(t); o && o->owner == hwnd && (o->style & WS_VISIBLE) &&
                               !(o->style & WS_DISABLED))
        return t;
    return {};
  }
  const auto* list = SiblingsOf(*w);
  if (!list || list->empty()) return {};
  auto it = std::find(list->begin(), list->end(), hwnd);
  switch (cmd) {
    case GW_HWNDFIRST: return list->front();
    case GW_HWNDLAST: return list->back();
    case GW_HWNDNEXT: return (it == list->end() || it + 1 == list->end()) ? HWND() : *(it + 1);
    case GW_HWNDPREV: return (it == list->end() || it == list->begin()) ? HWND() : *(it - 1);
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return {};
}

HWND GetTopWindow(HWND hwnd) {
  CheckUiThread("GetTopWindow");
  if (!hwnd) return TopLevels().empty() ? HWND() : TopLevels().front();
  Wnd* w = FindWnd(hwnd);
  return (w && !w->children.empty()) ? w->children.front() : HWND();
}

BOOL IsChild(HWND parent, HWND hwnd) {
  CheckUiThread("IsChild");
  Wnd* w = PeekWnd(hwnd);
  for (w = w ? PeekWnd(w->parent) : nullptr; w; w = PeekWnd(w->parent))
    if (w->handle == parent) return TRUE;
  return FALSE;
}

BOOL EnumWindows(const TEnumWindowsProc& proc) {
  CheckUiThread("EnumWindows");
  std::vector<HWND> list = TopLevels();
  for (HWND h : list)
    if (PeekWnd(h) && !proc(h)) return FALSE;
  return TRUE;
}

namespace {
bool EnumChildren(HWND parent, const TEnumWindowsProc& proc) {
  Wnd* w = PeekWnd(parent);
  if (!w) return true;
  std::vector<HWND> list = w->children;
  for (HWND h : list) {
    if (!PeekWnd(h)) continue;
    if (!proc(h) || !EnumChildren(h, proc)) return false;
  }
  return true;
}
}  // namespace

BOOL EnumChildWindows(HWND parent, const TEnumWindowsProc& proc) {
  CheckUiThread("EnumChildWindows");
  if (!FindWnd(parent)) return FALSE;
  return EnumChildren(parent, proc) ? TRUE : FALSE;
}

HWND FindWindow(const String& className, const String& windowName) {
  CheckUiThread("FindWindow");
  for (HWND h : TopLevels()) {
    Wnd* w = PeekWnd(h);
    if (!w) continue;
    if (!className.empty() && !SameText(className, w->cls->wc.lpszClassName)) continue;
    if (!windowName.empty() && windowName != w->text) continue;
    return h;
  }
  return {};
}

// ---- Properties and text -------------------------------------------------------------------------

BOOL SetProp(HWND hwnd, const String& name, LONG_PTR value) {
  CheckUiThread("SetProp");
  Wnd* w = FindWnd(hwnd);
  if (!w) return FALSE;
  for (auto& p : w->props)
    if (SameText(p.first, name)) {
      p.second = value;
      return TRUE;
    }
  w->props.emplace_back(name, value);
  return TRUE;
}

LONG_PTR GetProp(HWND hwnd, const String& name) {
  CheckUiThread("GetProp");
  Wnd* w = FindWnd(hwnd);
  if (!w) return 0;
  for (auto& p : w->props)
    if (SameText(p.first, name)) return p.second;
  return 0;
}

LONG_PTR RemoveProp(HWND hwnd, const String& name) {
  CheckUiThread("RemoveProp");
  Wnd* w = FindWnd(hwnd);
  if (!w) return 0;
  for (auto it = w->props.begin(); it != w->props.end(); ++it)
    if (SameText(it->first, name)) {
      LONG_PTR v = it->second;
      w->props.erase(it);
      return v;
    }
  return 0;
}

BOOL SetWindowText(HWND hwnd, const String& text) {
  CheckUiThread("SetWindowText");
  if (!FindWnd(hwnd)) return FALSE;
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())) ? TRUE : FALSE;
}

int GetWindowTextLength(HWND hwnd) {
  CheckUiThread("GetWindowTextLength");
  if (!FindWnd(hwnd)) return 0;
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH));
}

int GetWindowText(HWND hwnd, char* buffer, int size) {
  CheckUiThread("GetWindowText");
  if (!FindWnd(hwnd) || !buffer || size <= 0) return 0;
  return static_cast<int>(
      SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

String GetWindowText(HWND hwnd) {
  CheckUiThread("GetWindowText");
  int length = GetWindowTextLength(hwnd);
  if (length <= 0) return {};
  String text(static_cast<std::size_t>(length) + 1, '\0');
  int n = GetWindowText(hwnd, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(std::max(n, 0)));
  return text;
}

}  // namespace pl
