// Notification-area icons through a fake tray: add, modify, delete and the callback message.
#include "platform/shell/TrayIcon.h"
#include "platform/testkit/ShellFakes.h"
#include "platform/testkit/Testkit.h"

using namespace pl;

namespace {

class TrayIcon : public testkit::WindowTest {};

constexpr UINT kTrayMessage = WM_APP + 7;

}  // namespace

TEST_F(TrayIcon, AddModifyDeleteAndClicks) {
  testkit::ScopedTrayHost tray;
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProcProc();
  wc.lpszClassName = "TrayIconTest";
  RegisterClass(wc);  // an earlier run of the test may have registered it
  const HWND wnd =
      CreateWindowEx(0, "TrayIconTest", "", WS_POPUP, 0, 0, 10, 10, HWND(), 0, nullptr);
  ASSERT_TRUE(wnd);

  NOTIFYICONDATA data;
  data.hWnd = wnd;
  data.uID = 3;
  data.uFlags = NIF_MESSAGE | NIF_TIP;
  data.uCallbackMessage = kTrayMessage;
  data.szTip = "转换中 " + String(200, 'x');
  EXPECT_TRUE(Shell_NotifyIcon(NIM_ADD, &data));
  EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &data));  // already there
  const auto& shown = tray.icons.at({wnd.Value(), 3u});
  EXPECT_LE(shown.Tip.size(), 127u);
  EXPECT_EQ(0u, shown.Tip.rfind("转换中", 0));

  data.uFlags = NIF_TIP | NIF_INFO;
  data.szTip = "完成";
  data.szInfoTitle = "Tolvane";
  data.szInfo = "done";
  EXPECT_TRUE(Shell_NotifyIcon(NIM_MODIFY, &data));
  EXPECT_EQ("完成", tray.icons.at({wnd.Value(), 3u}).Tip);
  EXPECT_EQ((std::vector<String>{"Tolvane: done"}), tray.balloons);

  TrayIconActivated(wnd, 3, WM_LBUTTONDBLCLK);
  TMsg m;
  ASSERT_TRUE(PeekMessage(&m, wnd, kTrayMessage, kTrayMessage, PM_REMOVE));
  EXPECT_EQ(3u, m.wParam);
  EXPECT_EQ(static_cast<LPARAM>(WM_LBUTTONDBLCLK), m.lParam);
  TrayIconActivated(wnd, 9, WM_LBUTTONUP);  // no such icon: nothing is posted
  EXPECT_FALSE(PeekMessage(&m, wnd, kTrayMessage, kTrayMessage, PM_REMOVE));

  EXPECT_TRUE(Shell_NotifyIcon(NIM_DELETE, &data));
  EXPECT_TRUE(tray.icons.empty());
  EXPECT_FALSE(Shell_NotifyIcon(NIM_DELETE, &data));
  EXPECT_FALSE(Shell_NotifyIcon(NIM_MODIFY, &data));
  NOTIFYICONDATA bad = data;
  bad.cbSize = 4;
  EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &bad));
  DestroyWindow(wnd);
}

TEST_F(TrayIcon, OffscreenHasNoTray) {
  NOTIFYICONDATA data;
  data.hWnd = HWND(1234u);
  EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &data));  // the default host refuses offscreen
  testkit::ScopedTrayHost tray;
  tray.available = false;
  EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &data));
}
