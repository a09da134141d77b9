// Dialogs under each window manager: the plain message box (Application->MessageBox) is a
// fixed-size modal dialog of the active form, with neither minimize nor maximize among the
// manager's functions for it; the skin dialog is modal for the manager too.
#include <algorithm>
#include <string>
#include <vector>

#include "app/desktop/tests/DesktopTestKit.h"
#include "app/options/OptionsForm.h"
#include "platform/core/Threads.h"
#include "skin/forms/bsSkinSelectDialog.h"

namespace {

namespace desk = pl::testkit::desk;

bool Lists(const std::vector<std::string>& Names, const std::string& Name) {
  return std::find(Names.begin(), Names.end(), Name) != Names.end();
}

std::string JoinedNames(const std::vector<std::string>& Names) {
  std::string s;
  for (const std::string& n : Names) s += (s.empty() ? "" : " ") + n;
  return s.empty() ? "(none)" : s;
}

// What the window manager is asked to do with the window, for a failure's message.
std::string HintsOf(desk::XWindow W) {
  const desk::SizeHints h = desk::NormalHints(W);
  const desk::MotifHints m = desk::Motif(W);
  return "under " + pl::testkit::WindowManagerName() + ": types " + JoinedNames(desk::WindowTypes(W)) + "; states " +
         JoinedNames(desk::WindowStates(W)) + "; actions " + JoinedNames(desk::AllowedActions(W)) + "; size hints min " +
         std::to_string(h.minWidth) + "x" + std::to_string(h.minHeight) + " max " + std::to_string(h.maxWidth) + "x" +
         std::to_string(h.maxHeight) + "; motif functions " +
         (m.hasFunctions ? std::to_string(m.functions) : "-") + " decorations " +
         (m.hasDecorations ? std::to_string(m.decorations) : "-");
}

// A point of Owner's frame that W does not cover.
pl::POINT OutsideOf(desk::XWindow W, pl::HWND Owner) {
  pl::RECT o{};
  pl::GetWindowRect(Owner, &o);
  const pl::POINT at = desk::Origin(W);
  for (const pl::POINT p : {pl::POINT{o.Left + 8, o.Bottom - 8}, pl::POINT{o.Right - 8, o.Bottom - 8}})
    if (p.Y < at.Y || p.X < at.X) return p;
  return {o.Left + 8, o.Bottom - 8};
}

// A mapped dialog of Owner as the manager sees it: a dialog, transient for Owner and modal. A
// manager that knows no modal state (jwm does not list _NET_WM_STATE_MODAL) drops it from the
// window's states: there the dialog must stay active and above Owner after a click on Owner.
void ExpectModalDialogOf(desk::XWindow W, pl::HWND Owner, const std::string& What) {
  const desk::XWindow ox = desk::WindowOf(Owner);
  EXPECT_TRUE(Lists(desk::WindowTypes(W), "_NET_WM_WINDOW_TYPE_DIALOG")) << What << " is no dialog " << HintsOf(W);
  EXPECT_EQ(desk::TransientFor(W), ox) << What << " is not transient for its owner";
  if (Lists(desk::SupportedHints(), "_NET_WM_STATE_MODAL")) {
    // The manager keeps the state property once the window is mapped and may write it late.
    EXPECT_TRUE(DesktopChild::Until([&] { return Lists(desk::WindowStates(W), "_NET_WM_STATE_MODAL"); }))
        << What << " is not modal " << HintsOf(W);
    return;
  }
  desk::Click(OutsideOf(W, Owner));
  DesktopChild::WindowManagerCaughtUp();
  EXPECT_TRUE(DesktopChild::Until([&] { return desk::ActiveWindow() == W && desk::StackedAbove(W, ox); }))
      << What << ": a click on its owner took over " << HintsOf(W);
}

// The plain message box over Owner: a fixed-size modal dialog of Owner whose frame offers
// neither minimize nor maximize. Return answers it; it is gone once the call returns.
void ExpectFixedModalBoxOver(pl::HWND Owner, const std::string& What) {
  const pl::String caption = "提示 " + What;
  desk::XWindow box = 0;
  pl::Queue([&] {
    const bool up = DesktopChild::Until([&] {
      box = desk::ActiveWindow();
      return box && desk::Title(box) == caption && desk::Viewable(box);
    });
    EXPECT_TRUE(up) << "the message box over " << What << " did not come up active";
    if (up) {
      const std::string what = "the message box over " + What;
      ExpectModalDialogOf(box, Owner, what);
      // Asked of every manager: no frame of the manager's (the box draws its caption with a
      // close button only), and no minimize or maximize function.
      const desk::MotifHints m = desk::Motif(box);
      EXPECT_TRUE(m.hasDecorations && m.decorations == 0) << what << " asks for a frame " << HintsOf(box);
      EXPECT_TRUE(m.hasFunctions && !(m.functions & (1 | 8 | 16)))  // all, minimize, maximize
          << what << " asks for minimize or maximize " << HintsOf(box);
      const desk::SizeHints h = desk::NormalHints(box);
      EXPECT_TRUE(h.minWidth > 0 && h.minWidth == h.maxWidth && h.minHeight > 0 && h.minHeight == h.maxHeight)
          << what << " is not of a fixed size " << HintsOf(box);
      // What the manager offers, once it manages the window. openbox offers minimize to every
      // dialog whatever its hints (it draws no button for it here: the box has no manager frame).
      const auto actions = [&] { return desk::AllowedActions(box); };
      EXPECT_TRUE(DesktopChild::Until([&] { return Lists(actions(), "_NET_WM_ACTION_CLOSE"); }))
          << what << ": the manager offers no close " << HintsOf(box);
      std::vector<const char*> refused = {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"};
      if (pl::testkit::WindowManagerName() != "openbox") refused.push_back("_NET_WM_ACTION_MINIMIZE");
      for (const char* a : refused) EXPECT_FALSE(Lists(actions(), a)) << what << " offers " << a << " " << HintsOf(box);
    }
    desk::Tap("Return");
  });
  EXPECT_EQ(pl::Application->MessageBox("消息", caption, pl::MB_OKCANCEL | pl::MB_ICONINFORMATION), pl::IDOK);
  EXPECT_FALSE(box && desk::Viewable(box)) << "the message box over " << What << " stays after it answered";
}

DESKTOP_TEST_UNDER_EACH_MANAGER(APlainMessageBoxIsAFixedModalDialogOfItsOwner) {
  const app::TProgramForms f = Start();
  ExpectFixedModalBoxOver(f.Form1->Handle(), "the main window");
  pl::Queue([&] {
    EXPECT_TRUE(Until([&] { return pl::GetActiveWindow() == f.Form8->Handle(); })) << "the options dialog is not active";
    ExpectFixedModalBoxOver(f.Form8->Handle(), "the options dialog");
    f.Form8->SetModalResult(pl::mrCancel);
  });
  f.Form8->ShowModal();
}

DESKTOP_TEST_UNDER_EACH_MANAGER(TheSkinDialogIsAModalDialogOfTheMainWindow) {
  const app::TProgramForms f = Start();
  skin::TbsSelectSkinDialog* d = f.Form1->bsSelectSkinDialog1;
  pl::Queue([&] {
    skin::TbsSelectSkinDlgForm* form = d->DlgFrm();
    ASSERT_NE(form, nullptr) << "the skin dialog did not show";
    const desk::XWindow dx = desk::WindowOf(form->Handle());
    EXPECT_TRUE(Until([&] { return desk::Viewable(dx); })) << "the skin dialog was not mapped";
    ExpectModalDialogOf(dx, f.Form1->Handle(), "the skin dialog");
    form->SetModalResult(pl::mrCancel);
  });
  f.Form1->ToolButton11Click(f.Form1->ToolButton11);
}

}  // namespace
