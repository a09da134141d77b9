// Run by hand to look at the skinned page control: writes a PNG to $TOLVANE_GRAB_PNG, e.g.
//   xvfb-run -a env QT_QPA_PLATFORM=xcb TOLVANE_GRAB_PNG=/tmp/tabs.png skin_controls_tests
//     --gtest_also_run_disabled_tests --gtest_filter='SkinPageControlGrab.*'
// Top row: the test skin, tabs at the top with close buttons (the second tab hot) and tabs on
// the left; bottom row: the default look, tabs at the bottom with close buttons and on the right.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/GrabKit.h"
#include "skin/controls/bsSkinLabels.h"
#include "skin/controls/bsSkinPageControl.h"
#include "skin/controls/tests/TestTabSkin.h"

using namespace pl;
using namespace skin;

namespace {

class SkinPageControlGrab : public testkit::ControlTest {};

TEST_F(SkinPageControlGrab, DISABLED_TabsInFourPositions) {
  const char* out = std::getenv("TOLVANE_GRAB_PNG");
  if (!out) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  TForm* form = testkit::ShowBareForm(20, 20, 760, 580, testskin::kBackground);
  TbsSkinData* sd = testskin::MakeSkin(form);
  testskin::AddTabElement(sd);

  const char* captions[] = {"视频格式", "音频格式", "移动设备", "网络视频", "高清视频", "游戏主机"};
  const TTabPosition positions[] = {tpTop, tpLeft, tpBottom, tpRight};
  for (int k = 0; k < 4; ++k) {
    auto* pc = TComponent::Create<TbsSkinPageControl>(form);
    pc->SetBounds(16 + (k % 2) * 372, 16 + (k / 2) * 282, 356, 266);
    pc->SetParent(form);
    pc->SetTabPosition(positions[k]);
    // The first control has more tabs than fit: its skinned up-down scrolls them.
    for (int i = 0; i < (k == 0 ? 6 : 4); ++i) {
      auto* s = TComponent::Create<TbsSkinTabSheet>(form);
      s->SetCaption(captions[i]);
      s->SetPageControl(pc);
      auto* l = TComponent::Create<TbsSkinStdLabel>(form);
      l->SetBounds(14, 14, 220, 20);
      l->SetCaption(String("第 ") + String(std::to_string(i + 1)) + " 页：" + captions[i]);
      l->SetParent(s);
    }
    if (k % 2 == 0) pc->SetShowCloseButtons(true);
    if (k < 2) pc->SetSkinData(sd);
    pc->SetActivePageIndex(k == 1 ? 2 : 0);
    ProcessMessages();
    // The second tab hot (its close button too on the close-button controls).
    const TRect r = pc->TabItemRect(1);
    pc->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(r.Left + r.Width() / 2, r.Top + r.Height() / 2));
    if (pc->ShowCloseButtons()) {
      auto* s = dynamic_cast<TbsSkinTabSheet*>(pc->Pages(1));
      const TRect b = s->ButtonRect;
      pc->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(r.Left + b.Left + 3, r.Top + b.Top + 3));
    }
    pc->Invalidate();
  }
  form->Repaint();
  ProcessMessages();
  auto shot = std::make_unique<TBitmap>();
  shot->SetSize(760, 580);
  testkit::DrawWindowTree(form, shot->Canvas(), 0, 0);
  testkit::SaveGrabPng(*shot, out, testkit::GrabZoom());
}

}  // namespace
