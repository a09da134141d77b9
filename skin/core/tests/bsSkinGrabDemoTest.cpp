// Run by hand to look at the link labels, hints and glow texts: writes a PNG to $TOLVANE_GRAB_PNG, e.g.
//   xvfb-run -a env QT_QPA_PLATFORM=xcb TOLVANE_GRAB_PNG=/tmp/hint.png skin_core_tests
//     --gtest_also_run_disabled_tests --gtest_filter='SkinGrab.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/gfx/GdiText.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/GrabKit.h"
#include "skin/core/bsGlowText.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinHint.h"
#include "skin/core/bsSkinLinkLabel.h"
#include "skin/core/bsSkinSections.h"

using namespace pl;
using namespace skin;

namespace {

class SkinGrab : public testkit::ControlTest {};

// A 16 x 16 glyph: a green disc on a white key colour.
std::unique_ptr<TCustomImageList> DiscList() {
  auto list = std::make_unique<TCustomImageList>(nullptr, 16, 16);
  TBitmap g;
  g.SetSize(16, 16);
  g.Canvas()->Brush()->SetColor(clWhite);
  g.Canvas()->FillRect({0, 0, 16, 16});
  g.Canvas()->Brush()->SetColor(static_cast<TColor>(0x0030A030));
  g.Canvas()->Pen()->SetColor(static_cast<TColor>(0x00207020));
  g.Canvas()->Ellipse(1, 1, 15, 15);
  list->AddMasked(&g, clWhite);
  return list;
}

// Every text effect in one strip.
class TEffects : public TGraphicControl {
 public:
  PL_CLASS(TEffects, TGraphicControl)
  explicit TEffects(TComponent* AOwner) : TGraphicControl(AOwner) {}
  TCustomImageList* List = nullptr;

 protected:
  void Paint() override {
    TCanvas* c = Canvas();
    c->Brush()->SetColor(static_cast<TColor>(0x00503820));
    c->FillRect({0, 0, Width(), Height()});
    c->Font()->SetName("Tahoma");
    c->Font()->SetHeight(-18);
    c->Font()->SetStyle(TFontStyles{fsBold});
    c->Font()->SetColor(clWhite);
    const UINT f = DT_SINGLELINE | DT_CENTER | DT_VCENTER;
    DrawGlowText(c, {10, 10, 140, 40}, "光晕文字", f, 0, static_cast<TColor>(0x0000C0FF), 5);
    DrawOutlineGlowText(c, {150, 10, 280, 40}, "描边光晕", f, 0, clBlack, 3);
    DrawVistaGlowText(c, {290, 10, 420, 40}, "玻璃标题", f, static_cast<TColor>(0x00F0D0A0));
    DrawReflectionText(c, {10, 55, 140, 85}, "倒影文字", f, 1, clWhite);
    c->Font()->SetHeight(-14);
    c->Font()->SetColor(clBlack);
    DrawImageAndTextGlow(c, {150, 55, 300, 95}, -1, 6, blGlyphLeft, "开始转换", 0, List, false, true, false,
                         clNone, clWhite, 4);
    DrawImageAndTextGlow(c, {300, 55, 440, 95}, -1, 6, blGlyphLeft, "按下", 0, List, true, true, false, clNone,
                         static_cast<TColor>(0x0080FFFF), 4);
  }
};

TEST_F(SkinGrab, DISABLED_LinkLabelsAndHints) {
  const char* out = std::getenv("TOLVANE_GRAB_PNG");
  if (!out) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  TForm* main = nullptr;
  Application->CreateForm(&main);
  main->SetBorderStyle(bsNone);
  main->SetBounds(40, 40, 460, 400);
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
  auto list = DiscList();
  auto* fx = TComponent::Create<TEffects>(main);
  fx->List = list.get();
  fx->SetBounds(0, 290, 460, 110);
  fx->SetParent(main);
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
  // Title and image, skinned and in the default look.
  hint->SetSkinData(sd);
  hint->ActivateHintEx({60, 200}, "转换完成", "共 3 个文件@耗时 12 秒", 0, list.get());
  ProcessMessages();
  if (auto part = testkit::Grab(w->Handle())) shot->Canvas()->Draw(w->Left() - 40, w->Top() - 40, part.get());
  hint->SetSkinData(nullptr);
  hint->ActivateHintEx({260, 200}, "转换完成", "共 3 个文件@耗时 12 秒", 0, list.get());
  ProcessMessages();
  if (auto part = testkit::Grab(w->Handle())) shot->Canvas()->Draw(w->Left() - 40, w->Top() - 40, part.get());
  testkit::SaveGrabPng(*shot, out);
}

}  // namespace
