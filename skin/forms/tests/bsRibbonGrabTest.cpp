// Run by hand to look at the ribbon: writes a PNG of a form with a ribbon of three tabs (its
// current page scrolled, a hot tab, image buttons and MDI child buttons) and of a narrow ribbon
// whose tabs are squeezed, in two of the program's skins and without a skin, to
// $TOLVANE_GRAB_PNG, e.g.
//   xvfb-run -a env QT_QPA_PLATFORM=xcb TOLVANE_GRAB_PNG=/tmp/ribbon.png skin_forms_tests
//     --gtest_also_run_disabled_tests --gtest_filter='RibbonGrab.*'
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Format.h"
#include "platform/gfx/ImageList.h"
#include "platform/stdctrls/Edit.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/GrabKit.h"
#include "skin/controls/bsSkinButton.h"
#include "skin/controls/bsSkinMenuButton.h"
#include "skin/core/bsSkinData.h"
#include "skin/forms/bsRibbon.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/tests/FormTestSkin.h"
#include "skin/forms/tests/GrabHelpers.h"

using namespace pl;
using namespace skin;

namespace {

class RibbonGrab : public testkit::ControlTest {};

TEST_F(RibbonGrab, DISABLED_TabsPagesAndSqueezedStrip) {
  const char* out = std::getenv("TOLVANE_GRAB_PNG");
  if (!out) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  TBitmap shot;
  formtest::StartSheet(shot, 1180, 820);
  int y = 10;
  formtest::ForEachGrabSkin([&](TbsSkinData* SD) {
    auto* f = TComponent::Create<TForm>(nullptr);
    f->SetBounds(20, 20, 700, 250);
    f->SetCaption("功能区 - 格式转换");
    auto* fs = TComponent::Create<TbsSkinForm>(f);
    if (SD) fs->SetSkinData(SD);
    auto* r = TComponent::Create<TbsRibbon>(f);
    r->SetParent(f);
    r->SetSkinData(SD);
    r->SetAppButtonCaption("文件");
    r->SetButtonsImageList(formtest::MakeQuickImages(f));
    for (int i = 0; i < 3; ++i) {
      TbsRibbonButtonItem* b = r->Buttons()->Add();
      b->SetImageIndex(i);
    }
    const char* caps[] = {"开始", "转换设置", "视图"};
    TbsRibbonPage* pages[3];
    for (int i = 0; i < 3; ++i) {
      pages[i] = r->Tabs()->Add()->Page();
      pages[i]->SetCaption(caps[i]);
    }
    for (int i = 0; i < 7; ++i) {
      auto* b = TComponent::Create<TbsSkinButton>(f);
      b->SetParent(pages[0]);
      b->SetSkinData(SD);
      b->SetBounds(8 + i * 100, 12, 92, 60);
      b->SetCaption(String("按钮 ") + IntToStr(i + 1));
    }
    r->SetTabIndex(0);
    pages[0]->GetScrollInfo();
    pages[0]->ScrollStep(1);
    // A maximized MDI child's buttons beside the ribbon's own.
    r->MDIChildMaximize();
    f->Show();
    ProcessMessages();
    // The mouse over the third tab.
    r->Repaint();
    const TRect hot = r->Tabs()->Items(2)->ItemRect;
    r->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(hot.Left + 5, hot.Top + 5));
    ProcessMessages();
    formtest::PasteForm(shot, f, 10, y);

    // A narrow ribbon: five tabs squeezed with dividers.
    auto* g = TComponent::Create<TForm>(nullptr);
    g->SetBounds(740, 20, 380, 180);
    g->SetCaption("窄功能区");
    auto* gs = TComponent::Create<TbsSkinForm>(g);
    if (SD) gs->SetSkinData(SD);
    auto* n = TComponent::Create<TbsRibbon>(g);
    n->SetParent(g);
    n->SetSkinData(SD);
    n->SetAppButtonCaption("文件");
    for (const char* c : {"开始", "插入", "页面布局", "引用与目录", "审阅与批注"}) n->Tabs()->Add()->Page()->SetCaption(c);
    n->SetTabIndex(1);
    g->Show();
    ProcessMessages();
    n->SetFocus();
    ProcessMessages();
    formtest::PasteForm(shot, g, 730, y);
    formtest::HoldOnScreen();
    y += 270;
    delete g;
    delete f;
  });
  testkit::SaveGrabPng(shot, out);
}

}  // namespace
