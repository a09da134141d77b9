// The program's connection to the X server, and where the server holds the keyboard focus and
// the pointer, asked of it directly: Qt reports only its own windows' focus, and a change between
// nobody and another program not at all.
#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <set>
#include <xcb/xcb.h>

#include "platform/win/impl/InputState.h"

namespace pl::impl {
namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

std::set<xcb_window_t> ProgramWindows() {
  std::set<xcb_window_t> ids;
  for (const QWindow* w : QGuiApplication::allWindows())
    if (w->handle()) ids.insert(static_cast<xcb_window_t>(w->winId()));
  return ids;
}

bool IsRoot(xcb_connection_t* c, xcb_window_t w) {
  for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it))
    if (it.data->root == w) return true;
  return false;
}

}  // namespace

xcb_connection_t* DisplayConnection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

DisplayFocus DisplayFocusNow() {
  xcb_connection_t* c = DisplayConnection();
  if (!c) return DisplayFocus::Elsewhere;
  const Reply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr),
                                                 &std::free);
  if (!focus) return DisplayFocus::Elsewhere;
  const xcb_window_t w = focus->focus;
  if (w == XCB_NONE || w == XCB_INPUT_FOCUS_POINTER_ROOT || IsRoot(c, w)) return DisplayFocus::Nobody;
  return ProgramWindows().count(w) ? DisplayFocus::Program : DisplayFocus::Elsewhere;
}

bool PointerOverProgram() {
  xcb_connection_t* c = DisplayConnection();
  if (!c) return false;
  const std::set<xcb_window_t> ours = ProgramWindows();
  // From the root down through the windows that hold the pointer (a window manager's frame holds
  // a top-level of the program).
  xcb_window_t w = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  for (int depth = 0; depth < 16; ++depth) {
    const Reply<xcb_query_pointer_reply_t> p(xcb_query_pointer_reply(c, xcb_query_pointer(c, w), nullptr),
                                             &std::free);
    if (!p || !p->same_screen || p->child == XCB_NONE) return false;
    if (ours.count(p->child)) return true;
    w = p->child;
  }
  return false;
}

}  // namespace pl::impl
