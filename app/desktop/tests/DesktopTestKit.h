#pragma once
// The desktop tests' kit: DESKTOP_TEST(Name) declares a test that starts a private Xvfb with
// openbox and runs the body that follows it there, in a new process of this program, on the
// DesktopTest fixture: a private home, the program's forms made as at start-up, real time, the
// real screen. Waits are bounded (RunEventsUntil) and fail with what was awaited.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/chooser/FormatChooser.h"
#include "app/options/OptionsForm.h"
#include "app/program/Program.h"
#include "app/mainform/MainForm.h"
#include "platform/controls/Forms.h"
#include "platform/sys/Environment.h"
#include "platform/core/Threads.h"
#include "platform/testkit/TestFiles.h"
#include "platform/testkit/Testkit.h"
#include "platform/testkit/XDesktop.h"
#include "platform/testkit/Xvfb.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/bsSkinMenus.h"

namespace desktoptest {

namespace desk = pl::testkit::desk;

class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(desk::OnXcb());
    env_ = std::make_unique<pl::ScopedEnvironment>(pl::ScopedEnvironment::Overrides{
        {"HOME", home_.Path()}, {"XDG_CONFIG_HOME", home_.Path() + "/.config"}});
  }
  void TearDown() override {
    while (pl::Screen->FormCount() > 0) delete pl::Screen->Forms(pl::Screen->FormCount() - 1);
    pl::ProcessMessages();
    env_.reset();
  }
  // The program's forms, the main window not shown yet.
  app::TProgramForms Create() {
    forms_ = app::CreateProgramForms(dir_.Path("system.ini"));
    return forms_;
  }
  // The program's forms with the main window shown, drawn and active.
  app::TProgramForms Start() {
    Create();
    forms_.Form1->Show();
    const pl::HWND main = forms_.Form1->Handle();
    EXPECT_TRUE(Until([&] { return desk::Viewable(desk::WindowOf(main)); }))
        << "the main window was not mapped";
    if (ManagerTellsActiveWindow()) {
      EXPECT_TRUE(Until([&] { return desk::ActiveWindow() == desk::WindowOf(main); }))
          << "the window manager did not activate the main window";
    } else {
      // A manager without EWMH (twm) gives the focus to the window under the pointer.
      const pl::RECT r = desk::Bounds(desk::WindowOf(main));
      desk::MoveTo({r.Left + r.Width() / 2, r.Bottom - 8});
      EXPECT_TRUE(Until([&] { return desk::HasDisplayFocus(main); }))
          << "the window manager did not give the main window the focus";
    }
    EXPECT_TRUE(Until([&] { return pl::GetActiveWindow() == main; }))
        << "the layer did not activate the main window";
    return forms_;
  }

 public:
  // Whether the window manager says which window is active (_NET_ACTIVE_WINDOW); twm does not:
  // its focus follows the pointer.
  static bool ManagerTellsActiveWindow() { return ManagerSupports("_NET_ACTIVE_WINDOW"); }
  // Whether the window manager names Hint among those it supports (_NET_SUPPORTED).
  static bool ManagerSupports(const std::string& Hint) {
    const std::vector<std::string> hints = desk::SupportedHints();
    return std::find(hints.begin(), hints.end(), Hint) != hints.end();
  }
  // Runs events until Test holds (false after pl::testkit::kWaitMs).
  static bool Until(const std::function<bool()>& Test) { return pl::testkit::RunEventsUntil(Test); }
  // Adds ASources to the queue as "添加多个文件" does, through the format chooser and "确定" of the
  // options with the Apple TV H.264 320x240 profile; true once the add has ended.
  static bool AddSources(const app::TProgramForms& f, const std::vector<pl::String>& ASources) {
    app::TForm1* w = f.Form1;
    w->SourceDialogs.PickFiles = [ASources](std::vector<pl::String>& AFiles) {
      AFiles = ASources;
      return true;
    };
    w->SourceDialogs.ChooseProfile = [w, f] {
      w->VideoSelectType = 800;
      f.Form7->NextorCancel = "2";
      f.Form8->Show();
      f.Form8->suiButton1Click(nullptr);  // "确定"
      return f.Form7->NextorCancel == "1";
    };
    w->N2222Click(nullptr);  // "添加多个文件"
    return Until([&] { return !w->Queue->Adding(); });
  }
  // Alt+Tab until Test holds (false after pl::testkit::kWaitMs). A busy window manager may
  // read the keys once Alt is up again and switch nothing: the keys go again, but only once it
  // has handled the last ones and Test still fails (a second Alt+Tab on top of a late first
  // would switch back).
  static bool AltTabUntil(const std::function<bool()>& Test) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(pl::testkit::kWaitMs);
    do {
      desk::AltTab();
      // Without an answer, a while for the manager instead.
      if (pl::testkit::RunEventsUntil(Test, WindowManagerCaughtUp() ? 200 : 5000)) return true;
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
  }
  // True once the window manager has handled what this test sent it before (input, requests)
  // and the focus events that came of it (the second answer comes after those); false when it
  // did not answer within pl::testkit::kWaitMs.
  static bool WindowManagerCaughtUp() {
    return desk::CaughtUpWithWindowManager(pl::testkit::kWaitMs) &&
           desk::CaughtUpWithWindowManager(pl::testkit::kWaitMs);
  }
  // A point of the main window's skinned caption on the screen, away from its buttons and menus,
  // as the layer places the window.
  static pl::POINT CaptionPoint(pl::HWND Main) {
    pl::RECT r{};
    pl::GetWindowRect(Main, &r);
    for (int x = r.Left + r.Width() / 2; x > r.Left; x -= 10)
      for (int y = r.Top + 4; y < r.Top + 30; y += 3)
        if (pl::SendMessage(Main, pl::WM_NCHITTEST, 0, pl::PointToLParam({x, y})) == pl::HTCAPTION) return {x, y};
    return {r.Left + r.Width() / 2, r.Top + 10};
  }
  // Whether the window manager runs the moves that the program hands it (_NET_WM_MOVERESIZE);
  // else the layer runs them in its own loop.
  static bool ManagerRunsMoves() { return ManagerSupports("_NET_WM_MOVERESIZE"); }
  // The last step of a caption drag that moves the window W from Start: the pointer goes to End,
  // and true once the window shows at Target. A window manager that took the hand-over after the
  // pointer's last motion (a busy one handles it late) moves the window only on motion that comes
  // after, so while the window still shows at Start the pointer rocks by a pixel, and the last
  // motion is End's. (The layer's own loop has the drag before the pointer moves.) Only reads the
  // server: a test's grab to see whether the pointer is held would take it from a manager that
  // grabs it at that moment.
  static bool DragTo(desk::XWindow W, pl::POINT Start, pl::POINT End, pl::POINT Target) {
    const auto at = [&](pl::POINT P) {
      const pl::POINT o = desk::Origin(W);
      return o.X == P.X && o.Y == P.Y;
    };
    desk::MoveTo(End);
    if (ManagerRunsMoves()) {
      bool atEnd = true;
      if (!Until([&] {
            if (!at(Start)) return true;
            atEnd = !atEnd;
            desk::MoveTo(atEnd ? End : pl::POINT{End.X + 1, End.Y});
            return false;
          }))
        return false;
      if (!atEnd) desk::MoveTo(End);
    }
    return Until([&] { return at(Target); });
  }
  // Drags the skinned caption of Main from the screen point From by By, as a person does. The
  // move starts when the program takes the press (WM_ENTERSIZEMOVE): the layer then runs its own
  // move loop until the button goes up, or hands the move to the window manager
  // (_NET_WM_MOVERESIZE), which holds the pointer for it. The pointer goes on from there (inside
  // the layer's loop), and the button goes up once the window shows moved by By. False when the
  // press started no move.
  static bool DragCaption(pl::HWND Main, pl::POINT From, pl::POINT By) {
    const desk::XWindow w = desk::WindowOf(Main);
    const pl::POINT start = desk::Origin(w);
    bool started = false, released = false;
    const auto drag = [&] {
      for (int step = 1; step < 6; ++step) desk::MoveTo({From.X + By.X * step / 6, From.Y + By.Y * step / 6});
      DragTo(w, start, {From.X + By.X, From.Y + By.Y}, {start.X + By.X, start.Y + By.Y});
      desk::Release();
      released = true;
    };
    // The rest of the drag runs as a main-thread call, which the layer's move loop runs too.
    pl::testkit::MessageRecorder seen([&](const pl::testkit::RecordedMessage& m) {
      if (m.msg == pl::WM_ENTERSIZEMOVE && !started) {
        started = true;
        pl::Queue(drag);
      }
      return false;
    });
    seen.Watch(Main);
    desk::MoveTo(From);
    desk::Press();
    if (!Until([&] { return released; })) desk::Release();
    return started;
  }
  // A control's centre (or the point X, Y of it) on the screen.
  static pl::POINT At(pl::TControl* C, int X = -1, int Y = -1) {
    const pl::TPoint p = C->ClientToScreen(pl::TPoint{X < 0 ? C->Width() / 2 : X, Y < 0 ? C->Height() / 2 : Y});
    return {p.X, p.Y};
  }
  // Row Index of a combo box's open list, at its centre on the screen.
  static pl::POINT ListRow(skin::TbsSkinCustomComboBox* C, int Index) {
    pl::TWinControl* list = C->ListBox()->ListBox;
    pl::RECT r{};
    pl::SendMessage(list->Handle(), pl::LB_GETITEMRECT, static_cast<pl::WPARAM>(Index),
                    reinterpret_cast<pl::LPARAM>(&r));
    return At(list, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  // The visible form of type F on the screen (the newest first), or null.
  template <typename F>
  static F* Shown() {
    for (int i = pl::Screen->FormCount() - 1; i >= 0; --i)
      if (auto* f = dynamic_cast<F*>(pl::Screen->Forms(i)); f && f->Visible()) return f;
    return nullptr;
  }
  // Key typed with Alt held (Alt+V, Alt+W).
  static void AltKey(const char* Key) {
    desk::KeyDown("Alt_L");
    desk::Tap(Key);
    desk::KeyUp("Alt_L");
  }
  // The menu item whose submenu the skinned form's deepest open popup shows, or null.
  static pl::TMenuItem* OpenMenu(skin::TbsSkinForm* SF) {
    skin::TbsSkinPopupWindow* w = SF->SkinMenu() ? SF->SkinMenu()->DeepestWindow() : nullptr;
    return w && w->ItemCount() > 0 ? w->Item(0)->MenuItem->Parent() : nullptr;
  }

 private:
  pl::testkit::TempDir home_{"tolvane-home-"};
  pl::testkit::TempDir dir_{"tolvane-desk-"};
  std::unique_ptr<pl::ScopedEnvironment> env_;
  app::TProgramForms forms_;
};

}  // namespace desktoptest

using DesktopChild = desktoptest::DesktopTest;

// A test run on a private desktop: the parent starts it, the body runs in the child.
#define DESKTOP_TEST(Name)                                                                       \
  TEST(Desktop, Name) {                                                                          \
    const pl::testkit::XvfbRun run = pl::testkit::RunTestUnderWindowManager(                    \
        "tolvane_desktop_tests", "DesktopChild.DISABLED_" #Name);                               \
    if (run.skipped) GTEST_SKIP() << run.message;                                                \
    EXPECT_TRUE(run.passed) << run.message;                                                      \
  }                                                                                              \
  TEST_F(DesktopChild, DISABLED_##Name)

// The parent of a desktop test run under the window manager Manager ("jwm"), skipped with the
// reason when it is not installed.
#define DESKTOP_TEST_PARENT_UNDER(Name, Suffix, Manager)                                          \
  TEST(Desktop, Name##Under##Suffix) {                                                           \
    const pl::testkit::XvfbRun run = pl::testkit::RunTestUnderWindowManager(                    \
        "tolvane_desktop_tests", "DesktopChild.DISABLED_" #Name, Manager);                      \
    if (run.skipped) GTEST_SKIP() << run.message;                                                \
    EXPECT_TRUE(run.passed) << run.message;                                                      \
  }

// A desktop test run under each window manager the tests know of a different make (openbox, jwm,
// icewm), each a test of its own; pl::testkit::WindowManagerName() tells the body which.
#define DESKTOP_TEST_UNDER_EACH_MANAGER(Name)   \
  DESKTOP_TEST_PARENT_UNDER(Name, Openbox, "openbox") \
  DESKTOP_TEST_PARENT_UNDER(Name, Jwm, "jwm")         \
  DESKTOP_TEST_PARENT_UNDER(Name, Icewm, "icewm")     \
  TEST_F(DesktopChild, DISABLED_##Name)

// The same under i3 as well, a tiling manager: it tiles normal windows, floats dialogs and windows
// of a fixed size, and never minimizes a window.
#define DESKTOP_TEST_UNDER_EACH_MANAGER_AND_I3(Name) \
  DESKTOP_TEST_PARENT_UNDER(Name, I3, "i3")         \
  DESKTOP_TEST_UNDER_EACH_MANAGER(Name)
