// Run by hand to look at the combo boxes: writes a PNG to $TOLVANE_GRAB_PNG, e.g.
//   xvfb-run -a env QT_QPA_PLATFORM=xcb TOLVANE_GRAB_PNG=/tmp/combos.png skin_controls_tests
//     --gtest_also_run_disabled_tests --gtest_filter='SkinComboBoxGrab.*'
// One band per look (the program's skins "默认经典" and "黑色风格", then the default look): closed
// combo boxes (normal, focused, hot, disabled, edit style, tool button) and one with its list
// open below it, the list drawn where it shows on the screen.
#include <gtest/gtest.h>

#include <cstdlib>

#include "assets/Assets.h"
#include "platform/controls/Forms.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/GrabKit.h"
#include "skin/controls/bsSkinComboBox.h"
#include "skin/controls/bsSkinEdit.h"
#include "skin/controls/tests/GrabSkins.h"
#include "skin/core/bsSkinData.h"

using namespace pl;
using namespace skin;

namespace {

class SkinComboBoxGrab : public testkit::ControlTest {};

const char* const kRows[] = {"自动生成相应的新文件名", "直接覆盖该文件", "打开转换输出文件夹", "关闭计算机",
                             "播放提示音", "不做任何操作", "最低", "正常", "最高", "实时"};

TEST_F(SkinComboBoxGrab, DISABLED_ClosedAndOpen) {
  const char* out = std::getenv("TOLVANE_GRAB_PNG");
  if (!out) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  TForm* form = testkit::ShowBareForm(20, 20, 900, 3 * 200);
  TbsCompressedSkinList list(form);
  assets::LoadUserSkinList(list);
  const int skins[] = {0, 2};
  std::vector<TbsSkinData*> data;
  for (int s : skins) {
    auto* sd = testskin::ProgramSkin(form, list, s);
    data.push_back(sd);
  }
  data.push_back(nullptr);
  TbsSkinComboBox* focus = nullptr;
  std::vector<TbsSkinComboBox*> hot, open;
  for (std::size_t band = 0; band < data.size(); ++band) {
    const int y = 10 + static_cast<int>(band) * 200;
    for (int i = 0; i < 6; ++i) {
      auto* cb = TComponent::Create<TbsSkinComboBox>(form);
      cb->SetBounds(10 + (i % 3) * 190, y + (i / 3) * 34, 180, 22);
      cb->SetParent(form);
      for (const char* r : kRows) cb->Items()->Add(r);
      cb->SetSkinData(data[band]);
      cb->SetItemIndex(i % 3 == 0 ? 0 : 2);
      if (i == 1) focus = band == 0 ? cb : focus;
      if (i == 2) hot.push_back(cb);
      if (i == 3) cb->SetEnabled(false);
      if (i == 4) {
        cb->SetStyle(bscbEditStyle);
        cb->SetText("Tolvane视频输出");
      }
      if (i == 5) cb->SetToolButtonStyle(true);
    }
    auto* cb = TComponent::Create<TbsSkinComboBox>(form);
    cb->SetBounds(600, y, 200, 22);
    cb->SetParent(form);
    for (const char* r : kRows) cb->Items()->Add(r);
    cb->SetSkinData(data[band]);
    cb->SetItemIndex(1);
    open.push_back(cb);
  }
  ProcessMessages();
  if (focus) focus->SetFocus();
  for (TbsSkinComboBox* cb : hot) cb->Perform(CM_MOUSEENTER, 0, 0);
  for (TbsSkinComboBox* cb : open) {
    cb->DropDown();
    cb->ListBox()->SetItemIndex(4);  // the row under the mouse
  }
  form->Repaint();
  ProcessMessages();
  auto whole = testkit::Grab(form->Handle());
  ASSERT_TRUE(whole);
  testkit::DrawChildWindows(whole->Canvas(), form, 0, 0);
  const TPoint origin = form->ClientToScreen(TPoint{0, 0});
  for (TbsSkinComboBox* cb : open) {
    TbsPopupListBox* pl = cb->ListBox();
    RECT r;
    GetWindowRect(pl->Handle(), &r);
    if (auto part = testkit::Grab(pl->Handle())) {
      whole->Canvas()->Draw(r.Left - origin.X, r.Top - origin.Y, part.get());
      testkit::DrawChildWindows(whole->Canvas(), pl, r.Left - origin.X, r.Top - origin.Y);
    }
  }
  testkit::SaveGrabPng(*whole, out, testkit::GrabZoom());
  for (TbsSkinComboBox* cb : open) cb->CloseUp(false);
}

}  // namespace
