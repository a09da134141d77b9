// Popups as the pointer goes onto them, under window managers that give the focus to the window
// under the pointer (twm: to the root between windows; awesome) and under those that keep it
// where it was clicked: the "添加" drop-down menu, the snapshot menu with its submenu and the
// after-run list stay open while the pointer moves from their owner onto them, and a click on an
// item chooses it. Another program's window taking the focus, or the window minimized, still
// closes them. A list that the display focuses all the same stays open too.
#include <algorithm>
#include <functional>
#include <vector>

#include "app/desktop/tests/DesktopTestKit.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/bsSkinMenus.h"

namespace {

namespace desk = pl::testkit::desk;

// The main window active, its display focus given the way the manager gives it.
void ActivateMain(app::TForm1* M) {
  const pl::HWND main = M->Handle();
  const desk::XWindow mx = desk::WindowOf(main);
  if (DesktopChild::ManagerTellsActiveWindow()) {
    desk::RequestActivate(mx);
  } else {
    const pl::RECT r = desk::Bounds(mx);
    desk::MoveTo({r.Left + r.Width() / 2, r.Bottom - 8});
  }
  ASSERT_TRUE(DesktopChild::Until([&] { return desk::HasDisplayFocus(main) && pl::GetActiveWindow() == main; }))
      << "the main window did not take the focus back";
}

// The pointer from From to To in steps, as a hand moves it: across first, then up or down (so
// that it goes from a menu item sideways into the submenu the item opened).
void Glide(pl::POINT From, pl::POINT To) {
  constexpr int kSteps = 6;
  for (int i = 1; i <= kSteps; ++i) desk::MoveTo({From.X + (To.X - From.X) * i / kSteps, From.Y});
  for (int i = 1; i <= kSteps; ++i) desk::MoveTo({To.X, From.Y + (To.Y - From.Y) * i / kSteps});
}

// The deepest open window of the main window's skinned menus, or null.
skin::TbsSkinPopupWindow* MenuWindow(app::TForm1* M) {
  skin::TbsSkinMenu* menu = M->bsSkinForm1->SkinMenu();
  return menu ? menu->DeepestWindow() : nullptr;
}

// Item of the open menu window W showing Item, or null.
skin::TbsSkinMenuItem* ItemOf(skin::TbsSkinPopupWindow* W, pl::TMenuItem* Item) {
  for (int i = 0; W && i < W->ItemCount(); ++i)
    if (W->Item(i)->MenuItem == Item) return W->Item(i);
  return nullptr;
}

// Where a person points at Item in the deepest menu window (null point when it does not show it).
pl::POINT PointAtItem(app::TForm1* M, pl::TMenuItem* Item) {
  skin::TbsSkinPopupWindow* w = MenuWindow(M);
  const skin::TbsSkinMenuItem* i = ItemOf(w, Item);
  if (!i) return {};
  return DesktopChild::At(w, i->ObjectRect.Left + 24, (i->ObjectRect.Top + i->ObjectRect.Bottom) / 2);
}

// Whether the deepest menu window shows Item hot (under the pointer).
bool ItemHot(app::TForm1* M, pl::TMenuItem* Item) {
  const skin::TbsSkinMenuItem* i = ItemOf(MenuWindow(M), Item);
  return i && i->Active;
}

// One way through a popup: a click on Owner opens it, the pointer goes on through each of Path's
// points once it is open and what it should be there holds (the last being the item to choose),
// and a click there chooses it.
struct TStep {
  std::function<pl::POINT(app::TForm1*)> Point;
  std::function<bool(app::TForm1*)> Reached;  // the item under the pointer shows hot
};
struct TPointedPopup {
  const char* What;
  std::function<pl::TControl*(app::TForm1*)> Owner;
  std::function<pl::HWND(app::TForm1*)> Shown;  // the popup's window while it is open, else null
  std::vector<TStep> Path;
  std::function<void(app::TForm1*)> Prepare;  // before the open: the choice not made yet
  std::function<bool(app::TForm1*)> Chosen;
};

std::vector<TPointedPopup> PointedPopups(bool& Picked) {
  const auto menuShown = [](app::TForm1* M) {
    skin::TbsSkinPopupWindow* w = MenuWindow(M);
    return w ? w->Handle() : pl::HWND{};
  };
  const auto menuStep = [](pl::TMenuItem* app::TForm1::*Item) {
    return TStep{[Item](app::TForm1* M) { return PointAtItem(M, M->*Item); },
                 [Item](app::TForm1* M) { return ItemHot(M, M->*Item); }};
  };
  // An item with a submenu has been reached once the submenu shows.
  const auto submenuStep = [](pl::TMenuItem* app::TForm1::*Item) {
    return TStep{[Item](app::TForm1* M) { return PointAtItem(M, M->*Item); },
                 [Item](app::TForm1* M) { return DesktopChild::OpenMenu(M->bsSkinForm1) == M->*Item; }};
  };
  return {
      {"the \"添加\" menu",
       [](app::TForm1* M) { return M->ToolButton1; },
       menuShown,
       {menuStep(&app::TForm1::N11111)},  // "添加一个文件"
       [&Picked](app::TForm1* M) {
         Picked = false;
         M->SourceDialogs.PickFile = [&Picked](pl::String&) {
           Picked = true;
           return false;
         };
       },
       [&Picked](app::TForm1*) { return Picked; }},
      {"the snapshot menu and its submenu",
       [](app::TForm1* M) { return M->bsSkinButton23; },
       menuShown,
       {submenuStep(&app::TForm1::N40), menuStep(&app::TForm1::PNG1)},  // "快照保存类型", "PNG文件"
       [](app::TForm1* M) { M->BMP1->SetChecked(true); },
       [](app::TForm1* M) { return M->PNG1->Checked(); }},
      {"the after-run list",
       [](app::TForm1* M) { return M->suiComboBox1; },
       [](app::TForm1* M) {
         return M->suiComboBox1->IsPopupVisible() ? M->suiComboBox1->ListBox()->Handle() : pl::HWND{};
       },
       {{[](app::TForm1* M) { return DesktopChild::ListRow(M->suiComboBox1, 1); },
         [](app::TForm1* M) {
           return pl::SendMessage(M->suiComboBox1->ListBox()->ListBox->Handle(), pl::LB_GETCURSEL, 0, 0) == 1;
         }}},
       [](app::TForm1* M) { M->suiComboBox1->SetItemIndex(0); },
       [](app::TForm1* M) { return M->suiComboBox1->ItemIndex() == 1; }},
  };
}

// Opens the popup by a click on its owner and moves the pointer from the main window beside the
// popup onto its first item, and on through the path, as a person does (a popup may open under the
// pointer: the move onto it starts outside), until the display's focus has settled: twm has given
// it to the root, which it does as the pointer leaves the main window, and Qt has reported that;
// or the manager has handled the moves. ALast: the point of the last item.
void OpenAndPoint(app::TForm1* M, const TPointedPopup& C, pl::POINT& ALast) {
  const pl::HWND main = M->Handle();
  desk::Click(DesktopChild::At(C.Owner(M)));
  ASSERT_TRUE(DesktopChild::Until([&] {
    const pl::HWND w = C.Shown(M);
    return w && desk::Viewable(desk::WindowOf(w));
  })) << C.What << " did not open";
  for (const TStep& s : C.Path) {
    pl::POINT to{};
    ASSERT_TRUE(DesktopChild::Until([&] {
      to = s.Point(M);
      return to.X != 0 || to.Y != 0;
    })) << C.What << ": the item to point at does not show";
    if (&s == &C.Path.front()) {
      pl::RECT popup{};
      pl::GetWindowRect(C.Shown(M), &popup);
      ALast = {popup.Left - 8, to.Y};
      const pl::RECT m = desk::Bounds(desk::WindowOf(main));
      ASSERT_TRUE(ALast.X >= m.Left && ALast.Y >= m.Top && ALast.Y < m.Bottom) << C.What << " opened outside the main window";
      desk::MoveTo(ALast);
    }
    Glide(ALast, to);
    ALast = to;
    ASSERT_TRUE(DesktopChild::Until([&] { return s.Reached(M); })) << C.What << ": the pointer did not reach the item";
  }
  if (DesktopChild::ManagerTellsActiveWindow()) {
    DesktopChild::WindowManagerCaughtUp();
  } else {
    ASSERT_TRUE(DesktopChild::Until([&] { return !desk::HasDisplayFocus(main); }))
        << "twm kept the focus on the main window with the pointer over " << C.What;
  }
}

DESKTOP_TEST_PARENT_UNDER(PopupsStayOpenAsThePointerGoesOntoThem, Twm, "twm")
DESKTOP_TEST_PARENT_UNDER(PopupsStayOpenAsThePointerGoesOntoThem, Awesome, "awesome")
DESKTOP_TEST_PARENT_UNDER(PopupsStayOpenAsThePointerGoesOntoThem, Openbox, "openbox")
DESKTOP_TEST_PARENT_UNDER(PopupsStayOpenAsThePointerGoesOntoThem, I3, "i3")
TEST_F(DesktopChild, DISABLED_PopupsStayOpenAsThePointerGoesOntoThem) {
  const app::TProgramForms f = Start();
  app::TForm1* m = f.Form1;
  bool picked = false;
  for (const TPointedPopup& c : PointedPopups(picked)) {
    SCOPED_TRACE(c.What);
    ActivateMain(m);
    c.Prepare(m);
    ASSERT_FALSE(c.Chosen(m));
    pl::POINT item{};
    ASSERT_NO_FATAL_FAILURE(OpenAndPoint(m, c, item));
    ASSERT_TRUE(c.Shown(m)) << c.What << " closed as the pointer went onto it";
    EXPECT_EQ(pl::GetActiveWindow(), m->Handle()) << "the main window lost the activation to its own popup";
    desk::Click(item);
    EXPECT_TRUE(Until([&] { return c.Chosen(m); })) << "the click on the item of " << c.What << " chose nothing";
    EXPECT_TRUE(Until([&] { return !c.Shown(m); })) << c.What << " stayed open after the choice";
  }
}

// Under managers whose focus follows the pointer: the pointer going on from a popup's item
// straight onto another program's window gives that window the focus, and a task bar's minimize
// request minimizes the window, each with the popup open: both close it, and the program counts
// itself inactive.
DESKTOP_TEST_PARENT_UNDER(APopupClosesWhenThePointerGivesAnotherProgramTheFocusOrTheWindowIsMinimized, Twm,
                          "twm")
DESKTOP_TEST_PARENT_UNDER(APopupClosesWhenThePointerGivesAnotherProgramTheFocusOrTheWindowIsMinimized, Awesome,
                          "awesome")
TEST_F(DesktopChild, DISABLED_APopupClosesWhenThePointerGivesAnotherProgramTheFocusOrTheWindowIsMinimized) {
  const app::TProgramForms f = Start();
  app::TForm1* m = f.Form1;
  const pl::HWND main = m->Handle();
  const desk::XWindow mx = desk::WindowOf(main);
  // Another program's window clear of the main window's frame, below or above it (the screen is 1024
  // high).
  const pl::RECT frame = desk::FrameBounds(mx);
  const int top = frame.Bottom + 40 <= 1024 - 100 ? frame.Bottom + 40 : std::max(0, frame.Top - 140);
  const desk::XWindow other = desk::OpenOtherWindow(pl::Rect(40, top, 240, top + 80), "other");
  ASSERT_TRUE(Until([&] { return desk::Viewable(other); })) << "the other window was not mapped";
  const pl::RECT otherFrame = desk::FrameBounds(other);
  ASSERT_TRUE(otherFrame.Bottom <= frame.Top || otherFrame.Top >= frame.Bottom)
      << "the manager put the other window over the main window";

  bool picked = false;
  const TPointedPopup add = PointedPopups(picked).front();
  for (const bool minimize : {false, true}) {
    const char* how = minimize ? "the minimize" : "the other window's focus";
    ActivateMain(m);
    add.Prepare(m);
    pl::POINT item{};
    ASSERT_NO_FATAL_FAILURE(OpenAndPoint(m, add, item));
    ASSERT_TRUE(add.Shown(m)) << add.What << " closed as the pointer went onto it";
    if (minimize) {
      desk::RequestIconify(mx);
      EXPECT_TRUE(Until([&] { return pl::IsIconic(main) != 0; })) << "the window was not minimized";
    } else {
      const pl::RECT o = desk::Bounds(other);
      desk::MoveTo({o.Left + o.Width() / 2, o.Top + o.Height() / 2});
      ASSERT_TRUE(Until([&] { return desk::FocusWindow() == other; }))
          << "the manager did not give the focus to the window under the pointer";
    }
    EXPECT_TRUE(Until([&] { return !add.Shown(m); })) << add.What << " stays open after " << how;
    EXPECT_TRUE(Until([] { return pl::GetActiveWindow() == pl::HWND{}; }))
        << "the program still counts itself active after " << how;
    EXPECT_FALSE(picked);
  }
  desk::CloseOtherWindow(other);
}

// The display's focus set on an open list's own window (the list never asks for it): the list
// stays open, its owner active, and the keys typed into the list's window choose in it.
DESKTOP_TEST(AnOpenListFocusedByTheDisplayKeepsItsOwnerActive) {
  const app::TProgramForms f = Start();
  app::TForm1* m = f.Form1;
  app::TAppComboBox* combo = m->suiComboBox1;
  combo->SetItemIndex(0);
  desk::Click(At(combo));
  ASSERT_TRUE(Until([&] { return combo->IsPopupVisible(); })) << "the list did not open";
  const pl::HWND list = combo->ListBox()->Handle();
  ASSERT_TRUE(Until([&] { return desk::Viewable(desk::WindowOf(list)); })) << "the list was not mapped";
  desk::GiveFocus(desk::WindowOf(list));
  ASSERT_TRUE(Until([&] { return desk::HasDisplayFocus(list) || !combo->IsPopupVisible(); }))
      << "the list's window did not get the focus";
  ASSERT_TRUE(combo->IsPopupVisible()) << "the list closed as the display focused it";
  EXPECT_EQ(pl::GetActiveWindow(), m->Handle()) << "the list took the activation from its owner";
  desk::Tap("Down");
  desk::Tap("Return");
  EXPECT_TRUE(Until([&] { return !combo->IsPopupVisible() && combo->ItemIndex() == 1; }))
      << "open " << combo->IsPopupVisible() << ", index " << combo->ItemIndex();
}

}  // namespace
