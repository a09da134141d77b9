// Run by hand to look at the application menu: writes a PNG of a form whose ribbon's application
// menu is open with a page shown and a hot command, and of a low form whose menu needs its scroll
// bar, in two of the program's skins and without a skin, to $TOLVANE_GRAB_PNG, e.g.
//   xvfb-run -a env QT_QPA_PLATFORM=xcb TOLVANE_GRAB_PNG=/tmp/appmenu.png skin_forms_tests
//     --gtest_also_run_disabled_tests --gtest_filter='AppMenuGrab.*'
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Format.h"
#include "platform/gfx/ImageList.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/GrabKit.h"
#include "skin/controls/bsSkinButton.h"
#include "skin/controls/bsSkinLabels.h"
#include "skin/core/bsSkinData.h"
#include "skin/forms/bsAppMenu.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/tests/FormTestSkin.h"
#include "skin/forms/tests/GrabHelpers.h"

using namespace pl;
using namespace skin;

namespace {

class AppMenuGrab : public testkit::ControlTest {};

struct TMenuForm {
  TForm* F;
  TbsRibbon* R;
  TbsAppMenu* M;
};

TMenuForm MakeForm(TbsSkinData* SD, int X, int W, int H, const char* Caption) {
  auto* f = TComponent::Create<TForm>(nullptr);
  f->SetBounds(X, 20, W, H);
  f->SetCaption(Caption);
  auto* fs = TComponent::Create<TbsSkinForm>(f);
  if (SD) fs->SetSkinData(SD);
  auto* r = TComponent::Create<TbsRibbon>(f);
  r->SetParent(f);
  r->SetSkinData(SD);
  r->SetAppButtonCaption("文件");
  for (const char* c : {"开始", "转换设置"}) r->Tabs()->Add()->Page()->SetCaption(c);
  auto* m = TComponent::Create<TbsAppMenu>(f);
  m->SetParent(f);
  m->SetSkinData(SD);
  m->SetItemWidth(150);
  m->SetItemImageList(formtest::MakeQuickImages(f));
  r->SetAppMenu(m);
  return {f, r, m};
}

TbsAppMenuItem* Command(TbsAppMenu* M, const char* Caption, int Glyph) {
  TbsAppMenuItem* i = M->Items()->Add();
  i->SetCaption(Caption);
  i->SetImageIndex(Glyph);
  return i;
}

TEST_F(AppMenuGrab, DISABLED_OpenMenuWithPageAndScrollBar) {
  const char* out = std::getenv("TOLVANE_GRAB_PNG");
  if (!out) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  TBitmap shot;
  formtest::StartSheet(shot, 1140, 1320);
  int y = 10;
  formtest::ForEachGrabSkin([&](TbsSkinData* SD) {
    // A menu with a page shown beside its items, the mouse over a command.
    TMenuForm a = MakeForm(SD, 20, 700, 420, "应用程序菜单 - 格式转换");
    TbsAppMenuItem* recent = a.M->Items()->Add();
    recent->SetCaption("最近的文件");
    Command(a.M, "新建任务", 0);
    Command(a.M, "打开文件", 1);
    Command(a.M, "另存为", 2)->SetEnabled(false);
    TbsAppMenuItem* options = a.M->Items()->Add();
    options->SetCaption("选项");
    Command(a.M, "退出", 2);
    TbsAppMenuPage* p = a.M->CreatePage();
    recent->SetPage(p);
    options->SetPage(a.M->CreatePage());
    a.M->SetActivePage(p);
    const char* files[] = {"1  旅行视频.mp4", "2  生日聚会.avi", "3  会议录像.mkv", "4  毕业典礼.mov"};
    for (int i = 0; i < 4; ++i) {
      auto* l = TComponent::Create<TbsSkinStdLabel>(a.F);
      l->SetParent(p);
      l->SetSkinData(SD);
      l->SetBounds(16, 16 + i * 30, 300, 22);
      l->SetCaption(files[i]);
    }
    auto* b = TComponent::Create<TbsSkinButton>(a.F);
    b->SetParent(p);
    b->SetSkinData(SD);
    b->SetBounds(16, 150, 110, 28);
    b->SetCaption("清除列表");
    a.F->Show();
    ProcessMessages();
    a.R->ShowAppMenu();
    ProcessMessages();
    a.M->Repaint();
    const TRect hot = a.M->Items()->Items(2)->ItemRect;
    a.M->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(hot.Left + 5, hot.Top + 5));
    ProcessMessages();
    formtest::PasteForm(shot, a.F, 10, y);

    // A low form: ten commands do not fit, so the menu shows its scroll bar.
    TMenuForm s = MakeForm(SD, 740, 380, 300, "滚动条");
    const char* cmds[] = {"新建任务", "打开文件", "添加文件夹", "保存列表", "导入列表", "转换全部", "暂停", "停止",
                          "打开输出文件夹", "退出"};
    for (int i = 0; i < 10; ++i) Command(s.M, cmds[i], i % 3);
    s.F->Show();
    ProcessMessages();
    s.R->ShowAppMenu();
    ProcessMessages();
    s.M->Perform(WM_KEYDOWN, VK_NEXT, 0);
    ProcessMessages();
    formtest::PasteForm(shot, s.F, 730, y);
    formtest::HoldOnScreen();
    y += 440;
    delete s.F;
    delete a.F;
  });
  testkit::SaveGrabPng(shot, out);
}

}  // namespace
