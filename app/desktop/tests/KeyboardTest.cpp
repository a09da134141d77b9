// The keyboard after Alt+Tab under a window manager: the release of Alt goes to the window
// manager, and the keys typed afterwards still reach the open dialog's name box.
#include "app/desktop/tests/DesktopTestKit.h"
#include "platform/core/Threads.h"
#include "skin/dialogs/bsSkinOpenDialog.h"

namespace {

namespace desk = pl::testkit::desk;

DESKTOP_TEST(TypingAfterAltTabReachesTheNameBox) {
  const app::TProgramForms f = Start();
  skin::TbsSkinOpenDialog* open = f.Form1->OpenDialog1;
  pl::Queue([&] {
    skin::TbsOpenDlgForm* d = nullptr;
    // The dialog closes however the checks end.
    struct Close {
      skin::TbsOpenDlgForm*& d;
      ~Close() {
        if (d) d->SetModalResult(pl::mrCancel);
      }
    } close{d};
    ASSERT_TRUE(Until([&] { return (d = open->DialogForm()) && d->Visible(); })) << "no open dialog";
    const pl::HWND dialog = d->Handle();
    const desk::XWindow dx = desk::WindowOf(dialog);
    // Active for the window manager, holding the X focus (the program takes it when asked), in
    // Qt and in the layer.
    const auto active = [&] {
      return desk::ActiveWindow() == dx && desk::FocusWindow() == dx && desk::HasDisplayFocus(dialog) &&
             pl::GetActiveWindow() == dialog;
    };
    ASSERT_TRUE(Until(active)) << "the open dialog is not active";
    skin::TbsSkinEdit* name = d->FileNameEdit;
    desk::Click(At(name));
    ASSERT_TRUE(Until([&] { return pl::GetFocus() == name->Handle(); })) << "the name box has no focus";
    name->SetText("");
    desk::Type("ab");
    ASSERT_TRUE(Until([&] { return name->Text() == "ab"; })) << "typing did not reach the name box";
    // What Alt+Tab does to the program: Alt goes down here, the focus moves to another program's
    // window while it is held (the window manager's cycle order is its own: the test moves the
    // focus as a task bar does) and Alt comes up there. Then back by a click on the name box.
    const desk::XWindow other = desk::OpenOtherWindow(pl::Rect(500, 400, 700, 560), "other");
    ASSERT_TRUE(Until([&] { return desk::Viewable(other); })) << "the other window was not mapped";
    desk::RequestActivate(dx);
    ASSERT_TRUE(Until(active)) << "the open dialog is not active again";
    desk::KeyDown("Alt_L");
    ASSERT_TRUE(Until([] { return (pl::GetKeyState(pl::VK_MENU) & 0x8000) != 0; })) << "Alt did not arrive";
    desk::RequestActivate(other);
    EXPECT_TRUE(Until([&] { return desk::FocusWindow() == other && !desk::HasDisplayFocus(dialog); }))
        << "the focus did not go to the other window";
    desk::KeyUp("Alt_L");
    desk::Click(At(name));
    ASSERT_TRUE(Until(active)) << "the open dialog is not active after Alt+Tab";
    EXPECT_FALSE(pl::GetKeyState(pl::VK_MENU) & 0x8000) << "Alt is still down in the key state";
    desk::Tap("End");  // the click selected the text
    desk::Type("cd");
    EXPECT_TRUE(Until([&] { return name->Text() == "abcd"; }))
        << "after Alt+Tab the name box holds \"" << name->Text() << "\" (focus "
        << (pl::GetFocus() == name->Handle() ? "in it" : "elsewhere") << ")";
    desk::CloseOtherWindow(other);
  });
  open->Execute();
}

}  // namespace
