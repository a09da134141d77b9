// Run by hand to look at the self-drawn list and tree views, edits and list boxes in a skin:
// writes a PNG to $TOLVANE_GRAB_PNG, in the skin file $TOLVANE_GRAB_SKIN (a .skn container,
// e.g. build/assets/generated/skins/Blue.skn) or else the test skin:
//   xvfb-run -a env QT_QPA_PLATFORM=xcb TOLVANE_GRAB_PNG=/tmp/views.png
//     TOLVANE_GRAB_SKIN=build/assets/generated/skins/Blue.skn skin_controls_tests
//     --gtest_also_run_disabled_tests --gtest_filter='SkinViewsGrab.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/GrabKit.h"
#include "skin/controls/bsSkinEdit.h"
#include "skin/controls/bsSkinListBox.h"
#include "skin/controls/bsSkinListView.h"
#include "skin/controls/bsSkinScrollBar.h"
#include "skin/controls/bsSkinTreeView.h"
#include "skin/controls/tests/EditTestSkin.h"
#include "skin/controls/tests/GrabSkins.h"
#include "skin/controls/tests/TestListSkin.h"
#include "skin/controls/tests/TestSkinRange.h"
#include "skin/core/bsSkinData.h"

using namespace pl;
using namespace skin;

namespace {

class SkinViewsGrab : public testkit::ControlTest {};

// A 48 × 48 tile in AColor with a short label, on the list's background.
void AddTile(TImageList* AList, TColor AColor, const char* ALabel) {
  TBitmap b;
  testskin::DrawLabelledTile(b, clFuchsia, 3, AColor, ALabel);
  AList->AddMasked(&b, clFuchsia);
}

// 16 × 16 glyphs for the edit's image buttons: a magnifier and a cross.
void AddGlyphs(TImageList* AList, TColor AInk) {
  for (int g = 0; g < 2; ++g) {
    TBitmap b;
    b.SetSize(16, 16);
    b.Canvas()->Brush()->SetColor(clFuchsia);
    b.Canvas()->FillRect({0, 0, 16, 16});
    b.Canvas()->Pen()->SetColor(AInk);
    b.Canvas()->Pen()->SetWidth(2);
    if (g == 0) {
      b.Canvas()->Brush()->SetStyle(bsClear);
      b.Canvas()->Ellipse(2, 2, 11, 11);
      b.Canvas()->MoveTo(10, 10);
      b.Canvas()->LineTo(14, 14);
    } else {
      b.Canvas()->MoveTo(4, 4);
      b.Canvas()->LineTo(12, 12);
      b.Canvas()->MoveTo(12, 4);
      b.Canvas()->LineTo(4, 12);
    }
    AList->AddMasked(&b, clFuchsia);
  }
}

TEST_F(SkinViewsGrab, DISABLED_ControlsInASkin) {
  const char* out = std::getenv("TOLVANE_GRAB_PNG");
  if (!out) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  constexpr int W = 780, H = 560;
  TForm* form = testkit::ShowBareForm(20, 20, W, H);
  TbsSkinData* sd = nullptr;
  if (const char* skin = std::getenv("TOLVANE_GRAB_SKIN")) {
    sd = TComponent::Create<TbsSkinData>(form);
    sd->LoadFromCompressedFile(skin);
    ASSERT_FALSE(sd->Empty) << skin;
  } else {
    sd = testskin::MakeSkin(form);
    testskin::AddListViewElement(sd);
    testskin::AddEditElements(sd);
    testskin::AddScrollBarElements(sd);
    testskin::AddCheckRadioElements(sd);
    auto e = std::make_unique<TbsDataSkinTreeView>("treeview");
    e->FontName = "Tahoma";
    e->FontHeight = 12;
    e->FontColor = testskin::kListText;
    e->BGColor = testskin::kListBG;
    sd->CtrlList.push_back(std::move(e));
  }
  const TColor face = sd->SkinColors()->FcBtnFace;
  form->SetColor(face);

  const struct {
    TColor colour;
    const char* label;
    const char* caption;
    const char* size;
  } profiles[] = {
      {testskin::Rgb(0x2F, 0x7B, 0xE0), "MP4", "MP4 视频", "12 MB"},      {testskin::Rgb(0xE0, 0x6A, 0x2F), "AVI", "AVI 视频", "48 MB"},
      {testskin::Rgb(0x3C, 0xA0, 0x55), "WMV", "WMV 视频", "20 MB"},      {testskin::Rgb(0x8A, 0x4F, 0xC8), "MKV", "MKV 高清视频", "1.2 GB"},
      {testskin::Rgb(0xC8, 0x3C, 0x5A), "FLV", "FLV 网络视频", "8 MB"},   {testskin::Rgb(0x3A, 0x8F, 0xA8), "3GP", "3GP 手机视频", "3 MB"},
      {testskin::Rgb(0x55, 0x60, 0x70), "MOV", "MOV 视频", "64 MB"},      {testskin::Rgb(0xD9, 0xA0, 0x20), "MP3", "MP3 音频", "4 MB"},
  };
  auto* large = TComponent::Create<TImageList>(form);
  large->SetWidth(48);
  large->SetHeight(48);
  for (const auto& p : profiles) AddTile(large, p.colour, p.label);

  // Report view: check boxes, grid lines, a selected row in a focused list.
  auto* report = TComponent::Create<TbsSkinListView>(form);
  report->SetBounds(12, 12, 360, 170);
  report->SetParent(form);
  report->SetViewStyle(vsReport);
  report->HeaderSkinDataName = "resizetoolbutton";
  const char* heads[] = {"配置名称", "格式", "大小"};
  const int widths[] = {150, 80, 100};
  for (int i = 0; i < 3; ++i) {
    TListColumn* c = report->Columns()->Add();
    c->SetCaption(heads[i]);
    c->SetWidth(widths[i]);
    if (i == 2) c->SetAlignment(taRightJustify);
  }
  report->SetCheckboxes(true);
  for (int i = 0; i < 6; ++i) {
    TListItem* it = report->Items()->Add();
    it->SetCaption(profiles[i].caption);
    it->SubItems()->Add(profiles[i].label);
    it->SubItems()->Add(profiles[i].size);
    it->SetChecked(i % 3 != 1);
  }
  report->SetHideSelection(false);
  report->SetDrawSkinLines(true);
  report->SetSkinData(sd);
  report->SetDrawSkin(true);
  report->Items()->Item(2)->SetSelected(true);

  // Large icons, the format chooser's profile list, with its bar.
  auto* icons = TComponent::Create<TbsSkinListView>(form);
  icons->SetBounds(392, 12, 355, 250);
  icons->SetParent(form);
  icons->SetLargeImages(large);
  auto* bar = TComponent::Create<TbsSkinScrollBar>(form);
  bar->SetKind(sbVertical);
  bar->SetSkinDataName("vscrollbar");
  bar->SetBounds(392 + 355, 12, 19, 250);
  bar->SetParent(form);
  bar->SetSkinData(sd);
  icons->SetVScrollBar(bar);
  for (int r = 0; r < 2; ++r)
    for (int i = 0; i < 8; ++i) {
      TListItem* it = icons->Items()->Add();
      it->SetCaption(profiles[i].caption);
      it->SetImageIndex(i);
    }
  icons->SetHideSelection(false);
  icons->SetSkinData(sd);
  icons->SetDrawSkin(true);
  icons->Items()->Item(1)->SetSelected(true);
  icons->Items()->Item(1)->SetFocused(true);

  // A tree with lines and a selected node.
  auto* tree = TComponent::Create<TbsSkinTreeView>(form);
  tree->SetBounds(12, 196, 220, 190);
  tree->SetParent(form);
  TTreeNode* home = tree->Items()->Add(nullptr, "主文件夹");
  for (const char* f : {"视频", "音乐", "图片", "文档", "下载"}) {
    TTreeNode* n = tree->Items()->AddChild(home, f);
    if (String(f) == "视频")
      for (const char* s : {"电影", "电视剧", "家庭录像"}) tree->Items()->AddChild(n, s);
    if (String(f) == "音乐") tree->Items()->AddChild(n, "专辑");
  }
  tree->Items()->Add(nullptr, "计算机");
  tree->Items()->Add(nullptr, "网络");
  home->Expand(false);
  home->Item(0)->Expand(false);
  tree->SetSkinData(sd);
  tree->SetDrawSkin(true);
  tree->SetSelected(home->Item(0)->Item(1));

  // Edits: with the edit button, with image buttons, right-aligned.
  auto* glyphs = TComponent::Create<TImageList>(form);
  AddGlyphs(glyphs, testskin::Rgb(0x50, 0x5A, 0x68));
  const char* texts[] = {"C:\\Tolvane视频输出", "搜索配置", "1280"};
  for (int i = 0; i < 3; ++i) {
    auto* e = TComponent::Create<TbsSkinEdit>(form);
    e->SetBounds(250, 280 + i * 34, 130, 22);
    e->SetParent(form);
    e->SetText(texts[i]);
    if (i == 0) e->SetButtonMode(true);
    if (i == 1) {
      e->SetImages(glyphs);
      e->SetLeftImageIndex(0);
      e->SetRightImageIndex(1);
    }
    if (i == 2) e->SetAlignment(taRightJustify);
    e->SetSkinData(sd);
  }

  // List boxes with the caption bar and its buttons: in the skin (its element may have no
  // caption area) and in the default look; the second with a horizontal bar.
  for (int look = 0; look < 2; ++look) {
    auto* lb = TComponent::Create<TbsSkinListBox>(form);
    lb->SetBounds(392 + look * 190, 280, 180, 170);
    lb->SetParent(form);
    for (const auto& p : profiles) lb->Items()->Add(p.caption);
    lb->Items()->Add("C:\\Tolvane视频输出\\快照\\很长的文件名.png");
    lb->SetCaption("输出格式");
    lb->SetCaptionMode(true);
    lb->SetHorizontalExtent(look == 1);
    if (look == 0) lb->SetSkinData(sd);
    lb->SetItemIndex(3);
  }

  icons->SetFocus();
  form->Repaint();
  ProcessMessages();
  auto shot = std::make_unique<TBitmap>();
  shot->SetSize(W, H);
  shot->Canvas()->Brush()->SetColor(face);
  shot->Canvas()->FillRect({0, 0, W, H});
  testkit::DrawWindowTree(form, shot->Canvas(), 0, 0, testskin::DrawListViewHeader);
  testkit::SaveGrabPng(*shot, out);
}

}  // namespace
