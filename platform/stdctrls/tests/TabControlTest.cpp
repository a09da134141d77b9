#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/gfx/ImageList.h"
#include "platform/stdctrls/TabControl.h"
#include "platform/stdctrls/tests/StdTest.h"
#include "platform/testkit/Testkit.h"

using namespace pl;

namespace {

class TabControlTest : public stdtest::ParentWindowTest {
 protected:
  void SetUp() override {
    ParentWindowTest::SetUp();
    MakeParent(400, 300);
  }
  bool OnParent(UINT msg, LPARAM lp, LRESULT& r) override {
    if (msg != WM_NOTIFY) return false;
    int code = reinterpret_cast<NMHDR*>(lp)->code;
    codes.push_back(code);
    r = code == TCN_SELCHANGING && veto ? 1 : 0;
    return true;
  }

  HWND MakeTabs(DWORD style, int count = 4, int width = 300, int height = 200) {
    HWND tc = CreateWindowEx(0, WC_TABCONTROL, "", WS_CHILD | WS_VISIBLE | style, 0, 0, width, height, parent, 5, nullptr);
    for (int i = 0; i < count; ++i) {
      TCITEM it;
      it.mask = TCIF_TEXT | TCIF_PARAM;
      it.pszText = "页面 " + std::to_string(i);
      it.lParam = i;
      SendMessage(tc, TCM_INSERTITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&it));
    }
    return tc;
  }
  static RECT ItemRect(HWND tc, int i) {
    RECT r{};
    SendMessage(tc, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    return r;
  }
  static bool Overlap(const RECT& a, const RECT& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
  }

  std::vector<int> codes;
  bool veto = false;
};

TEST_F(TabControlTest, AdjustRectOnEverySideAndStyle) {
  struct Case {
    DWORD style;
    const char* name;
  } cases[] = {{0, "top"},
               {TCS_BOTTOM, "bottom"},
               {TCS_VERTICAL, "left"},
               {TCS_VERTICAL | TCS_RIGHT, "right"},
               {TCS_BUTTONS, "buttons"},
               {TCS_MULTILINE, "multi-line"},
               {TCS_MULTILINE | TCS_BOTTOM | TCS_FIXEDWIDTH, "multi-line bottom fixed"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND tc = MakeTabs(c.style, 7);
    if (c.style & TCS_FIXEDWIDTH) SendMessage(tc, TCM_SETITEMSIZE, 0, MAKELPARAM(90, 24));
    RECT client{};
    GetClientRect(tc, &client);
    RECT display = client;
    SendMessage(tc, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    // The display lies inside the client, clear of every tab, on the side away from them.
    EXPECT_GE(display.Left, 0);
    EXPECT_GE(display.Top, 0);
    EXPECT_LE(display.Right, client.Right);
    EXPECT_LE(display.Bottom, client.Bottom);
    EXPECT_GT(display.Width(), 100);
    EXPECT_GT(display.Height(), 50);
    int rows = static_cast<int>(SendMessage(tc, TCM_GETROWCOUNT));
    EXPECT_GE(rows, 1);
    if (c.style & (TCS_MULTILINE | TCS_VERTICAL)) { EXPECT_GT(rows, 1); }
    for (int i = 0; i < 7; ++i) {
      RECT r = ItemRect(tc, i);
      if (!(c.style & (TCS_MULTILINE | TCS_VERTICAL)) && r.Right > client.Right) continue;  // overflow
      EXPECT_FALSE(Overlap(r, display)) << i;
      EXPECT_GT(r.Width(), 0);
    }
    // And back: the larger rectangle of the display is the window again.
    SendMessage(tc, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&display));
    EXPECT_EQ(display, client);
    DestroyWindow(tc);
  }
}

TEST_F(TabControlTest, SelectionVetoItemSizeAndScrolling) {
  HWND tc = MakeTabs(0, 12);
  EXPECT_EQ(SendMessage(tc, TCM_GETCURSEL), 0);
  RECT r2 = ItemRect(tc, 2);
  POINT p{(r2.Left + r2.Right) / 2, (r2.Top + r2.Bottom) / 2};
  TCHITTESTINFO hi;
  hi.pt = p;
  EXPECT_EQ(SendMessage(tc, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hi)), 2);
  ClientToScreen(tc, &p);
  veto = true;
  testkit::Click(p);
  EXPECT_EQ(SendMessage(tc, TCM_GETCURSEL), 0);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), TCN_SELCHANGE), 0);
  veto = false;
  Advance(1000);
  testkit::Click(p);
  EXPECT_EQ(SendMessage(tc, TCM_GETCURSEL), 2);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), TCN_SELCHANGE), 1);
  codes.clear();
  EXPECT_EQ(SendMessage(tc, TCM_SETCURSEL, 5), 2);  // quietly
  EXPECT_TRUE(codes.empty());
  EXPECT_EQ(SendMessage(tc, TCM_SETCURSEL, 99), -1);
  EXPECT_EQ(SendMessage(tc, TCM_GETCURSEL), 5);

  // TCM_SETITEMSIZE returns the old size; the height applies to every tab.
  int height = ItemRect(tc, 0).Height();
  LRESULT old = SendMessage(tc, TCM_SETITEMSIZE, 0, MAKELPARAM(80, 30));
  EXPECT_EQ(HIWORD(static_cast<std::uint64_t>(old)), height);
  EXPECT_EQ(ItemRect(tc, 0).Height(), 30);
  old = SendMessage(tc, TCM_SETITEMSIZE, 0, MAKELPARAM(60, 26));
  EXPECT_EQ(LOWORD(static_cast<std::uint64_t>(old)), 80);
  EXPECT_EQ(HIWORD(static_cast<std::uint64_t>(old)), 30);

  // Overflow: the strip scrolls by whole tabs through WM_HSCROLL SB_THUMBPOSITION.
  RECT client{};
  GetClientRect(tc, &client);
  ASSERT_GT(ItemRect(tc, 11).Right, client.Right);
  SendMessage(tc, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 3), 0);
  EXPECT_EQ(ItemRect(tc, 0).Width(), 0);
  EXPECT_EQ(ItemRect(tc, 3).Left, 2);
  SendMessage(tc, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 500), 0);  // clamped
  EXPECT_EQ(ItemRect(tc, 11).Left, 2);

  // An image list reserves its width in every tab.
  HWND plain = MakeTabs(0, 2);
  int before = ItemRect(plain, 1).Width();
  HIMAGELIST images = ImageList_Create(16, 16, 0, 1, 1);
  SendMessage(plain, TCM_SETIMAGELIST, 0, static_cast<LPARAM>(images.Value()));
  EXPECT_EQ(ItemRect(plain, 1).Width(), before + 16 + 3);
  SendMessage(plain, TCM_SETIMAGELIST, 0, 0);
  ImageList_Destroy(images);
  // Bad indexes are refused.
  EXPECT_FALSE(SendMessage(tc, TCM_DELETEITEM, 12));
  EXPECT_FALSE(SendMessage(tc, TCM_GETITEMRECT, 12, 0));
  EXPECT_EQ(SendMessage(tc, TCM_INSERTITEM, static_cast<WPARAM>(-1), 0), -1);
}

}  // namespace
