// Run by hand to look at the forms: writes PNGs of the main window at start-up, the format
// chooser, the options dialog (for a video and an audio profile), the about box, the skin chooser
// and the main window in the other skins next to $TOLVANE_GRAB_PNG ("-main", "-chooser",
// "-options", "-options-audio", "-about", "-skins", "-folder", "-menu-add", "-menu-help",
// "-main-skinN", "-chooser-skin2", "-options-skin2", "-about-skin2" before ".png"):
//   xvfb-run -a -s '-screen 0 1280x1024x24' env QT_QPA_PLATFORM=xcb TOLVANE_GRAB_PNG=/tmp/app.png
//     tolvane_app_tests --gtest_also_run_disabled_tests --gtest_filter='AppGrab.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "app/tests/AppTestKit.h"
#include "platform/gfx/ImageCodecs.h"
#include "platform/testkit/Testkit.h"

namespace apptest {
namespace {

class AppGrab : public AppTest {};

TEST_F(AppGrab, DISABLED_Forms) {
  if (!std::getenv("TOLVANE_GRAB_PNG")) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  app::TProgramForms f = Start();
  f.Form1->Show();
  SaveForm(f.Form1, "-main");
  for (auto [button, suffix] : {std::pair{f.Form1->ToolButton1, "-menu-add"}, std::pair{f.Form1->bsSkinMenuButton1, "-menu-help"}}) {
    button->TrackMenu();
    pl::ProcessMessages();
    skin::TbsSkinPopupWindow* w = f.Form1->bsSkinForm1->SkinMenu()->DeepestWindow();
    ASSERT_NE(w, nullptr);
    SaveWindow(w->Handle(), suffix);
    f.Form1->bsSkinForm1->SkinMenu()->Hide();
    pl::ProcessMessages();
  }
  f.Form7->Show();
  SaveForm(f.Form7, "-chooser");
  f.Form7->bsSkinButtonsBar1->SetItemIndex(0, 13);
  SaveForm(f.Form7, "-chooser-audio");
  f.Form7->Hide();
  f.Form1->AFileName = "/v/clip.mkv";
  f.Form1->VideoSelectType = 800;
  f.Form8->Show();
  SaveForm(f.Form8, "-options");
  f.Form8->Hide();
  f.Form1->VideoSelectType = 200;
  f.Form8->Show();
  SaveForm(f.Form8, "-options-audio");
  f.Form8->Hide();
  f.Form4->Show();
  SaveForm(f.Form4, "-about");
  f.Form4->Hide();
  WhenModal([&] {
    skin::TbsSelectSkinDlgForm* d = f.Form1->bsSelectSkinDialog1->DlgFrm();
    ASSERT_NE(d, nullptr);
    d->SkinsListBox->SetItemIndex(2);
    d->SLBOnChange(d->SkinsListBox);
    SaveForm(d, "-skins");
    d->CancelButton->ButtonClick();
  });
  f.Form1->ToolButton11Click(nullptr);
  WhenModal([&] {
    skin::TbsSelDirDlgForm* d = f.Form1->bsSkinSelectDirectoryDialog2->DialogForm();
    ASSERT_NE(d, nullptr);
    SaveForm(d, "-folder");
    d->CancelButton->ButtonClick();
  });
  f.Form1->suiButton3Click(nullptr);
  for (int skin = 1; skin < 6; ++skin) {
    f.Form1->bsSkinData1->SetSkinIndex(skin);
    SaveForm(f.Form1, "-main-skin" + std::to_string(skin));
  }
  f.Form1->bsSkinData1->SetSkinIndex(2);
  f.Form7->Show();
  SaveForm(f.Form7, "-chooser-skin2");
  f.Form7->Hide();
  f.Form8->Show();
  SaveForm(f.Form8, "-options-skin2");
  f.Form8->Hide();
  f.Form4->Show();
  SaveForm(f.Form4, "-about-skin2");
}

}  // namespace
}  // namespace apptest
