// Native menus: building and querying, tracking through the fake tracker, and system menus.
#include <gtest/gtest.h>

#include "platform/win/NativeMenu.h"
#include "platform/win/tests/InputTestWindows.h"

using namespace pl;
using inputtest::MakeChild;
using inputtest::MakeTop;
using testkit::FakeMenuTracker;
using testkit::RecordedMessage;

namespace {

constexpr UINT kNone = static_cast<UINT>(-1);

class NativeMenu : public inputtest::Fixture {
 protected:
  // Open, a line, Recent ▸ {One, Two}, Quit (disabled).
  HMENU MakeFileMenu() {
    HMENU recent = CreatePopupMenu();
    AppendMenu(recent, MF_STRING, 21, "One");
    AppendMenu(recent, MF_STRING, 22, "Two");
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 10, "&Open\tCtrl+O");
    AppendMenu(menu, MF_SEPARATOR, 0, "");
    AppendMenu(menu, MF_POPUP, static_cast<UINT_PTR>(recent), "&Recent");
    AppendMenu(menu, MF_GRAYED, 30, "&Quit");
    return menu;
  }
};

TEST_F(NativeMenu, ItemsAreBuiltQueriedAndChanged) {
  HMENU menu = MakeFileMenu();
  ASSERT_TRUE(IsMenu(menu));
  EXPECT_EQ(GetMenuItemCount(menu), 4);
  EXPECT_EQ(GetMenuItemID(menu, 0), 10u);
  EXPECT_EQ(GetMenuItemID(menu, 1), 0u);     // separator
  EXPECT_EQ(GetMenuItemID(menu, 2), kNone);  // submenu
  EXPECT_EQ(GetMenuItemID(menu, 9), kNone);
  const HMENU recent = GetSubMenu(menu, 2);
  EXPECT_EQ(GetMenuItemCount(recent), 2);
  EXPECT_EQ(GetMenuString(menu, 22, MF_BYCOMMAND), "Two");  // found inside the submenu
  EXPECT_EQ(GetMenuString(menu, 2, MF_BYPOSITION), "&Recent");
  EXPECT_EQ(GetMenuState(menu, 2, MF_BYPOSITION), MF_POPUP | (2u << 8));
  EXPECT_EQ(GetMenuState(menu, 1, MF_BYPOSITION), MF_SEPARATOR);
  EXPECT_EQ(GetMenuState(menu, 30, MF_BYCOMMAND), MF_GRAYED);
  EXPECT_EQ(GetMenuState(menu, 99, MF_BYCOMMAND), kNone);

  // Changes answer the previous state.
  EXPECT_EQ(EnableMenuItem(menu, 30, MF_ENABLED), MF_GRAYED);
  EXPECT_EQ(EnableMenuItem(menu, 30, MF_ENABLED), MF_ENABLED);
  EXPECT_EQ(CheckMenuItem(menu, 0, MF_BYPOSITION | MF_CHECKED), 0u);
  EXPECT_EQ(GetMenuState(menu, 10, MF_BYCOMMAND), MF_CHECKED);
  EXPECT_TRUE(CheckMenuRadioItem(recent, 21, 22, 22, MF_BYCOMMAND));
  EXPECT_EQ(GetMenuState(recent, 22, MF_BYCOMMAND), MF_CHECKED | MFT_RADIOCHECK);
  EXPECT_EQ(GetMenuState(recent, 21, MF_BYCOMMAND), 0u);

  // Insertion by position (past the end appends) and before a command inside a submenu.
  EXPECT_TRUE(InsertMenu(menu, 0, MF_BYPOSITION, 5, "&New"));
  EXPECT_TRUE(InsertMenu(menu, 100, MF_BYPOSITION, 40, "Last"));
  EXPECT_TRUE(InsertMenu(menu, 22, MF_BYCOMMAND, 23, "One and a half"));
  EXPECT_EQ(GetMenuItemID(menu, 0), 5u);
  EXPECT_EQ(GetMenuItemID(menu, 5), 40u);
  EXPECT_EQ(GetMenuItemID(recent, 1), 23u);
  EXPECT_FALSE(InsertMenu(menu, 77, MF_BYCOMMAND, 1, "x"));
  EXPECT_EQ(GetLastError(), ERROR_MENU_ITEM_NOT_FOUND);
  EXPECT_TRUE(ModifyMenu(menu, 40, MF_BYCOMMAND | MF_GRAYED, 41, "Changed"));
  EXPECT_EQ(GetMenuString(menu, 41, MF_BYCOMMAND), "Changed");
  EXPECT_EQ(GetMenuState(menu, 41, MF_BYCOMMAND), MF_GRAYED);

  // Default item: disabled defaults count only when asked for.
  EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), kNone);
  EXPECT_TRUE(SetMenuDefaultItem(menu, 10, FALSE));
  EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), 10u);
  EXPECT_EQ(GetMenuDefaultItem(menu, TRUE, 0), 1u);
  EXPECT_EQ(GetMenuState(menu, 10, MF_BYCOMMAND) & MF_DEFAULT, MF_DEFAULT);
  EnableMenuItem(menu, 10, MF_GRAYED);
  EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), kNone);
  EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, GMDI_USEDISABLED), 10u);
  EXPECT_FALSE(SetMenuDefaultItem(menu, 2, TRUE));  // a separator
  EXPECT_TRUE(SetMenuDefaultItem(menu, kNone, FALSE));
  EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, GMDI_USEDISABLED), kNone);

  // RemoveMenu hands the submenu back; DeleteMenu and DestroyMenu destroy what they hold.
  EXPECT_TRUE(RemoveMenu(menu, 3, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(recent));
  EXPECT_TRUE(AppendMenu(menu, MF_POPUP, static_cast<UINT_PTR>(recent), "Again"));
  EXPECT_TRUE(DeleteMenu(menu, GetMenuItemCount(menu) - 1, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(recent));
  HMENU inner = CreatePopupMenu();
  AppendMenu(menu, MF_POPUP, static_cast<UINT_PTR>(inner), "Inner");
  EXPECT_TRUE(DestroyMenu(menu));
  EXPECT_FALSE(IsMenu(menu));
  EXPECT_FALSE(IsMenu(inner));
}

TEST_F(NativeMenu, BadHandlesAndCyclesFailCleanly) {
  HMENU menu = CreatePopupMenu();
  HMENU sub = CreatePopupMenu();
  ASSERT_TRUE(AppendMenu(menu, MF_POPUP, static_cast<UINT_PTR>(sub), "Sub"));
  // A menu cannot hold itself, an ancestor or a submenu that already sits elsewhere.
  EXPECT_FALSE(AppendMenu(sub, MF_POPUP, static_cast<UINT_PTR>(menu), "Up"));
  EXPECT_FALSE(AppendMenu(sub, MF_POPUP, static_cast<UINT_PTR>(sub), "Self"));
  EXPECT_FALSE(AppendMenu(menu, MF_POPUP, static_cast<UINT_PTR>(sub), "Twice"));
  EXPECT_EQ(GetMenuItemCount(menu), 1);
  EXPECT_EQ(GetMenuItemCount(sub), 0);
  // Destroying a held submenu takes its item along.
  EXPECT_TRUE(DestroyMenu(sub));
  EXPECT_EQ(GetMenuItemCount(menu), 0);
  DestroyMenu(menu);

  struct Call {
    const char* name;
    std::function<bool()> fails;
  };
  const Call calls[] = {
      {"AppendMenu", [&] { return !AppendMenu(menu, MF_STRING, 1, "x"); }},
      {"GetMenuItemCount", [&] { return GetMenuItemCount(menu) == -1; }},
      {"GetMenuState", [&] { return GetMenuState(menu, 0, MF_BYPOSITION) == kNone; }},
      {"EnableMenuItem", [&] { return EnableMenuItem(menu, 1, MF_GRAYED) == kNone; }},
      {"DestroyMenu", [&] { return !DestroyMenu(menu); }},
      {"TrackPopupMenu",
       [&] { return !TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, nullptr, nullptr); }},
      {"a submenu",
       [&] {
         HMENU other = CreatePopupMenu();
         const bool failed = !AppendMenu(other, MF_POPUP, static_cast<UINT_PTR>(menu), "x");
         DestroyMenu(other);
         return failed;
       }},
  };
  for (const Call& c : calls) {
    SCOPED_TRACE(c.name);
    SetLastError(0);
    EXPECT_TRUE(c.fails());
    EXPECT_EQ(GetLastError(), ERROR_INVALID_MENU_HANDLE);
  }
}

TEST_F(NativeMenu, TrackingReturnsTheChosenCommandThroughTheTracker) {
  HWND owner = MakeTop({100, 100, 400, 300});
  testkit::MessageRecorder rec([](const RecordedMessage& m) {
    return m.msg == WM_INITMENUPOPUP || m.msg == WM_COMMAND || m.msg == WM_CANCELMODE;
  });
  rec.Watch(owner);
  HMENU menu = MakeFileMenu();
  SetMenuDefaultItem(menu, 10, FALSE);

  Tracker().onTrack = [](const MenuTrackRequest& r) {
    return FakeMenuTracker::IdOf(r.items, "Two");
  };
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, 150, 160, 0, owner, nullptr), 22);
  ASSERT_EQ(Tracker().requests.size(), 1u);
  const MenuTrackRequest& r = Tracker().requests[0];
  EXPECT_EQ(r.point, (POINT{150, 160}));
  EXPECT_EQ(r.flags, TPM_RETURNCMD | TPM_RIGHTBUTTON);
  EXPECT_EQ(r.owner, owner);
  EXPECT_FALSE(r.systemMenu);
  EXPECT_EQ(FakeMenuTracker::Texts(r.items), (std::vector<String>{"Open", "-", "Recent", "Quit"}));
  EXPECT_EQ(r.items[0].text, "&Open\tCtrl+O");
  EXPECT_TRUE(r.items[0].isDefault);
  EXPECT_FALSE(r.items[3].enabled);
  EXPECT_EQ(FakeMenuTracker::Texts(r.items[2].items), (std::vector<String>{"One", "Two"}));
  // With TPM_RETURNCMD only the popup notice reaches the owner.
  EXPECT_EQ(rec.Ids(), (std::vector<UINT>{WM_INITMENUPOPUP}));

  // A disabled item, a separator's 0 or an unknown id are never chosen.
  for (UINT answer : {30u, 0u, 12345u}) {
    Tracker().onTrack = nullptr;
    Tracker().answer = answer;
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner, nullptr), 0) << answer;
  }

  // Without TPM_RETURNCMD the choice is posted as WM_COMMAND; TPM_NONOTIFY skips the popup
  // notice; a window holding the capture is told to cancel its mode first.
  rec.Clear();
  SetCapture(owner);
  Tracker().answer = 10;
  EXPECT_EQ(TrackPopupMenu(menu, TPM_NONOTIFY, 0, 0, 0, owner, nullptr), TRUE);
  ProcessMessages();
  EXPECT_EQ(rec.Messages(), (std::vector<RecordedMessage>{{owner, WM_CANCELMODE, 0, 0},
                                                          {owner, WM_COMMAND, 10, 0}}));
  // Without TPM_RETURNCMD an owner is required.
  EXPECT_FALSE(TrackPopupMenu(menu, 0, 0, 0, 0, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);

  // An empty menu is not shown.
  const HMENU empty = CreatePopupMenu();
  const std::size_t before = Tracker().requests.size();
  EXPECT_EQ(TrackPopupMenu(empty, TPM_RETURNCMD, 0, 0, 0, owner, nullptr), 0);
  EXPECT_EQ(Tracker().requests.size(), before);
  DestroyMenu(empty);

  // A handler of the popup notice that destroys the menu ends the tracking cleanly.
  inputtest::SetHook(owner, [&](HWND, UINT msg, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_INITMENUPOPUP) DestroyMenu(static_cast<HMENU>(wp));
    return std::nullopt;
  });
  const std::size_t tracked = Tracker().requests.size();
  EXPECT_FALSE(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner, nullptr));
  EXPECT_EQ(Tracker().requests.size(), tracked);
}

TEST_F(NativeMenu, SystemMenuFollowsTheWindowAndRunsItsCommand) {
  HWND h = MakeTop({100, 100, 400, 300}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HMENU sys = GetSystemMenu(h, FALSE);
  ASSERT_TRUE(sys);
  EXPECT_EQ(GetSystemMenu(h, FALSE), sys);
  EXPECT_FALSE(DestroyMenu(sys));  // the window's own
  EXPECT_FALSE(GetSystemMenu(MakeChild(h, {0, 0, 10, 10}), FALSE));
  EXPECT_EQ(GetMenuDefaultItem(sys, FALSE, 0), SC_CLOSE);

  // Alt+Space opens it below the window's top-left corner, states following the window.
  testkit::MessageRecorder rec([](const RecordedMessage& m) { return m.msg == WM_SYSCOMMAND; });
  rec.Watch(h);
  SetFocus(h);
  testkit::KeyDown(VK_MENU);
  testkit::KeyPress(VK_SPACE);
  testkit::KeyUp(VK_MENU);
  ASSERT_EQ(Tracker().requests.size(), 1u);
  const MenuTrackRequest& r = Tracker().requests[0];
  EXPECT_TRUE(r.systemMenu);
  EXPECT_EQ(FakeMenuTracker::Texts(r.items),
            (std::vector<String>{"Restore", "Minimize", "Maximize", "-", "Close"}));
  EXPECT_FALSE(r.items[0].enabled);  // a normal window has nothing to restore
  EXPECT_TRUE(r.items[1].enabled);
  EXPECT_TRUE(r.items[2].enabled);
  EXPECT_TRUE(r.items[4].isDefault);
  POINT client{0, 0};
  ClientToScreen(h, &client);
  EXPECT_EQ(r.point, (POINT{100, client.Y}));

  // A click on the caption icon opens it too; the choice arrives as WM_SYSCOMMAND.
  rec.Clear();
  Tracker().answer = SC_MAXIMIZE;
  SendMessage(h, WM_NCLBUTTONDOWN, HTSYSMENU, PointToLParam({110, 110}));
  EXPECT_TRUE(IsZoomed(h));
  EXPECT_EQ(rec.Messages(),
            (std::vector<RecordedMessage>{
                {h, WM_SYSCOMMAND, SC_MOUSEMENU | HTSYSMENU, PointToLParam({110, 110})},
                {h, WM_SYSCOMMAND, SC_MAXIMIZE, 0}}));
  Tracker().answer = 0;
  SendMessage(h, WM_SYSCOMMAND, SC_KEYMENU, ' ');
  const MenuTrackRequest& zoomed = Tracker().requests.back();
  EXPECT_TRUE(zoomed.items[0].enabled);   // Restore
  EXPECT_FALSE(zoomed.items[2].enabled);  // Maximize

  // Without a maximize box Maximize stays grey; other SC_KEYMENU keys open nothing.
  HWND dialog = MakeTop({100, 100, 300, 200}, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
  Tracker().answer = 0;
  SendMessage(dialog, WM_SYSCOMMAND, SC_KEYMENU, ' ');
  EXPECT_FALSE(Tracker().requests.back().items[2].enabled);
  const std::size_t count = Tracker().requests.size();
  SendMessage(dialog, WM_SYSCOMMAND, SC_KEYMENU, 'x');
  SendMessage(dialog, WM_SYSCOMMAND, SC_KEYMENU, 0);
  EXPECT_EQ(Tracker().requests.size(), count);

  // Close from the menu closes the window; its system menu goes with it.
  const HMENU dialogMenu = GetSystemMenu(dialog, FALSE);
  Tracker().answer = SC_CLOSE;
  SendMessage(dialog, WM_SYSCOMMAND, SC_KEYMENU, ' ');
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_FALSE(IsMenu(dialogMenu));

  // Revert drops a changed menu; the next call makes it afresh.
  DeleteMenu(sys, SC_CLOSE, MF_BYCOMMAND);
  EXPECT_FALSE(GetSystemMenu(h, TRUE));
  EXPECT_FALSE(IsMenu(sys));
  const HMENU fresh = GetSystemMenu(h, FALSE);
  EXPECT_EQ(GetMenuItemCount(fresh), 5);
}

}  // namespace
