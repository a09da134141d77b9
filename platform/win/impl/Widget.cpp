// The frame and client widgets and how a Wnd's state reaches them.
#include "platform/win/impl/Widget.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QPainter>
#include <QPaintEvent>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <xcb/xcb.h>

#include "platform/gfx/impl/IconImage.h"
#include "platform/win/Input.h"
#include "platform/win/impl/InputRouting.h"
#include "platform/win/impl/InputState.h"
#include "platform/win/impl/WndInternal.h"

namespace pl::impl {
namespace {

bool IsRoutedEvent(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::WindowStateChange:
      return true;
    default:
      return false;
  }
}

// The backing image as the widgets show it: per-pixel layered windows keep premultiplied alpha
// in the pixels' fourth byte.
QImage ShownImage(Wnd& w) {
  QImage& image = Backing(w)->Image();
  if (!w.perPixel) return image;
  return QImage(image.constBits(), image.width(), image.height(), image.bytesPerLine(),
                QImage::Format_ARGB32_Premultiplied);
}

void PaintBacking(QWidget* widget, HWND hwnd, const QRect& area, QPoint sourceOffset) {
  Wnd* w = PeekWnd(hwnd);
  if (!w || !Backing(*w)) return;
  QImage image = ShownImage(*w);
  QPainter painter(widget);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(area, image, area.translated(sourceOffset));
}

// What a top-level is to a window manager.
enum class Kind { Normal, Dialog, Tool, DropDown, PopupMenu, Tooltip };

// A caption-less tool or no-activate popup (drop-down list, menu, hint, overlay) is the
// program's own transient surface: the window manager must neither place, decorate nor focus it.
// Owned windows with a caption are dialogs (transient for the owner), tool windows utilities.
Kind KindOf(const Wnd& w) {
  const bool captioned = (w.style & WS_CAPTION) == WS_CAPTION;
  if ((w.style & WS_POPUP) && !captioned && (w.exStyle & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE)) &&
      !(w.exStyle & WS_EX_APPWINDOW)) {
    if (!(w.exStyle & WS_EX_NOACTIVATE)) return Kind::DropDown;
    return (w.exStyle & WS_EX_TOPMOST) && (w.style & WS_BORDER) ? Kind::Tooltip : Kind::PopupMenu;
  }
  if (w.exStyle & WS_EX_TOOLWINDOW) return Kind::Tool;
  if (w.owner && !(w.exStyle & WS_EX_APPWINDOW)) return Kind::Dialog;
  return Kind::Normal;
}

bool IsPopupKind(Kind k) { return k == Kind::DropDown || k == Kind::PopupMenu || k == Kind::Tooltip; }

// What a person gives a window on purpose: a button press, a wheel turn, a key press (not a move,
// which may still come from before a minimize).
bool IsPress(QEvent::Type type) {
  return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::Wheel ||
         type == QEvent::KeyPress;
}

Qt::WindowFlags TopLevelFlags(const Wnd& w) {
  Qt::WindowFlags flags = Qt::FramelessWindowHint;
  const Kind kind = KindOf(w);
  switch (kind) {
    case Kind::Dialog: flags |= Qt::Dialog; break;
    case Kind::Normal: flags |= Qt::Window; break;
    default: flags |= Qt::Tool; break;
  }
  // Popups are mapped override-redirect and never take the focus; the layer still routes their
  // input (Qt::Popup is not used: its grab and outside-click closing are the layer's business).
  if (IsPopupKind(kind)) flags |= Qt::BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus;
  if (w.exStyle & WS_EX_TOPMOST) flags |= Qt::WindowStaysOnTopHint;
  if (w.exStyle & WS_EX_NOACTIVATE) flags |= Qt::WindowDoesNotAcceptFocus;
  if (w.exStyle & WS_EX_TRANSPARENT) flags |= Qt::WindowTransparentForInput;
  return flags;
}

// _NET_WM_WINDOW_TYPE of a top-level. Qt writes the type when an attribute changes on a widget
// whose native window exists, so the attributes are set again once it does (before the map).
void ApplyWindowType(QWidget* frame, Kind kind) {
  const std::pair<Qt::WidgetAttribute, Kind> types[] = {
      {Qt::WA_X11NetWmWindowTypeDropDownMenu, Kind::DropDown},
      {Qt::WA_X11NetWmWindowTypePopupMenu, Kind::PopupMenu},
      {Qt::WA_X11NetWmWindowTypeToolTip, Kind::Tooltip},
      {Qt::WA_X11NetWmWindowTypeDialog, Kind::Dialog},
      {Qt::WA_X11NetWmWindowTypeUtility, Kind::Tool},
  };
  for (const auto& [attribute, k] : types) {
    if (kind == k && frame->windowHandle()) frame->setAttribute(attribute, false);
    frame->setAttribute(attribute, kind == k);
  }
}

// The owner's native window as the transient parent, before the window is mapped (the window
// manager reads WM_TRANSIENT_FOR when it maps the window).
void ApplyTransientParent(Wnd& w) {
  Wnd* owner = PeekWnd(w.owner);
  while (owner && (owner->style & WS_CHILD) && PeekWnd(owner->parent)) owner = PeekWnd(owner->parent);
  QWindow* parent = owner && owner->frame && owner->frame->isWindow() ? owner->frame->windowHandle()
                                                                      : nullptr;
  // Shown while its owner is disabled (ShowModal disables the other windows first): modal for
  // the window manager (_NET_WM_STATE_MODAL), which then gives the owner's focus to this window.
  // Offscreen there is no window manager, and the layer alone decides who takes input.
  const bool modal = parent && owner && (owner->style & WS_DISABLED) && !Offscreen();
  const Qt::WindowModality modality = modal ? Qt::WindowModal : Qt::NonModal;
  if (w.frame->windowModality() != modality) w.frame->setWindowModality(modality);
  if (!w.frame->windowHandle()) {
    w.frame->winId();
    ApplyWindowType(w.frame, KindOf(w));
  }
  if (QWindow* own = w.frame->windowHandle(); own && own->transientParent() != parent)
    own->setTransientParent(parent);
}

QRect ToQRect(const RECT& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }

// A top-level the window manager manages (a window or dialog, not a popup) without a sizing
// border keeps its size for the manager (minimum = maximum), so that no manager offers to resize
// or maximize it and a tiling one floats it at its own size.
bool KeepsItsSize(const Wnd& w) { return !IsPopupKind(KindOf(w)) && !(w.style & WS_THICKFRAME); }

void ApplySizeLimits(Wnd& w, const QSize& size) {
  QWidget* f = w.frame;
  if (KeepsItsSize(w)) {
    if (f->minimumSize() != size || f->maximumSize() != size) f->setFixedSize(size);
  } else if (f->minimumSize() != QSize(0, 0) || f->maximumSize() != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)) {
    f->setMinimumSize(0, 0);
    f->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
}

// A dialog's functions for the window manager (_MOTIF_WM_HINTS): move and close, resize with a
// sizing border, minimize and maximize only with their boxes; no decorations, the layer draws
// the frame. Qt offers every function for a frameless window, so this is written after Qt's
// hints, before the map. Not on other displays than X11. Not for a normal window: Qt types a
// frameless one _KDE_NET_WM_WINDOW_TYPE_OVERRIDE before _NET_WM_WINDOW_TYPE_NORMAL, and a
// manager that reads that type first (openbox) takes the functions such a window lists as none,
// moving included; its size limits (KeepsItsSize) already keep every manager from offering to
// resize or maximize it.
void ApplyDialogFunctions(Wnd& w) {
  if (KindOf(w) != Kind::Dialog || !w.frame->windowHandle()) return;
  xcb_connection_t* c = DisplayConnection();
  if (!c) return;
  constexpr std::uint32_t kFunctions = 1, kDecorations = 2;                              // flags
  constexpr std::uint32_t kResize = 2, kMove = 4, kMinimize = 8, kMaximize = 16, kClose = 32;  // functions
  std::uint32_t functions = kMove | kClose;
  if (w.style & WS_THICKFRAME) functions |= kResize;
  if (w.style & WS_MINIMIZEBOX) functions |= kMinimize;
  if (w.style & WS_MAXIMIZEBOX) functions |= kMaximize;
  // flags, functions, decorations, input mode, status.
  const std::uint32_t hints[5] = {kFunctions | kDecorations, functions, 0, 0, 0};
  static constexpr char kName[] = "_MOTIF_WM_HINTS";
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kName - 1, kName), nullptr);
  if (!atom) return;
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(w.frame->winId()), atom->atom,
                      atom->atom, 32, 5, hints);
  std::free(atom);
  xcb_flush(c);
}

}  // namespace

bool IsPopupWindow(const Wnd& w) { return IsPopupKind(KindOf(w)); }

FrameWidget::FrameWidget(HWND hwnd, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), hwnd_(hwnd) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setAutoFillBackground(false);
  // Input-method commits reach the router (only a top-level frame ever holds Qt's focus, also
  // after SetParent makes a child a top-level).
  setAttribute(Qt::WA_InputMethodEnabled);
  if (parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
  } else {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
  }
}

void FrameWidget::FollowDisplayState(bool minimized) {
  FollowDisplayMinimized(hwnd_, minimized);
  // Restored while it kept the display's activation (no new activation event comes).
  if (!minimized && hwnd_ && isActiveWindow() && pl::IsWindowEnabled(hwnd_) && pl::GetActiveWindow() != hwnd_)
    pl::SetActiveWindow(hwnd_);
}

void FrameWidget::FollowDisplayShown() {
  if (windowState() & Qt::WindowMinimized) {
    // Qt's own record of the state follows, so that the next minimize is asked for again.
    applying = true;
    setWindowState(windowState() & ~Qt::WindowMinimized);
    applying = false;
  }
  FollowDisplayState(false);
}

// A press that reaches a top-level the layer holds minimized shows that the display still shows
// it: the window manager did not iconify it (a tiling manager, or any that ignores the request,
// leaves it mapped and reports nothing). The layer follows the display, and the press finds the
// window. Offscreen the layer's minimize stands alone.
void FrameWidget::FollowPressWhileMinimized() {
  Wnd* w = PeekWnd(hwnd_);
  if (!w || w->destroying || !w->minimized || applying || Offscreen() || !windowHandle() ||
      !windowHandle()->isExposed())
    return;
  FollowDisplayShown();
}

bool FrameWidget::event(QEvent* e) {
  if (e->type() == QEvent::WinIdChange && windowHandle() && !parentWidget())
    windowHandle()->installEventFilter(this);  // a new native window (setWindowFlags makes one)
  if (e->type() == QEvent::WindowStateChange && !applying && hwnd_ && !parentWidget())
    FollowDisplayState((windowState() & Qt::WindowMinimized) != 0);
  if (hwnd_ && !parentWidget() && IsPress(e->type())) FollowPressWhileMinimized();
  if (hwnd_ && !parentWidget() && IsRoutedEvent(e->type()) && RouteQtEvent(hwnd_, e)) {
    e->accept();
    return true;
  }
  return QWidget::event(e);
}

// A restore seen in the native window's exposure: the window manager unmaps a minimized window and
// maps it again when it restores it. Qt reports the state change only when it reads the window's
// state property as changed; a program that reads the iconic report after the restore (a busy one)
// finds the state normal again and is told nothing, and the layer would hold the window minimized.
// An exposure also shows where the window manager placed the window (see below).
bool FrameWidget::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() != QEvent::Expose || watched != windowHandle() || !hwnd_ || parentWidget() || applying)
    return false;
  Wnd* w = PeekWnd(hwnd_);
  if (!w || w->destroying) return false;
  if (!windowHandle()->isExposed()) {
    unmappedMinimized_ = w->minimized;
    return false;
  }
  if (std::exchange(unmappedMinimized_, false) && w->minimized) FollowDisplayShown();
  // Where the window manager placed the window. Qt reports a placement as a move only when it
  // differs from the last one it reported: a top-level the layer moved while hidden, which the
  // manager puts back where it was before (i3 places a dialog anew at each map), brings none.
  w = PeekWnd(hwnd_);
  if (w && !w->destroying && !w->minimized && !Offscreen()) FollowDisplayPosition();
  return false;
}

void FrameWidget::paintEvent(QPaintEvent* e) { PaintBacking(this, hwnd_, e->rect(), {}); }

void FrameWidget::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  if (applying || parentWidget() || !hwnd_) return;
  FollowDisplayPosition();
}

// Following asks the display for nothing: the widget's geometry already is the one followed, so
// the widgets' sync that comes of SetWindowPos finds nothing to move.
void FrameWidget::FollowDisplayPosition() {
  Wnd* w = PeekWnd(hwnd_);
  if (!w || w->destroying || !windowHandle()) return;
  const QPoint at = windowHandle()->position();
  const RECT r = ScreenRect(*w);
  if (r.Left == at.x() && r.Top == at.y()) return;
  SetWindowPos(hwnd_, {}, at.x(), at.y(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FrameWidget::closeEvent(QCloseEvent* e) {
  e->ignore();
  if (hwnd_ && PeekWnd(hwnd_)) SendMessage(hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0);
}

ClientWidget::ClientWidget(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void ClientWidget::paintEvent(QPaintEvent* e) {
  Wnd* w = PeekWnd(hwnd_);
  if (!w) return;
  PaintBacking(this, hwnd_, e->rect(), QPoint(w->client.Left, w->client.Top));
}

// ---- Following the Wnd --------------------------------------------------------------------------

void SyncWidgets(Wnd& w) {
  if (w.messageOnly || w.destroying) return;
  Wnd* parent = PeekWnd(w.parent);
  bool topLevel = !(w.style & WS_CHILD) || !parent;
  if (!topLevel && !parent->clientWidget) return;  // a parent without widgets shows nothing

  bool wasShown = w.frame && w.frame->isVisible();
  if (!w.frame) {
    if (topLevel) {
      w.frame = new FrameWidget(w.handle, nullptr, TopLevelFlags(w));
      ApplyWindowType(w.frame, KindOf(w));
      SyncTitle(w);
      SyncIcon(w);
    } else {
      w.frame = new FrameWidget(w.handle, parent->clientWidget, Qt::Widget);
    }
    w.clientWidget = new ClientWidget(w.handle, w.frame);
    w.clientWidget->show();
  } else if (topLevel && w.frame->windowFlags() != TopLevelFlags(w)) {
    ApplyWindowType(w.frame, KindOf(w));
    w.frame->setWindowFlags(TopLevelFlags(w));  // hides the window; shown again below
  }
  FrameWidget* frame = w.frame;
  if (topLevel) {
    bool noActivate = (w.exStyle & WS_EX_NOACTIVATE) != 0;
    frame->setAttribute(Qt::WA_ShowWithoutActivating, noActivate);
    bool layered = (w.exStyle & WS_EX_LAYERED) != 0;
    if (frame->testAttribute(Qt::WA_TranslucentBackground) != layered) {
      frame->setAttribute(Qt::WA_TranslucentBackground, layered);
      if (frame->windowHandle()) frame->setWindowFlags(frame->windowFlags());  // new surface
    }
    double opacity = (layered && (w.layeredFlags & LWA_ALPHA)) ? w.alpha / 255.0 : 1.0;
    if (frame->windowOpacity() != opacity) frame->setWindowOpacity(opacity);
  }

  frame->applying = true;
  const QRect bounds = ToQRect(topLevel ? ScreenRect(w) : w.window);
  if (topLevel) ApplySizeLimits(w, bounds.size());
  frame->setGeometry(bounds);
  frame->applying = false;
  w.clientWidget->setGeometry(ToQRect(w.client));

  if (!w.region) {
    frame->clearMask();
    w.clientWidget->clearMask();
  } else {
    // An empty mask means none to Qt: an empty window region becomes a pixel outside the window.
    QRegion mask = w.regionMask.isEmpty() ? QRegion(-1, -1, 1, 1) : w.regionMask;
    frame->setMask(mask);
    w.clientWidget->setMask(mask.translated(-w.client.Left, -w.client.Top));
  }

  bool show = (w.style & WS_VISIBLE) != 0;
  if (show && (!frame->isVisible() || !wasShown)) {
    if (topLevel) {
      ApplyTransientParent(w);
      if (!Offscreen()) {
        // The display's first frame is the painted window, not the empty backing image: the
        // pending paints run before the map. A handler may hide or destroy the window.
        const HWND h = w.handle;
        RedrawWindow(h, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        if (PeekWnd(h) != &w || !w.frame || !(w.style & WS_VISIBLE)) return;
        frame = w.frame;
        if (frame->isVisible() && wasShown) return;
      }
    }
    if (topLevel) ApplyDialogFunctions(w);
    frame->applying = true;
    if (w.minimized && topLevel) frame->showMinimized();
    else frame->show();
    frame->applying = false;
  } else if (!show && !frame->isHidden()) {
    // Also a child of a parent not shown yet (not visible, yet not hidden): Qt would show it,
    // without pixels, with its parent.
    frame->hide();
  }
}

bool SystemSizeMoveAvailable(HWND hwnd) {
  Wnd* w = PeekWnd(hwnd);
  return w && !Offscreen() && !(w->style & WS_CHILD) && w->frame && w->frame->isVisible() &&
         w->frame->windowHandle();
}

bool StartSystemSizeMove(HWND hwnd, WPARAM edge) {
  if (!SystemSizeMoveAvailable(hwnd)) return false;
  QWindow* window = PeekWnd(hwnd)->frame->windowHandle();
  if (edge == 0) return window->startSystemMove();
  Qt::Edges edges;
  if (edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT) edges |= Qt::LeftEdge;
  if (edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT) edges |= Qt::RightEdge;
  if (edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT) edges |= Qt::TopEdge;
  if (edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT) edges |= Qt::BottomEdge;
  return window->startSystemResize(edges);
}

void SyncTitle(Wnd& w) {
  if (!w.frame || !w.frame->isWindow()) return;
  const QString title = QString::fromUtf8(w.text.data(), static_cast<qsizetype>(w.text.size()));
  if (w.frame->windowTitle() != title) w.frame->setWindowTitle(title);
}

void SyncIcon(Wnd& w) {
  if (!w.frame || !w.frame->isWindow()) return;
  QIcon icon;
  for (const HICON h : {w.icons[ICON_BIG], w.icons[ICON_SMALL]}) {
    const QImage image = h ? ImageOfIcon(h) : QImage();
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  }
  if (!icon.isNull()) {
    w.frame->setWindowIcon(icon);
  } else if (w.frame->testAttribute(Qt::WA_SetWindowIcon)) {
    // Without an icon of its own a window shows the application's: Qt's fall-back until the
    // window had one, then Qt keeps that one, and the application's is set in its place.
    w.frame->setWindowIcon(QGuiApplication::windowIcon());
  }
}

void RestackChildWidgets(Wnd& parent) {
  for (auto it = parent.children.rbegin(); it != parent.children.rend(); ++it)
    if (Wnd* c = PeekWnd(*it); c && c->frame) c->frame->raise();
}

void ShowBacking(Wnd& w, const QRect* rect) {
  if (!w.redraw) return;
  if (w.frame) {
    if (rect) w.frame->update(*rect);
    else w.frame->update();
  }
  if (w.clientWidget) {
    if (rect) w.clientWidget->update(rect->translated(-w.client.Left, -w.client.Top));
    else w.clientWidget->update();
  }
}

void DropWidgets(Wnd& w) {
  if (w.clientWidget) w.clientWidget->Detach();
  if (w.frame) {
    w.frame->Detach();
    w.frame->hide();
    w.frame->deleteLater();
  }
  w.frame.clear();
  w.clientWidget.clear();
}

QWidget* FrameWidgetOf(HWND hwnd) {
  Wnd* w = PeekWnd(hwnd);
  return w ? static_cast<QWidget*>(w->frame.data()) : nullptr;
}

HWND HwndOfWidget(const QWidget* widget) {
  for (; widget; widget = widget->parentWidget()) {
    if (auto* f = dynamic_cast<const FrameWidget*>(widget)) return f->Hwnd();
    if (auto* c = dynamic_cast<const ClientWidget*>(widget)) return c->Hwnd();
  }
  return {};
}

}  // namespace pl::impl
