// Windows of a fixed size under each window manager, i3 among them: the main window and the
// dialogs tell the manager their size is fixed (WM_NORMAL_HINTS minimum = maximum = their size),
// the manager offers neither resize nor maximize for them, they stand on the screen at their own
// size (i3 floats them instead of tiling), and a dialog sits over the main window.
#include <functional>
#include <string>
#include <vector>

#include "app/about/AboutForm.h"
#include "app/desktop/tests/DesktopTestKit.h"
#include "platform/controls/Controls.h"
#include "platform/core/Threads.h"

namespace {

namespace desk = pl::testkit::desk;

std::string Text(const pl::RECT& R) {
  return std::to_string(R.Width()) + "x" + std::to_string(R.Height()) + " at " + std::to_string(R.Left) + "," +
         std::to_string(R.Top);
}

// The checks every window of a fixed size passes; What names it in failures.
void ExpectFixedSize(pl::HWND Window, const std::string& What) {
  const desk::XWindow x = desk::WindowOf(Window);
  pl::RECT own{};
  pl::GetWindowRect(Window, &own);
  const desk::SizeHints h = desk::NormalHints(x);
  EXPECT_TRUE(h.minWidth == own.Width() && h.maxWidth == own.Width() && h.minHeight == own.Height() &&
              h.maxHeight == own.Height())
      << What << " (" << Text(own) << ") asks for sizes from " << h.minWidth << "x" << h.minHeight << " to "
      << h.maxWidth << "x" << h.maxHeight;
  // The manager may place and size the window late: its size settles at the window's own.
  EXPECT_TRUE(DesktopChild::Until([&] {
    const pl::RECT b = desk::Bounds(x);
    return b.Width() == own.Width() && b.Height() == own.Height();
  })) << "under " << pl::testkit::WindowManagerName() << " " << What << " is " << Text(desk::Bounds(x))
      << " on the screen, not its own " << Text(own);
  // i3 publishes no allowed actions.
  for (const std::string& a : desk::AllowedActions(x))
    EXPECT_TRUE(a.find("RESIZE") == std::string::npos && a.find("MAXIMIZE") == std::string::npos)
        << "the window manager offers " << a << " for " << What;
}

struct TDialogCase {
  const char* What;
  std::function<void(const app::TProgramForms&)> ShowModal;  // returns once the dialog is closed
};

DESKTOP_TEST_UNDER_EACH_MANAGER_AND_I3(FixedSizeWindowsSaySoAndDialogsSitOverTheMainWindow) {
  const app::TProgramForms f = Start();
  const pl::HWND main = f.Form1->Handle();
  const desk::XWindow mx = desk::WindowOf(main);
  ExpectFixedSize(main, "the main window");

  const TDialogCase cases[] = {
      {"the plain message box", [](const app::TProgramForms&) { pl::Application->MessageBox("消息", "提示", pl::MB_OK); }},
      {"the skin dialog", [](const app::TProgramForms& F) { F.Form1->ToolButton11Click(F.Form1->ToolButton11); }},
      {"the about box", [](const app::TProgramForms& F) { F.Form4->ShowModal(); }},
      {"the options dialog", [](const app::TProgramForms& F) { F.Form8->ShowModal(); }},
  };
  for (const TDialogCase& c : cases) {
    bool checked = false;
    pl::Queue([&] {
      pl::HWND dialog{};
      const bool up = Until([&] {
        dialog = pl::GetActiveWindow();
        return dialog && dialog != main && desk::Viewable(desk::WindowOf(dialog)) &&
               desk::ActiveWindow() == desk::WindowOf(dialog);
      });
      EXPECT_TRUE(up) << c.What << " did not come up active";
      if (up) {
        checked = true;
        const desk::XWindow dx = desk::WindowOf(dialog);
        EXPECT_EQ(desk::TransientFor(dx), mx) << c.What << " is not transient for the main window";
        ExpectFixedSize(dialog, c.What);
        // Over the main window as the program paints it: at its origin on the screen, at its own
        // size (a tiled main window is larger, and a manager centres the dialog in all of it).
        pl::RECT own{};
        pl::GetWindowRect(main, &own);
        const pl::POINT at = desk::Origin(mx);
        const pl::RECT o{at.X, at.Y, at.X + own.Width(), at.Y + own.Height()}, d = desk::Bounds(dx);
        EXPECT_TRUE(d.Left >= o.Left && d.Top >= o.Top && d.Right <= o.Right && d.Bottom <= o.Bottom)
            << "under " << pl::testkit::WindowManagerName() << " " << c.What << " (" << Text(d)
            << ") is not over the main window (" << Text(o) << ")";
      }
      auto* form = dynamic_cast<pl::TCustomForm*>(pl::FindControl(pl::GetActiveWindow()));
      if (form && form->Handle() != main)
        form->SetModalResult(pl::mrCancel);
      else
        desk::Tap("Escape");  // a dialog that never came up active
    });
    c.ShowModal(f);
    EXPECT_TRUE(checked) << c.What << " was not checked";
    ASSERT_TRUE(Until([&] { return pl::GetActiveWindow() == main; })) << "the main window is not active after " << c.What;
  }
}

}  // namespace
