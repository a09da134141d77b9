// Run by hand to look at the skinned dialogs: writes a PNG of the application's message box and
// of the skin selection dialog in two of the program's skins (and the message box without a
// skin) to $TOLVANE_GRAB_PNG, e.g.
//   xvfb-run -a env QT_QPA_PLATFORM=xcb TOLVANE_GRAB_PNG=/tmp/dialogs.png skin_forms_tests
//     --gtest_also_run_disabled_tests --gtest_filter='SkinDialogsGrab.*'
#include <gtest/gtest.h>

#include <cstdlib>

#include "assets/Assets.h"
#include "platform/core/Threads.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/GrabKit.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/bsSkinMessage.h"
#include "skin/forms/bsSkinSelectDialog.h"

using namespace pl;
using namespace skin;

namespace {

class SkinDialogsGrab : public testkit::ControlTest {};

// Draws the pictures of C's windowed children (recursively) over G, the picture of Top.
void DrawChildren(TBitmap& G, TWinControl* Top, TWinControl* C) {
  RECT tr;
  GetWindowRect(Top->Handle(), &tr);
  for (int i = 0; i < C->ControlCount(); ++i) {
    auto* w = dynamic_cast<TWinControl*>(C->Controls(i));
    if (!w || !w->HandleAllocated() || !w->Visible()) continue;
    RECT r;
    GetWindowRect(w->Handle(), &r);
    if (auto part = testkit::Grab(w->Handle())) G.Canvas()->Draw(r.Left - tr.Left, r.Top - tr.Top, part.get());
    DrawChildren(G, Top, w);
  }
}

// Copies the window's picture into Shot at (X, Y), leaving out what its region cuts away.
void Paste(TBitmap& Shot, TCustomForm* F, int X, int Y) {
  std::unique_ptr<TBitmap> g = testkit::Grab(F->Handle());
  ASSERT_TRUE(g);
  DrawChildren(*g, F, F);
  testkit::PasteThroughRegion(Shot, *g, F->Handle(), X, Y);
}

TEST_F(SkinDialogsGrab, DISABLED_MessageBoxAndSkinDialog) {
  const char* out = std::getenv("TOLVANE_GRAB_PNG");
  if (!out) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  TBitmap shot;
  shot.SetSize(1000, 760);
  shot.Canvas()->Brush()->SetColor(static_cast<TColor>(0x00504030));
  shot.Canvas()->FillRect({0, 0, 1000, 760});

  TbsCompressedSkinList list(nullptr);
  assets::LoadUserSkinList(list);
  int y = 10;
  for (int skinIndex : {-1, 0, 2}) {
    TbsSkinData sd(nullptr);
    if (skinIndex >= 0) {
      sd.SetSkinIndex(skinIndex);
      sd.SetSkinList(&list);
    }
    TbsSkinMessage msg(nullptr);
    msg.SetSkinData(skinIndex >= 0 ? &sd : nullptr);
    msg.SetCtrlSkinData(skinIndex >= 0 ? &sd : nullptr);
    TFont arial;
    arial.SetName("Arial");
    arial.SetHeight(14);
    msg.SetDefaultFont(&arial);
    msg.SetDefaultButtonFont(&arial);
    int h = 0;
    Queue([&] {
      for (int i = 0; i < Screen->FormCount(); ++i)
        if (auto* f = dynamic_cast<TbsMessageForm*>(Screen->Forms(i))) {
          ProcessMessages();
          Paste(shot, f, 10, y);
          h = f->Height();
          f->SetModalResult(mrOk);
        }
    });
    msg.MessageDlg2("视频转换完成！输出文件已保存到输出目录。", "提示", mtInformation, {mbOK}, 0);
    if (skinIndex >= 0) {
      TbsSelectSkinDialog dlg(nullptr);
      dlg.SetSkinList(&list);
      dlg.SetSkinData(&sd);
      dlg.SetCtrlSkinData(&sd);
      dlg.Title = "选择皮肤";
      Queue([&] {
        TbsSelectSkinDlgForm* f = dlg.DlgFrm();
        ASSERT_NE(f, nullptr);
        ProcessMessages();
        Paste(shot, f, 440, y);
        h = std::max(h, f->Height());
        f->SetModalResult(mrCancel);
      });
      dlg.Execute(skinIndex == 0 ? 1 : 4);
    }
    y += h + 20;
  }
  testkit::SaveGrabPng(shot, out);
}

}  // namespace

namespace {

// The system menu of a skinned form opened by Alt+Space, to $TOLVANE_GRAB_PNG as above.
TEST_F(SkinDialogsGrab, DISABLED_SystemMenu) {
  const char* out = std::getenv("TOLVANE_GRAB_PNG");
  if (!out) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  TBitmap shot;
  shot.SetSize(700, 360);
  shot.Canvas()->Brush()->SetColor(static_cast<TColor>(0x00504030));
  shot.Canvas()->FillRect({0, 0, 700, 360});
  TbsCompressedSkinList list(nullptr);
  assets::LoadUserSkinList(list);
  int x = 10;
  for (int skinIndex : {0, 2}) {
    TbsSkinData sd(nullptr);
    sd.SetSkinIndex(skinIndex);
    sd.SetSkinList(&list);
    auto* f = TComponent::Create<TForm>(nullptr);
    f->SetBounds(x + 40, 40, 320, 260);
    f->SetCaption("格式转换");
    auto* bsf = TComponent::Create<TbsSkinForm>(f);
    bsf->SetBorderIcons({skin::biSystemMenu, skin::biMinimize, skin::biMaximize, skin::biRollUp,
                         skin::biMinimizeToTray});
    bsf->SetSkinData(&sd);
    f->Show();
    SetForegroundWindow(f->Handle());
    ProcessMessages();
    bsf->PopupSysMenu(f->Left() + 30, f->Top() + 60);
    ProcessMessages();
    Paste(shot, f, x, 10);
    if (TbsSkinPopupWindow* w = bsf->SkinMenu()->DeepestWindow()) {
      if (auto g = testkit::Grab(w->Handle())) shot.Canvas()->Draw(x + w->Left() - f->Left(), 10 + w->Top() - f->Top(), g.get());
    }
    bsf->SkinMenu()->Hide();
    ProcessMessages();
    delete f;
    x += 340;
  }
  testkit::SaveGrabPng(shot, out);
}

}  // namespace
