// The main window after a window manager moved it, under managers that put a frame with a title
// bar of their own around it (twm, awesome) and under one that leaves it unframed (openbox): the
// window stays where the manager put it, the layer's rectangle of it is the window's own area,
// clicks at the controls drawn under the pointer reach them, and a drag on the skinned caption
// moves the window by the pointer's distance (the manager runs that drag where it supports
// _NET_WM_MOVERESIZE, openbox; the layer does under twm and awesome).
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/tests/DesktopTestKit.h"
#include "media/tests/TestMedia.h"
#include "platform/testkit/Testkit.h"
#include "skin/forms/bsCaptionObjects.h"

namespace {

namespace desk = pl::testkit::desk;
using media::testmedia::TTestMedia;

std::string Text(pl::POINT P) { return std::to_string(P.X) + "," + std::to_string(P.Y); }
bool Same(pl::POINT A, pl::POINT B) { return A.X == B.X && A.Y == B.Y; }

// The layer's rectangle of the window begins where the display shows the window.
bool LayerFollows(pl::HWND Main) {
  pl::RECT r{};
  pl::GetWindowRect(Main, &r);
  return Same(r.TopLeft(), desk::Origin(desk::WindowOf(Main)));
}

std::string Where(pl::HWND Main) {
  pl::RECT r{};
  pl::GetWindowRect(Main, &r);
  return "the window shows at " + Text(desk::Origin(desk::WindowOf(Main))) + ", the layer has it at " +
         Text(r.TopLeft());
}

// Where the window draws a point that the layer gives in screen coordinates: the same place of
// the window, counted from where the display shows the window (which is elsewhere than the
// layer's rectangle when that is wrong).
pl::POINT Drawn(pl::HWND Main, pl::POINT LayerPoint) {
  pl::RECT r{};
  pl::GetWindowRect(Main, &r);
  const pl::POINT o = desk::Origin(desk::WindowOf(Main));
  return {o.X + LayerPoint.X - r.Left, o.Y + LayerPoint.Y - r.Top};
}

// Moves the main window by about (DX, DY), DX > 0, DY != 0, with the window manager's own means,
// as a person does: a drag on the manager's title bar where it frames the window (twm, awesome),
// else with Alt held (openbox's binding). Returns where the manager put the window, nothing when
// it did not move it with the pointer.
//
// A manager takes a drag when it handles the press, from where the pointer is then, which may be
// a step further on already (it reads the pointer, not the press). So the pointer first goes right
// by single pixels until the window follows, then on in steps to the end: the window keeps its
// place under the pointer from where the manager took the drag, which lies on the pointer's first
// row. The button goes up once the window shows the last step (the only one at the end's row), and
// the move is over when the manager lets the pointer go.
std::optional<pl::POINT> ManagerMove(pl::HWND Main, int DX, int DY) {
  const desk::XWindow w = desk::WindowOf(Main);
  const pl::RECT client = desk::Bounds(w), frame = desk::FrameBounds(w);
  const bool titleBar = client.Top - frame.Top >= 8;
  const pl::POINT from = titleBar ? pl::POINT{client.Left + client.Width() / 2, (frame.Top + client.Top) / 2}
                                  : pl::POINT{client.Left + client.Width() / 2, client.Top + client.Height() / 2};
  const pl::POINT start = desk::Origin(w);
  desk::MoveTo(from);
  if (!titleBar) desk::KeyDown("Alt_L");
  desk::Press();
  int nudged = 0, rocked = 0;
  const bool taken = DesktopChild::Until([&] {
    if (!Same(desk::Origin(w), start)) return true;
    if (nudged < DX) {
      desk::MoveTo({from.X + ++nudged, from.Y});
    } else {
      // A manager that handled the press after the last single step took the drag from there and
      // moves the window only on motion that comes after: the pointer rocks by a pixel.
      desk::MoveTo({from.X + DX - ++rocked % 2, from.Y});
    }
    return false;
  });
  for (int step = 1; step <= 5; ++step)
    desk::MoveTo({from.X + nudged + (DX - nudged) * step / 5, from.Y + DY * step / 5});
  const bool arrived = taken && DesktopChild::Until([&] { return desk::Origin(w).Y == start.Y + DY; });
  const pl::POINT put = desk::Origin(w);
  desk::Release();
  if (!titleBar) desk::KeyUp("Alt_L");
  // The manager holds the pointer until it has taken the release: a click before that is its own.
  const bool letGo = DesktopChild::Until([] { return !desk::PointerGrabbed(); });
  if (!letGo) ADD_FAILURE() << "the window manager did not let the pointer go after its move";
  if (!arrived || put.X > start.X + DX || put.X < start.X + DX - nudged) {
    ADD_FAILURE() << "pressed at " << Text(from) << (titleBar ? " on the title bar" : " with Alt")
                  << ", the window at " << Text(start) << (taken ? "" : " never followed") << "; the pointer went to "
                  << Text(pl::POINT{from.X + DX, from.Y + DY}) << " after " << nudged << " single steps, the window to "
                  << Text(put);
    return std::nullopt;
  }
  return put;
}

// A caption button's object of the main window's skin, by its command.
skin::TbsSkinStdButtonObject* CaptionButton(app::TForm1* W, skin::TbsStdCommand Command) {
  for (const auto& o : W->bsSkinForm1->ObjectList)
    if (auto* b = dynamic_cast<skin::TbsSkinStdButtonObject*>(o.get()); b && b->Command == Command) return b;
  return nullptr;
}

DESKTOP_TEST_PARENT_UNDER(ClicksReachTheDrawnControlsAfterTheManagerMovedTheWindow, Twm, "twm")
DESKTOP_TEST_PARENT_UNDER(ClicksReachTheDrawnControlsAfterTheManagerMovedTheWindow, Awesome, "awesome")
DESKTOP_TEST_PARENT_UNDER(ClicksReachTheDrawnControlsAfterTheManagerMovedTheWindow, Openbox, "openbox")
TEST_F(DesktopChild, DISABLED_ClicksReachTheDrawnControlsAfterTheManagerMovedTheWindow) {
  const app::TProgramForms f = Start();
  app::TForm1* w = f.Form1;
  const pl::HWND main = w->Handle();
  const pl::testkit::TempDir media("tolvane-managermove-");
  std::vector<pl::String> sources;
  for (int i = 0; i < 3; ++i)
    sources.push_back(media::testmedia::WriteTestMedia(media.Path(), TTestMedia::AviMpeg4Mp3, {},
                                                       std::to_string(i) + ".avi"));
  ASSERT_TRUE(AddSources(f, sources)) << "the add did not end";
  pl::TListItems* items = w->ReportListView1->Items();
  ASSERT_EQ(items->Count(), 3);
  ASSERT_TRUE(Until([&] { return LayerFollows(main); })) << Where(main);

  // Twice, so that the second move starts from a place the manager chose.
  for (const pl::POINT by : {pl::POINT{90, 70}, pl::POINT{60, -50}}) {
    const std::optional<pl::POINT> moved = ManagerMove(main, by.X, by.Y);
    ASSERT_TRUE(moved) << "the window manager did not move the window with the pointer: " << Where(main);
    EXPECT_TRUE(Until([&] { return Same(desk::Origin(desk::WindowOf(main)), *moved) && LayerFollows(main); }))
        << "after the manager's move to " << Text(*moved) << ": " << Where(main);
  }

  // The middle row, clicked where it is drawn, is the one selected (not the row below it).
  const pl::TRect row = items->Item(1)->DisplayRect(pl::drBounds);
  desk::Click(Drawn(main, At(w->ReportListView1, row.Left + 40, (row.Top + row.Bottom) / 2)));
  EXPECT_TRUE(Until([&] { return w->ReportListView1->Selected() == items->Item(1); }))
      << "selected: row " << (w->ReportListView1->Selected() ? w->ReportListView1->Selected()->Index() : -1);

  // The skin's "×" at its drawn place closes the window, which ends the program.
  skin::TbsSkinStdButtonObject* close = CaptionButton(w, skin::cmClose);
  ASSERT_NE(close, nullptr) << "the skin has no close button";
  const pl::TRect r = close->ObjectRect;
  const pl::POINT o = desk::Origin(desk::WindowOf(main));
  desk::Click({o.X + (r.Left + r.Right) / 2, o.Y + (r.Top + r.Bottom) / 2});
  ASSERT_EQ(pl::Application->MainForm(), w);
  EXPECT_TRUE(Until([] { return pl::Application->Terminated(); })) << "the skin's close button did not close the window";
}

DESKTOP_TEST_PARENT_UNDER(DraggingTheCaptionAfterTheManagerMovedTheWindowMovesItByThePointersDistance, Twm, "twm")
DESKTOP_TEST_PARENT_UNDER(DraggingTheCaptionAfterTheManagerMovedTheWindowMovesItByThePointersDistance, Awesome,
                          "awesome")
DESKTOP_TEST_PARENT_UNDER(DraggingTheCaptionAfterTheManagerMovedTheWindowMovesItByThePointersDistance, Openbox,
                          "openbox")
TEST_F(DesktopChild, DISABLED_DraggingTheCaptionAfterTheManagerMovedTheWindowMovesItByThePointersDistance) {
  const app::TProgramForms f = Start();
  const pl::HWND main = f.Form1->Handle();
  const desk::XWindow mx = desk::WindowOf(main);
  const std::optional<pl::POINT> put = ManagerMove(main, 90, 70);
  ASSERT_TRUE(put) << "the window manager did not move the window with the pointer";
  EXPECT_TRUE(Until([&] { return Same(desk::Origin(mx), *put) && LayerFollows(main); }))
      << "after the manager's move to " << Text(*put) << ": " << Where(main);
  for (const pl::POINT by : {pl::POINT{-70, 50}, pl::POINT{40, -80}}) {
    // The press goes where the caption is drawn; where the manager left the window is the start.
    const pl::POINT from = Drawn(main, CaptionPoint(main));
    const pl::POINT start = desk::Origin(mx), moved{start.X + by.X, start.Y + by.Y};
    ASSERT_TRUE(DragCaption(main, from, by)) << "the press on the caption started no move: " << Where(main);
    EXPECT_TRUE(Until([&] { return Same(desk::Origin(mx), moved) && LayerFollows(main); }))
        << "after a drag on the caption by " << Text(by) << " from " << Text(start) << ": " << Where(main);
  }
}

}  // namespace
