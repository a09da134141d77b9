// Run by hand to look at the skinned tree view: writes a PNG to $TOLVANE_GRAB_PNG, e.g.
//   xvfb-run -a env QT_QPA_PLATFORM=xcb TOLVANE_GRAB_PNG=/tmp/tree.png skin_controls_tests
//     --gtest_also_run_disabled_tests --gtest_filter='SkinTreeViewGrab.*'
// Left: the test skin with its skinned vertical bar; right: the default look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/GrabKit.h"
#include "skin/controls/bsSkinScrollBar.h"
#include "skin/controls/bsSkinTreeView.h"
#include "skin/controls/tests/TestListSkin.h"
#include "skin/controls/tests/TestSkinRange.h"

using namespace pl;
using namespace skin;

namespace {

class SkinTreeViewGrab : public testkit::ControlTest {};

TEST_F(SkinTreeViewGrab, DISABLED_FolderTree) {
  const char* out = std::getenv("TOLVANE_GRAB_PNG");
  if (!out) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  TForm* form = testkit::ShowBareForm(20, 20, 520, 176, testskin::kBackground);
  TbsSkinData* sd = testskin::MakeSkin(form);
  testskin::AddScrollBarElements(sd);
  auto e = std::make_unique<TbsDataSkinTreeView>("treeview");
  e->FontName = "Tahoma";
  e->FontHeight = 12;
  e->FontColor = testskin::kListText;
  e->BGColor = testskin::kListBG;
  sd->CtrlList.push_back(std::move(e));
  for (int look = 0; look < 2; ++look) {
    const int x = 12 + look * 256;
    auto* tree = TComponent::Create<TbsSkinTreeView>(form);
    tree->SetBounds(x, 12, 220, 150);
    tree->SetParent(form);
    auto* bar = TComponent::Create<TbsSkinScrollBar>(form);
    bar->SetKind(sbVertical);
    bar->SetSkinDataName("vscrollbar");
    bar->SetBounds(x + 220, 12, 17, 150);
    bar->SetParent(form);
    if (look == 0) bar->SetSkinData(sd);
    tree->SetVScrollBar(bar);
    TTreeNode* home = tree->Items()->Add(nullptr, "主文件夹");
    const char* folders[] = {"视频", "音乐", "图片", "文档", "下载", "桌面"};
    for (const char* f : folders) {
      TTreeNode* n = tree->Items()->AddChild(home, f);
      if (String(f) == "视频")
        for (const char* s : {"电影", "电视剧", "家庭录像", "手机拍摄"}) tree->Items()->AddChild(n, s);
    }
    tree->Items()->Add(nullptr, "计算机");
    tree->Items()->Add(nullptr, "网络");
    home->Expand(false);
    home->Item(0)->Expand(false);
    tree->SetSelected(home->Item(0)->Item(1));
    if (look == 0) tree->SetSkinData(sd);
  }
  form->Repaint();
  ProcessMessages();
  auto shot = std::make_unique<TBitmap>();
  shot->SetSize(520, 176);
  shot->Canvas()->Brush()->SetColor(testskin::kBackground);
  shot->Canvas()->FillRect({0, 0, 520, 176});
  if (auto whole = testkit::Grab(form->Handle())) shot->Canvas()->Draw(0, 0, whole.get());
  for (int i = 0; i < form->ControlCount(); ++i)
    if (auto* w = dynamic_cast<TWinControl*>(form->Controls(i)); w && w->Visible() && w->HandleAllocated())
      if (auto part = testkit::Grab(w->Handle())) shot->Canvas()->Draw(w->Left(), w->Top(), part.get());
  testkit::SaveGrabPng(*shot, out);
}

}  // namespace
