// Run by hand to look at the link labels and hints: writes a PNG to $TOLVANE_GRAB_PNG, e.g.
//   xvfb-run -a env QT_QPA_PLATFORM=xcb TOLVANE_GRAB_PNG=/tmp/hint.png skin_core_tests \
//     --gtest_also_run_disabled_tests --gtest_filter='SkinGrab.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/gfx/ImageCodecs.h"
#include "platform/testkit/ControlsTestkit.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinHint.h"
#include "skin/core/bsSkinLinkLabel.h"
#include "skin/core/bsSkinSections.h"

using namespace pl;
using namespace skin;

namespace {

class SkinGrab : public testkit::ControlTest {};

TEST_F(SkinGrab, DISABLED_LinkLabelsAndHints) {
  const char* out = std::getenv("TOLVANE_GRAB_PNG");
  if (!out) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  TForm* main = nullptr;
  Application->CreateForm(&main);
  main->SetBorderStyle(bsNone);
  main->SetBounds(40, 40, 460, 260);
  main->SetColor(clWhite);
  main->Show();
  ProcessMessages();
  const char* captions[] = {"访问主页", "联系我们"};
  for (int i = 0; i < 2; ++i) {
    auto* l = TComponent::Create<TbsSkinLinkLabel>(main);
    l->SetAutoSize(false);
    l->SetAlignment(taCenter);
    l->SetBounds(20 + i * 200, 20, 180, 40);
    l->SetGlowEffect(true);
    l->SetGlowSize(6);
    l->SetCaption(captions[i]);
    l->SetParent(main);
    if (i == 0) l->Perform(CM_MOUSEENTER, 0, 0);
  }
  // A skin hint picture: a light body in a dark rounded frame.
  auto* sd = TComponent::Create<TbsSkinData>(main);
  auto pic = std::make_unique<TBitmap>();
  pic->SetSize(40, 30);
  TCanvas* c = pic->Canvas();
  c->Brush()->SetColor(clWhite);
  c->FillRect({0, 0, 40, 30});
  c->Brush()->SetColor(static_cast<TColor>(0x00F4E8D8));
  c->Pen()->SetColor(static_cast<TColor>(0x00805030));
  c->RoundRect(0, 0, 40, 30, 8, 8);
  sd->FActivePictures.push_back(std::move(pic));
  TbsDataSkinHintWindow* hs = sd->HintWindow.get();
  hs->WindowPictureIndex = 0;
  hs->ClRect = {6, 5, 34, 25};
  hs->LTPoint = {6, 5};
  hs->RTPoint = {34, 5};
  hs->LBPoint = {6, 25};
  hs->RBPoint = {34, 25};
  hs->FontColor = static_cast<TColor>(0x00402010);
  sd->Empty = false;
  auto* hint = TComponent::Create<TbsSkinHint>(main);
  hint->SetSkinData(sd);
  hint->ActivateHint({60, 130}, "转换完成@共 3 个文件");
  ProcessMessages();
  std::unique_ptr<TBitmap> shot = testkit::Grab(main->Handle());
  ASSERT_TRUE(shot);
  TbsSkinHintWindow* w = hint->Window();
  if (auto part = testkit::Grab(w->Handle())) shot->Canvas()->Draw(w->Left() - 40, w->Top() - 40, part.get());
  // The default look beside it.
  hint->SetSkinData(nullptr);
  hint->ActivateHint({260, 130}, "转换完成@共 3 个文件");
  ProcessMessages();
  if (auto part = testkit::Grab(w->Handle())) shot->Canvas()->Draw(w->Left() - 40, w->Top() - 40, part.get());
  TPngImage png;
  png.Assign(shot.get());
  png.SaveToFile(out);
}

}  // namespace
