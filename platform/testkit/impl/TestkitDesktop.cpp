// The desktop harness: a private Xlib connection for XTest input, task-bar requests and
// property reads, and the wait for a window manager.
#include <QGuiApplication>
#include <QWindow>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/testkit/XDesktop.h"
#include "platform/testkit/impl/XDisplay.h"
#include "platform/win/impl/Wnd.h"

// Xlib last: its macros (None, KeyPress, Bool …) clash with Qt's and ours.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace pl::testkit {

namespace {

Atom Intern(Display* d, const char* name) { return XInternAtom(d, name, False); }

// One property of 32-bit items (windows or atoms), empty when missing.
std::vector<unsigned long> Longs(Display* d, Window w, Atom property, Atom type, long most = 1024) {
  std::vector<unsigned long> out;
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, w, property, 0, most, False, type, &actual, &format, &count, &after,
                         &data) == Success &&
      data && format == 32) {
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    out.assign(items, items + count);
  }
  if (data) XFree(data);
  return out;
}

std::string Text(Display* d, Window w, Atom property, Atom type) {
  std::string out;
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, w, property, 0, 4096, False, type, &actual, &format, &count, &after,
                         &data) == Success &&
      data && format == 8)
    out.assign(reinterpret_cast<const char*>(data), count);
  if (data) XFree(data);
  return out;
}

// Errors from reads of windows that went away are answered with empty values.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

std::string WaitForWindowManager(const std::string& display, std::chrono::milliseconds bound,
                                 bool Announces) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return "the X server " + display + " could not be opened";
  XSetErrorHandler(IgnoreErrors);
  const Atom check = Intern(d, "_NET_SUPPORTING_WM_CHECK");
  const auto deadline = std::chrono::steady_clock::now() + bound;
  bool up = false;
  while (!up && std::chrono::steady_clock::now() < deadline) {
    if (Announces) {
      const std::vector<unsigned long> w = Longs(d, DefaultRootWindow(d), check, XA_WINDOW);
      // The check window names itself when the manager is ready.
      up = !w.empty() && !Longs(d, w[0], check, XA_WINDOW).empty();
    } else {
      // Read, never selected here: a selection of ours would take the redirection from the
      // manager while it starts.
      XWindowAttributes a{};
      up = XGetWindowAttributes(d, DefaultRootWindow(d), &a) && (a.all_event_masks & SubstructureRedirectMask);
    }
    if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  XCloseDisplay(d);
  return up ? "" : "the window manager did not announce itself on " + display;
}

namespace desk {

namespace {

Display* Dpy() {
  static Display* d = [] {
    Display* opened = XOpenDisplay(nullptr);
    if (opened) XSetErrorHandler(IgnoreErrors);
    return opened;
  }();
  return d;
}

void Sync() {
  if (Display* d = Dpy()) XSync(d, False);
}

void SendRootMessage(Window w, const char* type, long l0, long l1, long l2) {
  Display* d = Dpy();
  if (!d) return;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = Intern(d, type);
  e.xclient.format = 32;
  e.xclient.data.l[0] = l0;
  e.xclient.data.l[1] = l1;
  e.xclient.data.l[2] = l2;
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  Sync();
}

void Key(const char* keysym, bool down) {
  Display* d = Dpy();
  if (!d) return;
  const KeyCode code = XKeysymToKeycode(d, XStringToKeysym(keysym));
  if (!code) return;
  XTestFakeKeyEvent(d, code, down ? True : False, CurrentTime);
  Sync();
}

}  // namespace

bool OnXcb() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

XWindow WindowOf(HWND hwnd) {
  QWidget* frame = impl::FrameWidgetOf(hwnd);
  return frame && frame->isWindow() ? static_cast<XWindow>(frame->winId()) : 0;
}

bool HasDisplayFocus(HWND hwnd) {
  QWidget* frame = impl::FrameWidgetOf(hwnd);
  return frame && frame->windowHandle() && QGuiApplication::focusWindow() == frame->windowHandle();
}

XWindow ActiveWindow() {
  Display* d = Dpy();
  if (!d) return 0;
  const auto w = Longs(d, DefaultRootWindow(d), Intern(d, "_NET_ACTIVE_WINDOW"), XA_WINDOW);
  return w.empty() ? 0 : w[0];
}

std::string Title(XWindow w) {
  Display* d = Dpy();
  if (!d || !w) return {};
  std::string t = Text(d, w, Intern(d, "_NET_WM_NAME"), Intern(d, "UTF8_STRING"));
  return t.empty() ? Text(d, w, XA_WM_NAME, AnyPropertyType) : t;
}

XWindow TransientFor(XWindow w) {
  Display* d = Dpy();
  Window parent = 0;
  if (!d || !w || !XGetTransientForHint(d, w, &parent)) return 0;
  return parent;
}

namespace {

// An atom-list property as atom names, empty when missing.
std::vector<std::string> AtomNames(XWindow w, const char* property) {
  std::vector<std::string> names;
  Display* d = Dpy();
  if (!d || !w) return names;
  for (unsigned long atom : Longs(d, w, Intern(d, property), XA_ATOM)) {
    char* name = XGetAtomName(d, atom);
    if (name) names.emplace_back(name);
    XFree(name);
  }
  return names;
}

}  // namespace

std::vector<std::string> WindowTypes(XWindow w) { return AtomNames(w, "_NET_WM_WINDOW_TYPE"); }
std::vector<std::string> SupportedHints() {
  Display* d = Dpy();
  return d ? AtomNames(DefaultRootWindow(d), "_NET_SUPPORTED") : std::vector<std::string>{};
}
std::vector<std::string> WindowStates(XWindow w) { return AtomNames(w, "_NET_WM_STATE"); }
std::vector<std::string> AllowedActions(XWindow w) { return AtomNames(w, "_NET_WM_ALLOWED_ACTIONS"); }

MotifHints Motif(XWindow w) {
  MotifHints out;
  Display* d = Dpy();
  if (!d || !w) return out;
  const Atom motif = Intern(d, "_MOTIF_WM_HINTS");
  // flags, functions, decorations, input mode, status.
  const std::vector<unsigned long> v = Longs(d, w, motif, motif, 5);
  if (v.size() < 3) return out;
  out.hasFunctions = (v[0] & 1) != 0;
  out.hasDecorations = (v[0] & 2) != 0;
  if (out.hasFunctions) out.functions = v[1];
  if (out.hasDecorations) out.decorations = v[2];
  return out;
}

SizeHints NormalHints(XWindow w) {
  SizeHints out;
  Display* d = Dpy();
  XSizeHints h{};
  long supplied = 0;
  if (!d || !w || !XGetWMNormalHints(d, w, &h, &supplied)) return out;
  if (h.flags & PMinSize) out.minWidth = h.min_width, out.minHeight = h.min_height;
  if (h.flags & PMaxSize) out.maxWidth = h.max_width, out.maxHeight = h.max_height;
  return out;
}

std::vector<WindowIcon> Icons(XWindow w) {
  std::vector<WindowIcon> icons;
  Display* d = Dpy();
  if (!d || !w) return icons;
  const std::vector<unsigned long> v = Longs(d, w, Intern(d, "_NET_WM_ICON"), XA_CARDINAL, 1 << 22);
  // Width, height, then width × height pixels, for each size.
  for (std::size_t i = 0; i + 2 <= v.size();) {
    WindowIcon icon{static_cast<int>(v[i]), static_cast<int>(v[i + 1]), {}};
    const std::size_t n = static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height);
    i += 2;
    if (icon.width <= 0 || icon.height <= 0 || n > v.size() - i) break;
    for (std::size_t k = 0; k < n; ++k) icon.pixels.push_back(static_cast<std::uint32_t>(v[i + k]));
    i += n;
    icons.push_back(std::move(icon));
  }
  return icons;
}

bool OverrideRedirect(XWindow w) {
  Display* d = Dpy();
  XWindowAttributes a{};
  return d && w && XGetWindowAttributes(d, w, &a) && a.override_redirect;
}

bool Viewable(XWindow w) {
  Display* d = Dpy();
  XWindowAttributes a{};
  return d && w && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
}

POINT Origin(XWindow w) {
  Display* d = Dpy();
  int x = 0, y = 0;
  Window child = 0;
  if (d && w) XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child);
  return {x, y};
}

RECT Bounds(XWindow w) {
  Display* d = Dpy();
  XWindowAttributes a{};
  if (!d || !w || !XGetWindowAttributes(d, w, &a)) return {};
  const POINT o = Origin(w);
  return {o.X, o.Y, o.X + a.width, o.Y + a.height};
}

namespace {

// The root's child that holds w (the window manager's frame of a managed window).
Window FrameOf(Display* d, Window w) {
  for (;;) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count)) return 0;
    if (children) XFree(children);
    if (parent == root || !parent) return w;
    w = parent;
  }
}

}  // namespace

RECT FrameBounds(XWindow w) {
  Display* d = Dpy();
  return d && w ? Bounds(FrameOf(d, w)) : RECT{};
}

bool StackedAbove(XWindow a, XWindow b) {
  Display* d = Dpy();
  if (!d || !a || !b) return false;
  const Window fa = FrameOf(d, a), fb = FrameOf(d, b);
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return false;
  int ia = -1, ib = -1;  // bottom-to-top order
  for (unsigned i = 0; i < count; ++i) {
    if (children[i] == fa) ia = static_cast<int>(i);
    if (children[i] == fb) ib = static_cast<int>(i);
  }
  if (children) XFree(children);
  return ia >= 0 && ib >= 0 && ia > ib;
}

XWindow FocusWindow() {
  Display* d = Dpy();
  Window focus = 0;
  int revert = 0;
  if (d) XGetInputFocus(d, &focus, &revert);
  return focus;
}

bool PointerGrabbed() {
  Display* d = Dpy();
  if (!d) return false;
  const int result = XGrabPointer(d, DefaultRootWindow(d), False, ButtonReleaseMask, GrabModeAsync,
                                  GrabModeAsync, 0, 0, CurrentTime);
  if (result == GrabSuccess) XUngrabPointer(d, CurrentTime);
  Sync();
  return result == AlreadyGrabbed;
}

void MoveTo(POINT screen) {
  if (Display* d = Dpy()) XTestFakeMotionEvent(d, -1, screen.X, screen.Y, CurrentTime);
  Sync();
}

void Press(int button) {
  if (Display* d = Dpy()) XTestFakeButtonEvent(d, static_cast<unsigned>(button), True, CurrentTime);
  Sync();
}

void Release(int button) {
  if (Display* d = Dpy()) XTestFakeButtonEvent(d, static_cast<unsigned>(button), False, CurrentTime);
  Sync();
}

void Click(POINT screen, int button) {
  MoveTo(screen);
  Press(button);
  Release(button);
}

void KeyDown(const char* keysym) { Key(keysym, true); }
void KeyUp(const char* keysym) { Key(keysym, false); }
void Tap(const char* keysym) {
  Key(keysym, true);
  Key(keysym, false);
}

void AltTab() {
  const auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(60)); };
  KeyDown("Alt_L");
  pause();
  Tap("Tab");
  pause();
  KeyUp("Alt_L");
}

bool CaughtUpWithWindowManager(int boundMs) {
  Display* d = Dpy();
  if (!d) return false;
  // Never mapped: the manager only answers for it.
  static const Window probe = [d] {
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(d, w, PropertyChangeMask);
    return w;
  }();
  const Atom request = Intern(d, "_NET_REQUEST_FRAME_EXTENTS");
  const std::vector<unsigned long> supported =
      Longs(d, DefaultRootWindow(d), Intern(d, "_NET_SUPPORTED"), XA_ATOM, 4096);
  if (std::find(supported.begin(), supported.end(), request) == supported.end()) return false;
  const Atom extents = Intern(d, "_NET_FRAME_EXTENTS");
  XDeleteProperty(d, probe, extents);
  Sync();
  XEvent e;
  while (XCheckTypedWindowEvent(d, probe, PropertyNotify, &e)) {
  }
  SendRootMessage(probe, "_NET_REQUEST_FRAME_EXTENTS", 0, 0, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
  for (;;) {
    while (XCheckTypedWindowEvent(d, probe, PropertyNotify, &e))
      if (e.xproperty.atom == extents && e.xproperty.state == PropertyNewValue) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Sync();
  }
}

void Type(const std::string& text) {
  for (char c : text) {
    const char name[2] = {c, 0};
    Tap(c == ' ' ? "space" : name);
  }
}

XWindow OpenOtherWindow(const RECT& bounds, const std::string& title) {
  Display* d = Dpy();
  if (!d) return 0;
  const int screen = DefaultScreen(d);
  const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), bounds.Left, bounds.Top,
                                       static_cast<unsigned>(bounds.Width()),
                                       static_cast<unsigned>(bounds.Height()), 0,
                                       BlackPixel(d, screen), WhitePixel(d, screen));
  XStoreName(d, w, title.c_str());
  XWMHints hints{};
  hints.flags = InputHint;
  hints.input = True;
  XSetWMHints(d, w, &hints);
  XSizeHints size{};
  size.flags = USPosition | USSize;
  size.x = bounds.Left;
  size.y = bounds.Top;
  size.width = bounds.Width();
  size.height = bounds.Height();
  XSetWMNormalHints(d, w, &size);
  // A user time of 0: the window manager does not focus it when it maps (no race with the
  // program's focus).
  const long zero = 0;
  XChangeProperty(d, w, Intern(d, "_NET_WM_USER_TIME"), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&zero), 1);
  XMapWindow(d, w);
  Sync();
  return w;
}

void CloseOtherWindow(XWindow w) {
  if (Display* d = Dpy(); d && w) XDestroyWindow(d, w);
  Sync();
}

void RequestActivate(XWindow w) { SendRootMessage(w, "_NET_ACTIVE_WINDOW", 2, CurrentTime, 0); }

void RequestIconify(XWindow w) { SendRootMessage(w, "WM_CHANGE_STATE", IconicState, 0, 0); }

void GiveFocus(XWindow w) {
  if (Display* d = Dpy(); d && w) XSetInputFocus(d, w, RevertToPointerRoot, CurrentTime);
  Sync();
}

}  // namespace desk
}  // namespace pl::testkit
