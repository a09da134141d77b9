// The router's entry from the frame widgets, key translation and the default input duties.
#include "platform/win/impl/InputRouting.h"

#include <QEnterEvent>
#include <QGuiApplication>
#include <QWindow>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <string>
#include <utility>

#include "platform/sys/Clock.h"
#include "platform/win/Window.h"
#include "platform/win/impl/InputState.h"
#include "platform/win/impl/Loop.h"
#include "platform/win/impl/Widget.h"
#include "platform/win/impl/Wnd.h"

namespace pl::impl {
namespace {

POINT ScreenPoint(const QPointF& global) {
  const QPoint p = global.toPoint();
  return {p.x(), p.y()};
}

std::u32string ToUtf32(const QString& text) {
  const QList<uint> ucs = text.toUcs4();
  return std::u32string(ucs.begin(), ucs.end());
}

HWND KeyTarget() {
  const HWND focus = GetFocus();
  return focus ? focus : GetActiveWindow();
}

bool Down(WORD vk) { return (State().keys[vk] & 0x80) != 0; }

// The topmost visible, enabled top-level that `owner` owns (directly or through other owned
// windows), skipping popups that never activate; null when none.
HWND EnabledOwnedWindow(HWND owner) {
  for (HWND top : TopLevels()) {
    const Wnd* w = PeekWnd(top);
    if (!w || top == owner || !(w->style & WS_VISIBLE) || (w->style & WS_DISABLED) ||
        (w->exStyle & WS_EX_NOACTIVATE) ||
        ((w->exStyle & WS_EX_TOOLWINDOW) && (w->style & WS_CAPTION) != WS_CAPTION))
      continue;
    for (const Wnd* o = PeekWnd(w->owner); o; o = PeekWnd(o->owner))
      if (o->handle == owner) return top;
  }
  return {};
}

// Keys pressed or released while another window had the keyboard (Alt+Tab: the release of
// Alt goes to the window manager) leave the key state stale: on every change of the display's
// activation the keys are taken as up, except the modifiers the keyboard holds now. Toggle bits
// and mouse buttons stay.
void SyncKeysWithDisplay() {
  InputState& s = State();
  for (std::size_t vk = 0; vk < s.keys.size(); ++vk)
    if (vk != VK_LBUTTON && vk != VK_RBUTTON && vk != VK_MBUTTON && vk != VK_XBUTTON1 &&
        vk != VK_XBUTTON2)
      s.keys[vk] &= 0x01;
  const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
  if (held & Qt::ShiftModifier) s.keys[VK_SHIFT] |= 0x80;
  if (held & Qt::ControlModifier) s.keys[VK_CONTROL] |= 0x80;
  if (held & Qt::AltModifier) s.keys[VK_MENU] |= 0x80;
  s.altAlone = false;
}

// A key event carries the modifiers the keyboard held when it was typed: where the key state
// disagrees (a release that went to another window, or a focus change Qt folded away), the
// event is right.
void ReconcileModifiers(Qt::KeyboardModifiers held) {
  InputState& s = State();
  const struct {
    WORD vk;
    Qt::KeyboardModifier modifier;
  } pairs[] = {{VK_SHIFT, Qt::ShiftModifier}, {VK_CONTROL, Qt::ControlModifier}, {VK_MENU, Qt::AltModifier}};
  for (const auto& p : pairs) {
    const bool down = (held & p.modifier) != 0;
    if (down == Down(p.vk)) continue;
    s.keys[p.vk] = static_cast<std::uint8_t>(down ? (s.keys[p.vk] | 0x80) : (s.keys[p.vk] & 0x01));
    if (p.vk == VK_MENU) s.altAlone = false;
  }
}

bool IsModifierKey(int qtKey) {
  return qtKey == Qt::Key_Shift || qtKey == Qt::Key_Control || qtKey == Qt::Key_Alt ||
         qtKey == Qt::Key_AltGr || qtKey == Qt::Key_Meta || qtKey == Qt::Key_Super_L ||
         qtKey == Qt::Key_Super_R;
}

// The layer follows an activation that the display reports for a top-level.
void FollowDisplayActivation(HWND topLevel) {
  InputState& s = State();
  if (!IsWindowEnabled(topLevel)) {
    // A window under a modal form (the task bar, Alt+Tab, a click on it): the form it owns
    // keeps the layer's activation and so the keys. It is transient and marked modal, yet a
    // window manager may leave the display's focus on the owner (openbox does on every other
    // click): the form asks for it back once the events that came with this one are in,
    // so that its request carries the time of the click that moved the focus.
    if (const HWND modal = EnabledOwnedWindow(topLevel)) {
      Activate(modal, WA_ACTIVE);
      if (QWidget* frame = DisplayFrame(modal))
        QTimer::singleShot(0, frame, [frame] {
          if (!frame->isVisible() || frame->isActiveWindow()) return;
          frame->raise();
          frame->activateWindow();
        });
    }
  } else if (const Wnd* w = PeekWnd(topLevel); w && !(w->exStyle & WS_EX_NOACTIVATE) && !IsPopupWindow(*w)) {
    // The display activated it: the layer follows without asking the window manager again
    // (asking would answer each late report with a new request, and two forms would take the
    // activation from each other without end). A popup that the display focused takes none
    // from its owner.
    s.followingDisplay = true;
    Activate(topLevel, WA_ACTIVE);
    s.followingDisplay = false;
  }
}

constexpr std::uint64_t kAnswerMs = 500;  // how long a request to the window manager is awaited

// Once no request is awaited: where the display's focus rests on another top-level than the
// layer's active one (a report put aside below was the last word), the layer follows it.
void FollowDisplayFocus() {
  InputState& s = State();
  if (s.displayRequest && GetTickCount64() - s.displayRequestTick <= kAnswerMs) return;
  s.displayRequest = nullptr;
  const QWindow* focus = QGuiApplication::focusWindow();
  if (!focus) return;
  for (const HWND top : TopLevels()) {
    const QWidget* frame = DisplayFrame(top);
    if (frame && frame->windowHandle() == focus && RootOf(top) == top) {
      if (top != s.active && IsWindowVisible(top)) FollowDisplayActivation(top);
      return;
    }
  }
}

// An activation the display reports for one top-level while the layer's request for another is
// under way (the window manager answers requests in turn, so the report of an earlier one comes
// late): the layer keeps its activation, and its menus stay open; once the request is over, the
// display's focus is checked again. The report for the requested window itself, or a request
// that the window manager did not answer within a short while, ends the wait.
bool StaleDisplayActivation(HWND topLevel) {
  InputState& s = State();
  const HWND asked = s.displayRequest;
  if (!asked) return false;
  if (asked == topLevel || GetTickCount64() - s.displayRequestTick > kAnswerMs || !IsWindow(asked) ||
      !IsWindowVisible(asked) || s.active != asked) {
    s.displayRequest = nullptr;
    return false;
  }
  const std::uint64_t left = kAnswerMs + 1 - (GetTickCount64() - s.displayRequestTick);
  QTimer::singleShot(static_cast<int>(left), qApp, [] { FollowDisplayFocus(); });
  return true;
}

// Whether a popup of the program shows that takes input (not a surface that input passes through).
bool PopupShown() {
  for (const HWND top : TopLevels()) {
    const Wnd* w = PeekWnd(top);
    if (w && (w->style & WS_VISIBLE) && !(w->exStyle & WS_EX_TRANSPARENT) && IsPopupWindow(*w)) return true;
  }
  return false;
}

// The display's focus left the program's windows: whether the active window keeps the
// activation all the same. A window manager whose focus follows the pointer (twm) gives the
// focus to nobody (the pointer's root) as the pointer leaves a window, also onto a popup of the
// program's own, which never takes the focus; the keys then go to the window under the pointer.
// That is no deactivation while the pointer is over a window of the program or one of its
// popups is open (a popup closes on a click, a key or a choice): only another program taking the
// focus is.
bool KeepsActivationWithoutDisplayFocus() {
  switch (DisplayFocusNow()) {
    case DisplayFocus::Program:
      return true;  // Qt reports it next
    case DisplayFocus::Nobody:
      return PopupShown() || PointerOverProgram();
    case DisplayFocus::Elsewhere:
      return false;
  }
  return false;
}

constexpr int kKeptCheckMs = 100;  // how often a kept activation asks the display again

// While the active window keeps the activation without the display's focus, the display is
// asked again every little while: no event tells the program that another program took the
// focus from nobody. The keeping ends when Qt reports a focus window of the program again, and
// the program is deactivated once the focus is another program's, or nobody's with no popup
// open and the pointer gone from the program's windows.
void WatchKeptActivation() {
  QTimer::singleShot(kKeptCheckMs, qApp, [] {
    InputState& s = State();
    if (!s.keptWithoutDisplayFocus) return;
    if (!s.active || QGuiApplication::focusWindow()) {
      s.keptWithoutDisplayFocus = false;
    } else if (KeepsActivationWithoutDisplayFocus()) {
      WatchKeptActivation();
    } else {
      s.keptWithoutDisplayFocus = false;
      DeactivateApp();
    }
  });
}

}  // namespace

void RouteKey(bool down, int qtKey, bool keypad, bool autoRepeat, const char32_t* text,
              std::size_t length) {
  InputState& s = State();
  NoteActivity();
  const KeyInfo key = KeyOfQtKey(qtKey, keypad);
  const WORD vk = key.vk;
  const bool wasDown = vk && Down(vk);
  if (vk) {
    if (down) {
      s.keys[vk] = static_cast<std::uint8_t>((autoRepeat || wasDown ? s.keys[vk] : s.keys[vk] ^ 0x01) | 0x80);
    } else {
      s.keys[vk] &= 0x01;
    }
  }
  // A lone Alt: pressed, then released with nothing in between.
  const bool isAlt = vk == VK_MENU;
  if (down) {
    s.altAlone = isAlt && (!wasDown || s.altAlone);
  } else if (!isAlt) {
    s.altAlone = false;
  }

  const HWND target = KeyTarget();
  if (!target || !IsWindowEnabled(RootOf(target))) {
    if (!down && isAlt) s.altAlone = false;
    return;
  }
  const bool alt = Down(VK_MENU);
  const bool ctrl = Down(VK_CONTROL);
  const bool sys = (alt && !ctrl) || vk == VK_F10 || (isAlt && !ctrl);
  // lParam: repeat count 1, scan code, extended, context (Alt), previous state, transition.
  LPARAM lParam = 1 | (static_cast<LPARAM>(key.scan) << 16);
  if (key.extended) lParam |= LPARAM{1} << 24;
  if (alt && (!isAlt || down)) lParam |= LPARAM{1} << 29;
  if (!down || wasDown) lParam |= LPARAM{1} << 30;
  if (!down) lParam |= static_cast<LPARAM>(std::uint32_t{1} << 31);
  lParam = static_cast<LPARAM>(static_cast<std::int32_t>(static_cast<std::uint32_t>(lParam)));

  if (vk) {
    UINT msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    if (!down && isAlt) {
      s.loneAltRelease = s.altAlone;
      s.altAlone = false;
    }
    const bool dispatched = DeliverInput(target, msg, vk, lParam);
    s.loneAltRelease = false;
    // A key press the filter took (a shortcut, a dialog key) makes no characters, as an
    // untranslated message makes none.
    if (down && !dispatched) return;
  }
  if (!down || !text) return;
  for (std::size_t i = 0; i < length; ++i) {
    const HWND now = KeyTarget();
    if (!now) return;
    DeliverInput(now, sys && vk ? WM_SYSCHAR : WM_CHAR, text[i], lParam);
  }
}

void RouteText(const char32_t* text, std::size_t length) {
  NoteActivity();
  for (std::size_t i = 0; i < length; ++i) {
    const HWND target = KeyTarget();
    if (!target || !IsWindowEnabled(RootOf(target))) return;
    DeliverInput(target, WM_CHAR, text[i], 1);
  }
}

bool RouteQtEvent(HWND topLevel, QEvent* event) {
  if (!event) return false;
  InputState& s = State();
  switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
      auto* e = static_cast<QMouseEvent*>(event);
      s.mouseTopLevel = topLevel;
      MouseAction action = MouseAction::Move;
      if (event->type() == QEvent::MouseButtonRelease) action = MouseAction::Up;
      if (event->type() == QEvent::MouseButtonPress ||
          event->type() == QEvent::MouseButtonDblClick)
        action = MouseAction::Down;  // double clicks come from the layer clock
      RouteMouse(action, e->button(), ScreenPoint(e->globalPosition()), 0);
      return true;
    }
    case QEvent::Wheel: {
      auto* e = static_cast<QWheelEvent*>(event);
      s.mouseTopLevel = topLevel;
      const int delta = e->angleDelta().y() != 0 ? e->angleDelta().y() : e->angleDelta().x();
      RouteMouse(MouseAction::Wheel, Qt::NoButton, ScreenPoint(e->globalPosition()), delta);
      return true;
    }
    case QEvent::Leave:
      if (s.mouseTopLevel == topLevel) RouteMouse(MouseAction::Leave, Qt::NoButton, {}, 0);
      return true;
    case QEvent::Enter:
      s.mouseTopLevel = topLevel;
      return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      auto* e = static_cast<QKeyEvent*>(event);
      if (!Offscreen() && !IsModifierKey(e->key())) ReconcileModifiers(e->modifiers());
      const std::u32string text = ToUtf32(e->text());
      RouteKey(event->type() == QEvent::KeyPress, e->key(),
               (e->modifiers() & Qt::KeypadModifier) != 0, e->isAutoRepeat(), text.data(),
               text.size());
      return true;
    }
    case QEvent::InputMethod: {
      auto* e = static_cast<QInputMethodEvent*>(event);
      const std::u32string text = ToUtf32(e->commitString());
      RouteText(text.data(), text.size());
      return true;
    }
    case QEvent::WindowActivate:
      // The display's activation counts only where a window manager decides it.
      if (Offscreen() || !IsWindow(topLevel)) return true;
      SyncKeysWithDisplay();
      if (!StaleDisplayActivation(topLevel)) FollowDisplayActivation(topLevel);
      return true;
    case QEvent::WindowDeactivate:
      if (Offscreen()) return true;
      SyncKeysWithDisplay();
      if (s.active != topLevel || QGuiApplication::focusWindow()) return true;
      if (!KeepsActivationWithoutDisplayFocus()) {
        DeactivateApp();
      } else if (!std::exchange(s.keptWithoutDisplayFocus, true)) {
        WatchKeptActivation();
      }
      return true;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      return true;  // the layer's focus is its own
    default:
      return false;
  }
}

bool LoneAltReleased() { return State().loneAltRelease; }

namespace {

struct HitCursor {
  LRESULT hit;
  int cursor;
};
constexpr HitCursor kHitCursors[] = {
    {HTLEFT, IDC_SIZEWE},        {HTRIGHT, IDC_SIZEWE},        {HTTOP, IDC_SIZENS},
    {HTBOTTOM, IDC_SIZENS},      {HTTOPLEFT, IDC_SIZENWSE},    {HTBOTTOMRIGHT, IDC_SIZENWSE},
    {HTTOPRIGHT, IDC_SIZENESW},  {HTBOTTOMLEFT, IDC_SIZENESW}, {HTGROWBOX, IDC_SIZENWSE},
};

LRESULT DefaultSetCursor(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  if (const HWND parent = ParentOf(hwnd))
    if (SendMessage(parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
  const LRESULT hit = static_cast<std::int16_t>(LOWORD(static_cast<std::uint64_t>(lParam)));
  if (hit == HTCLIENT) {
    // The class cursor; a class without one shows the arrow.
    const HCURSOR cls(static_cast<std::uint64_t>(GetClassLongPtr(hwnd, GCLP_HCURSOR)));
    SetCursor(cls ? cls : LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
  }
  if (hit == HTERROR) return FALSE;
  int id = IDC_ARROW;
  for (const HitCursor& h : kHitCursors)
    if (h.hit == hit) id = h.cursor;
  SetCursor(LoadCursor(nullptr, id));
  return TRUE;
}

LRESULT ContextMenuAtKey(HWND hwnd) {
  SendMessage(hwnd, WM_CONTEXTMENU, static_cast<WPARAM>(hwnd.Value()), MAKELPARAM(0xFFFF, 0xFFFF));
  return 0;
}

}  // namespace

bool InputDefault(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (msg) {
    case WM_SETCURSOR:
      result = DefaultSetCursor(hwnd, wParam, lParam);
      return true;
    case WM_MOUSEACTIVATE: {
      const HWND parent = ParentOf(hwnd);
      result = parent ? SendMessage(parent, WM_MOUSEACTIVATE, wParam, lParam) : 0;
      if (!result) result = MA_ACTIVATE;
      return true;
    }
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU: {
      const HWND parent = ParentOf(hwnd);
      result = parent ? SendMessage(parent, msg, wParam, lParam) : 0;
      return true;
    }
    case WM_RBUTTONUP: {
      POINT p = LParamToPoint(static_cast<std::uint64_t>(lParam));
      ClientToScreen(hwnd, &p);
      SendMessage(hwnd, WM_CONTEXTMENU, static_cast<WPARAM>(hwnd.Value()), PointToLParam(p));
      result = 0;
      return true;
    }
    case WM_SYSKEYDOWN:
      if (wParam == VK_F10 && (State().keys[VK_SHIFT] & 0x80)) {
        result = ContextMenuAtKey(hwnd);
        return true;
      }
      return false;
    case WM_KEYUP:
      if (wParam == VK_APPS) {
        result = ContextMenuAtKey(hwnd);
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace pl::impl
