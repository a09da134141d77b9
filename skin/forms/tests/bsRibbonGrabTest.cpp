// Run by hand to look at the ribbon: writes a PNG of a form with a ribbon of three tabs (its
// current page scrolled, a hot tab, image buttons and MDI child buttons) and of a narrow ribbon
// whose tabs are squeezed, or of an MDI form whose maximized child put its buttons on the ribbon,
// in two of the program's skins and without a skin, to $TOLVANE_GRAB_PNG, e.g.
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

// F at (20, 20) of AWidth × AHeight with ACaption, its form-skinning component and a ribbon with
// the application button "文件", in SD (null: no skin).
TbsRibbon* RibbonForm(TForm* F, TbsSkinData* SD, int AWidth, int AHeight, const char* ACaption) {
  F->SetBounds(20, 20, AWidth, AHeight);
  F->SetCaption(ACaption);
  auto* fs = TComponent::Create<TbsSkinForm>(F);
  if (SD) fs->SetSkinData(SD);
  auto* r = TComponent::Create<TbsRibbon>(F);
  r->SetParent(F);
  r->SetSkinData(SD);
  r->SetAppButtonCaption("文件");
  return r;
}

TEST_F(RibbonGrab, DISABLED_TabsPagesAndSqueezedStrip) {
  const char* out = std::getenv("TOLVANE_GRAB_PNG");
  if (!out) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  TBitmap shot;
  formtest::StartSheet(shot, 1180, 820);
  int y = 10;
  formtest::ForEachGrabSkin([&](TbsSkinData* SD) {
    auto* f = TComponent::Create<TForm>(nullptr);
    TbsRibbon* r = RibbonForm(f, SD, 700, 250, "功能区 - 格式转换");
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
    TbsRibbon* n = RibbonForm(g, SD, 380, 180, "窄功能区");
    g->SetLeft(740);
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

// An MDI main form with a ribbon whose child is maximized through its form-skinning component:
// the child's close, restore and minimize buttons on the ribbon, left of the ribbon's own buttons.
TEST_F(RibbonGrab, DISABLED_MaximizedMDIChild) {
  const char* out = std::getenv("TOLVANE_GRAB_PNG");
  if (!out) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  TBitmap shot;
  formtest::StartSheet(shot, 740, 830);
  int y = 10;
  formtest::ForEachGrabSkin([&](TbsSkinData* SD) {
    TForm* main = nullptr;
    Application->CreateForm(&main);
    main->SetFormStyle(fsMDIForm);
    TbsRibbon* r = RibbonForm(main, SD, 700, 250, "功能区 - 多文档");
    r->SetButtonsImageList(formtest::MakeQuickImages(main));
    for (int i = 0; i < 2; ++i) r->Buttons()->Add()->SetImageIndex(i);
    for (const char* c : {"开始", "视图"}) r->Tabs()->Add()->Page()->SetCaption(c);
    r->SetTabIndex(0);
    main->Show();
    ProcessMessages();
    TForm* child = TCustomForm::Create<TForm>(Application);
    child->SetFormStyle(fsMDIChild);
    child->SetCaption("文档1");
    auto* cs = TComponent::Create<TbsSkinForm>(child);
    if (SD) cs->SetSkinData(SD);
    child->Show();
    ProcessMessages();
    cs->SetWindowState(wsMaximized);
    ProcessMessages();
    r->Repaint();
    ProcessMessages();
    formtest::PasteForm(shot, main, 10, y);
    formtest::HoldOnScreen();
    y += 270;
    delete child;
    delete main;
  });
  testkit::SaveGrabPng(shot, out);
}

}  // namespace
