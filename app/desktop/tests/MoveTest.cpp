// Moving under a window manager: a drag of the skinned caption moves the main window (the
// window manager runs the move) and the layer follows.
#include "app/desktop/tests/DesktopTestKit.h"
#include "platform/testkit/Testkit.h"
#include "skin/forms/bsSkinForms.h"

namespace {

namespace desk = pl::testkit::desk;

DESKTOP_TEST(DraggingTheCaptionMovesTheWindow) {
  const app::TProgramForms f = Start();
  const pl::HWND main = f.Form1->Handle();
  const desk::XWindow mx = desk::WindowOf(main);
  pl::RECT before{};
  pl::GetWindowRect(main, &before);
  const pl::POINT from = CaptionPoint(main);
  ASSERT_EQ(pl::SendMessage(main, pl::WM_NCHITTEST, 0, pl::PointToLParam(from)), pl::HTCAPTION)
      << "no caption point found";
  desk::MoveTo(from);
  pl::testkit::MessageRecorder seen([](const pl::testkit::RecordedMessage& m) {
    return m.msg == pl::WM_NCLBUTTONDOWN || m.msg == pl::WM_ENTERSIZEMOVE;
  });
  seen.Watch(main);
  const auto got = [&](pl::UINT Msg) {
    for (const pl::testkit::RecordedMessage& m : seen.Messages())
      if (m.msg == Msg) return true;
    return false;
  };
  desk::Press();
  // The move starts once the program has taken the press; whoever runs it (the window manager)
  // moves the window with the pointer.
  ASSERT_TRUE(Until([&] { return got(pl::WM_ENTERSIZEMOVE); })) << "the press on the caption started no move";
  for (int step = 1; step < 6; ++step) desk::MoveTo({from.X + 10 * step, from.Y + 8 * step});
  const pl::POINT moved{before.Left + 60, before.Top + 48};
  EXPECT_TRUE(DragTo(mx, before.TopLeft(), {from.X + 60, from.Y + 48}, moved))
      << "on the screen the window is at " << desk::Origin(mx).X << "," << desk::Origin(mx).Y
      << ", not at " << moved.X << "," << moved.Y;
  desk::Release();
  EXPECT_TRUE(Until([&] {
    pl::RECT r{};
    pl::GetWindowRect(main, &r);
    return r.Left == moved.X && r.Top == moved.Y && r.Width() == before.Width();
  })) << "the layer did not follow the move";
  // The window still takes clicks where it now is.
  desk::Click(At(f.Form1->suiComboBox1));
  EXPECT_TRUE(Until([&] { return f.Form1->suiComboBox1->IsPopupVisible(); })) << "no click after the move";
  desk::Tap("Escape");
}

}  // namespace
