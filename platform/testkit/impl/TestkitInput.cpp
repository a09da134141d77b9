// Input injection: synthetic Qt events handed to the layer's router, as a frame widget would.
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <set>

#include "platform/testkit/Testkit.h"
#include "platform/win/Window.h"
#include "platform/win/impl/InputRouting.h"
#include "platform/win/impl/InputState.h"

namespace pl::testkit {
namespace {

Qt::MouseButtons gButtons;
std::set<WORD> gHeldKeys;

Qt::MouseButton QtButton(Button b) {
  switch (b) {
    case Button::Right: return Qt::RightButton;
    case Button::Middle: return Qt::MiddleButton;
    default: return Qt::LeftButton;
  }
}

Qt::KeyboardModifiers Modifiers() {
  Qt::KeyboardModifiers m;
  if (gHeldKeys.count(VK_SHIFT)) m |= Qt::ShiftModifier;
  if (gHeldKeys.count(VK_CONTROL)) m |= Qt::ControlModifier;
  if (gHeldKeys.count(VK_MENU)) m |= Qt::AltModifier;
  return m;
}

Qt::KeyboardModifiers KeyModifiers(WORD vk) {
  return impl::IsKeypadVk(vk) ? Modifiers() | Qt::KeypadModifier : Modifiers();
}

// The top-level the display would deliver a mouse event at the point to: the capture's, else the
// topmost visible one whose rect holds the point (no hit test: the router does that).
HWND DeliveryWindow(POINT screen) {
  if (const HWND capture = GetCapture()) return GetAncestor(capture, GA_ROOT);
  HWND found;
  EnumWindows([&](HWND top) {
    RECT r;
    if (!IsWindowVisible(top) || !GetWindowRect(top, &r) || !PtInRect(&r, screen)) return TRUE;
    found = top;
    return FALSE;
  });
  return found;
}

// Where a mouse event at a screen point is delivered: the top-level and the point in it.
struct Delivery {
  HWND top;
  QPointF local, global;
};

Delivery DeliveryAt(POINT screen) {
  const HWND top = DeliveryWindow(screen);
  RECT r{};
  if (top) GetWindowRect(top, &r);
  return {top, QPointF(screen.X - r.Left, screen.Y - r.Top), QPointF(screen.X, screen.Y)};
}

void SendMouse(QEvent::Type type, POINT screen, Qt::MouseButton button) {
  const Delivery d = DeliveryAt(screen);
  QMouseEvent event(type, d.local, d.local, d.global, button, gButtons, Modifiers());
  impl::RouteQtEvent(d.top, &event);
}

}  // namespace

void MouseMove(POINT screen) { SendMouse(QEvent::MouseMove, screen, Qt::NoButton); }

void MouseDown(POINT screen, Button button) {
  gButtons |= QtButton(button);
  SendMouse(QEvent::MouseButtonPress, screen, QtButton(button));
}

void MouseUp(POINT screen, Button button) {
  gButtons &= ~QtButton(button);
  SendMouse(QEvent::MouseButtonRelease, screen, QtButton(button));
}

void Click(POINT screen, Button button) {
  MouseDown(screen, button);
  MouseUp(screen, button);
}

void DoubleClick(POINT screen, Button button) {
  Click(screen, button);
  Click(screen, button);
}

void Wheel(POINT screen, int delta) {
  const Delivery d = DeliveryAt(screen);
  QWheelEvent event(d.local, d.global, QPoint(), QPoint(0, delta), gButtons, Modifiers(),
                    Qt::NoScrollPhase, false);
  impl::RouteQtEvent(d.top, &event);
}

void KeyDown(WORD vk) {
  const bool repeat = gHeldKeys.count(vk) != 0;
  gHeldKeys.insert(vk);
  const int qtKey = impl::QtKeyOfVk(vk);
  QString text;
  const bool ctrl = gHeldKeys.count(VK_CONTROL) != 0;
  if (ctrl && vk >= 'A' && vk <= 'Z') {
    text = QChar(static_cast<char16_t>(vk - 'A' + 1));
  } else if (const char32_t c = impl::CharOfVk(vk, gHeldKeys.count(VK_SHIFT) != 0)) {
    text = QString::fromUcs4(&c, 1);
  }
  QKeyEvent event(QEvent::KeyPress, qtKey, KeyModifiers(vk), text, repeat);
  impl::RouteQtEvent(GetActiveWindow(), &event);
}

void KeyUp(WORD vk) {
  gHeldKeys.erase(vk);
  QKeyEvent event(QEvent::KeyRelease, impl::QtKeyOfVk(vk), KeyModifiers(vk));
  impl::RouteQtEvent(GetActiveWindow(), &event);
}

void KeyPress(WORD vk) {
  KeyDown(vk);
  KeyUp(vk);
}

void TypeText(const String& text) {
  QInputMethodEvent event;
  event.setCommitString(QString::fromStdString(text));
  impl::RouteQtEvent(GetActiveWindow(), &event);
}

void ResetInjection() {
  gButtons = Qt::NoButton;
  gHeldKeys.clear();
}

}  // namespace pl::testkit
