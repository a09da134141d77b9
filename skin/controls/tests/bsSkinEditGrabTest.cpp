// Run by hand to look at the edits and up-downs: writes a PNG to $TOLVANE_GRAB_PNG, e.g.
//   xvfb-run -a env QT_QPA_PLATFORM=xcb TOLVANE_GRAB_PNG=/tmp/edits.png skin_controls_tests
//     --gtest_also_run_disabled_tests --gtest_filter='SkinEditGrab.*'
// With $TOLVANE_GRAB_SKIN (a .skn container) row 1 uses that skin instead of the test skin.
// Row 1: the skin; row 2: the default look. Each row: a normal, a focused, a read-only, a
// button and a numeric edit, then up-downs (normal, hovered, pressed); below, list boxes with
// Chinese rows (skinned, default), one scrolled with its skinned bar.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/controls/Forms.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/GrabKit.h"
#include "skin/controls/bsSkinEdit.h"
#include "skin/controls/bsSkinListBox.h"
#include "skin/controls/bsSkinUpDown.h"
#include "skin/controls/tests/EditTestSkin.h"

using namespace pl;
using namespace skin;

namespace {

class SkinEditGrab : public testkit::ControlTest {};

TEST_F(SkinEditGrab, DISABLED_EditsAndUpDowns) {
  const char* out = std::getenv("TOLVANE_GRAB_PNG");
  if (!out) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  TForm* form = testkit::ShowBareForm(20, 20, 760, 250, testskin::kBackground);
  TbsSkinData* sd = nullptr;
  if (const char* skin = std::getenv("TOLVANE_GRAB_SKIN")) {
    sd = TComponent::Create<TbsSkinData>(form);
    sd->LoadFromCompressedFile(skin);
    ASSERT_FALSE(sd->Empty) << skin;
    form->SetColor(sd->SkinColors()->cBtnFace());
  } else {
    sd = testskin::MakeSkin(form);
    testskin::AddEditElements(sd);
  }
  TbsSkinEdit* focus = nullptr;
  std::vector<TbsSkinUpDown*> pressed, hovered;
  for (int look = 0; look < 2; ++look) {
    TbsSkinData* data = look == 0 ? sd : nullptr;
    const int y = 14 + look * 50;
    const char* texts[] = {"输入文件名", "D:/我的视频/输出", "C:/转换后的文件", "浏览文件夹…"};
    for (int i = 0; i < 4; ++i) {
      auto* e = TComponent::Create<TbsSkinEdit>(form);
      e->SetBounds(10 + i * 130, y, 120, 22);
      e->SetParent(form);
      e->SetText(texts[i]);
      e->SetSelStart(0);
      e->SetSelLength(0);
      if (i == 2) e->SetReadOnly(true);
      if (i == 3) e->SetButtonMode(true);
      e->SetSkinData(data);
      if (i == 1 && look == 0) focus = e;
    }
    auto* n = TComponent::Create<TbsSkinNumEdit>(form);
    n->SetBounds(530, y + 2, 60, 20);
    n->SetParent(form);
    n->SetText("-12.5");
    for (int i = 0; i < 3; ++i) {
      auto* u = TComponent::Create<TbsSkinUpDown>(form);
      u->SetBounds(600 + i * 54, y, 50, 24);
      u->SetParent(form);
      u->SetSkinData(data);
      if (i == 1) hovered.push_back(u);
      if (i == 2) pressed.push_back(u);
    }
  }
  const char* rows[] = {"家庭录像.mp4", "毕业典礼.avi", "旅行日记.mkv", "音乐会现场.mov",
                        "生日聚会.wmv", "会议记录.flv", "动画短片.mpg", "风景.3gp"};
  TbsSkinListBox* scrolled = nullptr;
  for (int look = 0; look < 2; ++look) {
    for (int k = 0; k < 2; ++k) {
      auto* lb = TComponent::Create<TbsSkinListBox>(form);
      lb->SetBounds(10 + look * 330 + k * 165, 110, 155, 126);
      lb->SetParent(form);
      for (int i = 0; i < (k == 0 ? 4 : 8); ++i) lb->Items()->Add(rows[i]);
      lb->SetSkinData(look == 0 ? sd : nullptr);
      lb->UpDateScrollBar();
      lb->SetItemIndex(1);
      if (k == 1) scrolled = lb;
    }
  }
  ProcessMessages();
  if (scrolled) scrolled->SetTopIndex(2);
  if (focus) focus->SetFocus();
  ProcessMessages();
  for (TbsSkinUpDown* u : hovered) u->Perform(WM_MOUSEMOVE, 0, MAKELONG(40, 10));
  for (TbsSkinUpDown* u : pressed) {
    u->Perform(WM_MOUSEMOVE, 0, MAKELONG(10, 10));
    u->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(10, 10));
  }
  form->Repaint();
  ProcessMessages();
  auto whole = testkit::Grab(form->Handle());
  ASSERT_TRUE(whole);
  testkit::DrawChildWindows(whole->Canvas(), form, 0, 0);
  for (TbsSkinUpDown* u : pressed) u->Perform(WM_LBUTTONUP, 0, MAKELONG(10, 10));
  testkit::SaveGrabPng(*whole, out, testkit::GrabZoom());
}

}  // namespace
