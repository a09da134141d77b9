// Modal forms under a window manager: each is a dialog transient for the main window, and
// neither a click on the main window nor Alt+Tab brings the main window over it or takes the
// activation from it.
#include <functional>

#include "app/chooser/FormatChooser.h"
#include "app/desktop/tests/DesktopTestKit.h"
#include "app/options/OptionsForm.h"
#include "platform/core/Files.h"
#include "platform/core/Threads.h"
#include "skin/dialogs/bsSkinOpenDialog.h"
#include "skin/forms/bsSkinMessage.h"

namespace {

namespace desk = pl::testkit::desk;

// A point of Owner's window that Over does not cover.
pl::POINT Uncovered(pl::HWND Owner, pl::HWND Over) {
  pl::RECT o{}, d{};
  pl::GetWindowRect(Owner, &o);
  pl::GetWindowRect(Over, &d);
  for (const pl::POINT p : {pl::POINT{o.Left + 8, o.Bottom - 8}, pl::POINT{o.Right - 8, o.Bottom - 8},
                            pl::POINT{o.Left + 8, o.Top + 40}, pl::POINT{o.Right - 8, o.Top + 40}})
    if (!pl::PtInRect(&d, p)) return p;
  return {o.Left + 2, o.Top + 2};
}

// Checks a modal form while it is up: transient for the main window, active, and above it after
// a click on the main window and after Alt+Tab. Then closes it.
void CheckModal(pl::HWND Main, pl::TCustomForm* Form, const char* What) {
  const pl::HWND dialog = Form->Handle();
  const desk::XWindow mx = desk::WindowOf(Main), dx = desk::WindowOf(dialog);
  ASSERT_TRUE(DesktopChild::Until([&] { return desk::Viewable(dx); })) << What << " was not mapped";
  EXPECT_EQ(desk::TransientFor(dx), mx) << What << " is not transient for the main window";
  EXPECT_TRUE(DesktopChild::Until([&] { return desk::ActiveWindow() == dx; })) << What << " is not active";
  const auto onTop = [&] {
    return desk::ActiveWindow() == dx && desk::StackedAbove(dx, mx) && pl::GetActiveWindow() == dialog;
  };
  // Every click on the main window, not only the first (a manager may hand the focus over on
  // every other one).
  for (int click = 1; click <= 3; ++click) {
    desk::Click(Uncovered(Main, dialog));
    EXPECT_TRUE(DesktopChild::Until(onTop)) << What << ": click " << click << " on the main window took over";
  }
  desk::AltTab();
  // What the manager makes of the keys is done before the check, however late it reads them.
  DesktopChild::WindowManagerCaughtUp();
  EXPECT_TRUE(DesktopChild::Until(onTop)) << What << ": Alt+Tab brought the main window over it";
}

// Shows a modal form by Show (which returns when it closes) and checks it while it is up.
void WhileModal(pl::HWND Main, const std::function<pl::TCustomForm*()>& Shown, const std::function<void()>& Show,
                const char* What) {
  pl::Queue([=] {
    pl::TCustomForm* form = nullptr;
    DesktopChild::Until([&] { return (form = Shown()) != nullptr; });
    if (!form) {
      ADD_FAILURE() << What << " did not show";
      return;
    }
    CheckModal(Main, form, What);
    form->SetModalResult(pl::mrCancel);
  });
  Show();
}

DESKTOP_TEST(AModalFormIsTransientForItsOwnerAndStaysAboveIt) {
  const app::TProgramForms f = Start();
  const pl::HWND main = f.Form1->Handle();
  WhileModal(
      main, [&]() -> pl::TCustomForm* { return f.Form8->Visible() ? f.Form8 : nullptr; },
      [&] { f.Form8->ShowModal(); }, "the options dialog");
  WhileModal(
      main, [&]() -> pl::TCustomForm* { return f.Form7->Visible() ? f.Form7 : nullptr; },
      [&] { f.Form7->ShowModal(); }, "the format chooser");
  WhileModal(
      main, [] { return Shown<skin::TbsOpenDlgForm>(); }, [&] { f.Form1->OpenDialog1->Execute(); },
      "the open dialog");
  // A refused output folder brings a message box.
  const pl::testkit::TempDir dir{"tolvane-refused-"};
  const pl::String refused = dir.Path("Documents and Settings/out");
  pl::ForceDirectories(refused);
  WhileModal(
      main, [] { return Shown<skin::TbsMessageForm>(); }, [&] { f.Form1->ApplyOutputFolderChoice(refused); },
      "the message box");
  EXPECT_TRUE(Until([&] { return pl::GetActiveWindow() == main; })) << "the main window is not active again";
}

}  // namespace

namespace {

namespace desk = pl::testkit::desk;

// Shows a plain message box (Application->MessageBox) while Owner is active and checks that it
// is transient for Owner's window and carries the program's icon; Return answers it.
void ExpectBoxTransientFor(pl::HWND Owner, const char* What) {
  const desk::XWindow ox = desk::WindowOf(Owner);
  const pl::String caption = pl::String("提示 ") + What;
  desk::XWindow box = 0;
  pl::Queue([&] {
    const bool up = DesktopChild::Until([&] {
      box = desk::ActiveWindow();
      return box && desk::Title(box) == caption;
    });
    EXPECT_TRUE(up) << "the message box over " << What << " did not come up active";
    if (up) {
      EXPECT_EQ(desk::TransientFor(box), ox) << "the message box is not transient for " << What;
      EXPECT_FALSE(desk::Icons(box).empty()) << "the message box has no icon";
    }
    desk::Tap("Return");
  });
  EXPECT_EQ(pl::Application->MessageBox("消息", caption, pl::MB_OK), pl::IDOK);
  EXPECT_TRUE(DesktopChild::Until([&] { return !box || !desk::Viewable(box); })) << "the message box stays";
}

DESKTOP_TEST(APlainMessageBoxIsTransientForTheActiveForm) {
  const app::TProgramForms f = Start();
  ExpectBoxTransientFor(f.Form1->Handle(), "the main window");
  pl::Queue([&] {
    EXPECT_TRUE(Until([&] { return pl::GetActiveWindow() == f.Form8->Handle(); })) << "the options dialog is not active";
    ExpectBoxTransientFor(f.Form8->Handle(), "the options dialog");
    f.Form8->SetModalResult(pl::mrCancel);
  });
  f.Form8->ShowModal();
}

}  // namespace
