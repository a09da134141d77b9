// Run by hand to look at the skinned list view: writes a PNG to $TOLVANE_GRAB_PNG, e.g.
//   xvfb-run -a env QT_QPA_PLATFORM=xcb TOLVANE_GRAB_PNG=/tmp/lists.png skin_controls_tests
//     --gtest_also_run_disabled_tests --gtest_filter='SkinListViewGrab.*'
// Left: the profile list in large icons with its skinned vertical bar (test skin); right, top:
// the same in the default look; right, bottom: a report view with its skinned header.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/GrabKit.h"
#include "skin/controls/bsSkinListView.h"
#include "skin/controls/bsSkinScrollBar.h"
#include "skin/controls/tests/GrabSkins.h"
#include "skin/controls/tests/TestListSkin.h"
#include "skin/controls/tests/TestSkinRange.h"

using namespace pl;
using namespace skin;

namespace {

class SkinListViewGrab : public testkit::ControlTest {};

// A 48 × 48 picture: a glossy rounded tile in AColor with a short label.
void AddPicture(TImageList* AList, TColor AColor, const char* ALabel) {
  TBitmap b;
  testskin::DrawLabelledTile(b, clWhite, 2, AColor, ALabel);
  AList->Add(&b, nullptr);
}

TEST_F(SkinListViewGrab, DISABLED_ProfileListInLargeIcons) {
  const char* out = std::getenv("TOLVANE_GRAB_PNG");
  if (!out) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  TForm* form = testkit::ShowBareForm(20, 20, 760, 420, testskin::kBackground);
  TbsSkinData* sd = testskin::MakeSkin(form);
  testskin::AddListViewElement(sd);
  testskin::AddScrollBarElements(sd);
  auto* large = TComponent::Create<TImageList>(form);
  large->SetWidth(48);
  large->SetHeight(48);
  const struct {
    TColor colour;
    const char* label;
    const char* caption;
  } profiles[] = {
      {testskin::Rgb(0x2F, 0x7B, 0xE0), "MP4", "MP4 视频"},      {testskin::Rgb(0xE0, 0x6A, 0x2F), "AVI", "AVI 视频"},
      {testskin::Rgb(0x3C, 0xA0, 0x55), "WMV", "WMV 视频"},      {testskin::Rgb(0x8A, 0x4F, 0xC8), "MKV", "MKV 高清视频"},
      {testskin::Rgb(0xC8, 0x3C, 0x5A), "FLV", "FLV 网络视频"},  {testskin::Rgb(0x3A, 0x8F, 0xA8), "3GP", "3GP 手机视频"},
      {testskin::Rgb(0x55, 0x60, 0x70), "MOV", "MOV 视频"},      {testskin::Rgb(0xD9, 0xA0, 0x20), "MP3", "MP3 音频"},
      {testskin::Rgb(0x20, 0x9A, 0x8A), "AAC", "AAC 音频"},      {testskin::Rgb(0x6A, 0x7A, 0xD0), "WAV", "WAV 无损音频"},
      {testskin::Rgb(0xB0, 0x50, 0x30), "DVD", "DVD 光盘视频"},  {testskin::Rgb(0x40, 0x70, 0xB0), "GIF", "GIF 动画"},
      {testskin::Rgb(0x2F, 0x7B, 0xE0), "MP4", "iPad 视频"},     {testskin::Rgb(0x3C, 0xA0, 0x55), "PSP", "PSP 游戏机视频"},
      {testskin::Rgb(0xC8, 0x3C, 0x5A), "OGG", "OGG 音频"},      {testskin::Rgb(0x8A, 0x4F, 0xC8), "M4A", "M4A 音频"},
  };
  for (const auto& p : profiles) AddPicture(large, p.colour, p.label);

  for (int look = 0; look < 2; ++look) {
    auto* lv = TComponent::Create<TbsSkinListView>(form);
    const int x = look == 0 ? 12 : 392, w = look == 0 ? 340 : 340, h = look == 0 ? 396 : 190;
    lv->SetBounds(x, 12, w, h);
    lv->SetParent(form);
    lv->SetLargeImages(large);
    auto* bar = TComponent::Create<TbsSkinScrollBar>(form);
    bar->SetKind(sbVertical);
    bar->SetSkinDataName("vscrollbar");
    bar->SetBounds(x + w, 12, 17, h);
    bar->SetParent(form);
    if (look == 0) bar->SetSkinData(sd);
    lv->SetVScrollBar(bar);
    for (int i = 0; i < 16; ++i) {
      TListItem* it = lv->Items()->Add();
      it->SetCaption(profiles[i].caption);
      it->SetImageIndex(i);
    }
    if (look == 0) lv->SetSkinData(sd);
    lv->SetHideSelection(false);
    lv->Items()->Item(1)->SetSelected(true);
    lv->Repaint();
  }
  auto* report = TComponent::Create<TbsSkinListView>(form);
  report->SetBounds(392, 216, 357, 192);
  report->SetParent(form);
  report->SetViewStyle(vsReport);
  const char* heads[] = {"配置名称", "格式", "大小"};
  const int widths[] = {150, 80, 100};
  for (int i = 0; i < 3; ++i) {
    TListColumn* c = report->Columns()->Add();
    c->SetCaption(heads[i]);
    c->SetWidth(widths[i]);
    if (i == 2) c->SetAlignment(taRightJustify);
  }
  for (int i = 0; i < 6; ++i) {
    TListItem* it = report->Items()->Add();
    it->SetCaption(profiles[i].caption);
    it->SubItems()->Add(profiles[i].label);
    it->SubItems()->Add(String(std::to_string(12 + i * 7)) + " MB");
  }
  report->HeaderSkinDataName = "button";
  report->SetSkinData(sd);
  form->Repaint();
  ProcessMessages();
  auto shot = std::make_unique<TBitmap>();
  shot->SetSize(760, 420);
  shot->Canvas()->Brush()->SetColor(testskin::kBackground);
  shot->Canvas()->FillRect({0, 0, 760, 420});
  testkit::DrawWindowTree(form, shot->Canvas(), 0, 0, testskin::DrawListViewHeader);
  testkit::SaveGrabPng(*shot, out);
}

}  // namespace
