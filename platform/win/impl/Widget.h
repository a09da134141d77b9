#pragma once
// The Qt widgets that show a window: a frame widget over the window rect and a client widget
// child at the client rect; children's frame widgets are children of their parent's client
// widget, so Qt clips them to the client area. Both only paint the window's backing image;
// paintEvent never calls system code. A top-level's frame widget hands its input, focus,
// activation and enter/leave events to the input router, and window-manager moves and close
// requests to the window layer. UI thread only.

#include <QWidget>

#include "platform/win/impl/Wnd.h"

namespace pl::impl {

class FrameWidget final : public QWidget {
 public:
  FrameWidget(HWND hwnd, QWidget* parent, Qt::WindowFlags flags);
  HWND Hwnd() const { return hwnd_; }
  void Detach() { hwnd_ = {}; }
  // While set, geometry changes come from the layer and are not reported back to it.
  bool applying = false;

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  // The display minimized or restored the top-level (not the layer's own request).
  void FollowDisplayState(bool minimized);
  // The display shows the top-level the layer holds minimized: restored, Qt's record with it.
  void FollowDisplayShown();
  // A press from the display while the layer holds the top-level minimized.
  void FollowPressWhileMinimized();
  // The layer's window rect of the top-level follows where the display shows it: its client
  // origin on the screen (QWindow::position, from the server's and the window manager's
  // reports). Never QWidget::pos(): that is the origin of the window manager's frame around
  // the window, by Qt's reading of the frame's extents, and a manager that frames the window
  // (twm, awesome) puts the client below and right of it.
  void FollowDisplayPosition();

  HWND hwnd_;
  // The native window went unexposed (unmapped) while the layer held it minimized.
  bool unmappedMinimized_ = false;
};

class ClientWidget final : public QWidget {
 public:
  ClientWidget(HWND hwnd, QWidget* parent);
  HWND Hwnd() const { return hwnd_; }
  void Detach() { hwnd_ = {}; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  HWND hwnd_;
};

// Hands a move (edge 0) or a resize by a WMSZ_* edge of a top-level to the window manager
// (_NET_WM_MOVERESIZE); false where there is none (offscreen, no support) and the layer runs
// the drag itself. The window manager then owns the pointer until the button goes up.
bool StartSystemSizeMove(HWND hwnd, WPARAM edge);
// Whether StartSystemSizeMove may succeed: a shown top-level on a real display.
bool SystemSizeMoveAvailable(HWND hwnd);

// Whether a top-level is a popup (a drop-down list, a menu, a hint): shown override-redirect,
// never focused by the window manager, never taking the activation.
bool IsPopupWindow(const Wnd& w);

// Drops a destroyed window's widgets (hidden at once, deleted later).
void DropWidgets(Wnd& w);

}  // namespace pl::impl
