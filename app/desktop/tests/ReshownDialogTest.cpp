// A dialog shown again and again, under openbox and under i3, which places a dialog anew each time
// it maps it, not where the program asked: every time, the layer follows where the window stands
// on the screen, and a click at a button's place on the screen reaches the button.
#include <string>

#include "app/chooser/FormatChooser.h"
#include "app/desktop/tests/DesktopTestKit.h"
#include "platform/core/Threads.h"

namespace {

namespace desk = pl::testkit::desk;

// Where control C of form F stands on the screen: its place in the form's window, put at the
// window's origin on the X server (not where the layer holds the window).
pl::POINT OnScreen(pl::TCustomForm* F, pl::TControl* C) {
  pl::RECT own{};
  pl::GetWindowRect(F->Handle(), &own);
  const pl::POINT at = DesktopChild::At(C);
  const pl::POINT origin = desk::Origin(desk::WindowOf(F->Handle()));
  return {origin.X + at.X - own.Left, origin.Y + at.Y - own.Top};
}

// The format chooser, one form centred over the main window at each show, closed by a click on
// "取消" three times over.
DESKTOP_TEST_PARENT_UNDER(AReshownDialogTakesClicksWhereItStands, I3, "i3")
DESKTOP_TEST(AReshownDialogTakesClicksWhereItStands) {
  const app::TProgramForms f = Start();
  app::TForm7* chooser = f.Form7;
  for (int round = 1; round <= 3 && !HasFailure(); ++round) {
    const std::string what = "opening " + std::to_string(round) + " of the format chooser";
    pl::Queue([&] {
      // The modal loop ends once this returns: a click that reaches "取消" sets the modal result.
      const auto close = [&] { chooser->SetModalResult(pl::mrCancel); };
      if (!Until([&] { return chooser->Visible() && desk::Viewable(desk::WindowOf(chooser->Handle())); })) {
        ADD_FAILURE() << what << " was not mapped";
        return close();
      }
      // Mapped: the manager has placed it.
      const pl::HWND h = chooser->Handle();
      const desk::XWindow x = desk::WindowOf(h);
      EXPECT_TRUE(Until([&] {
        pl::RECT r{};
        pl::GetWindowRect(h, &r);
        const pl::POINT o = desk::Origin(x);
        return r.Left == o.X && r.Top == o.Y;
      })) << what << ": the layer does not follow the window's place on the screen";
      desk::Click(OnScreen(chooser, chooser->suiButton2));  // "取消"
      if (!Until([&] { return chooser->ModalResult() == pl::mrCancel; })) {
        ADD_FAILURE() << what << ": a click on \"取消\" did not reach it";
        close();
      }
    });
    EXPECT_EQ(chooser->ShowModal(), pl::mrCancel) << what;
    EXPECT_EQ(chooser->NextorCancel, "2") << what;
  }
}

}  // namespace
