#include <gtest/gtest.h>

#include <set>

#include "platform/controls/Forms.h"
#include "platform/gfx/ImageList.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/GrabKit.h"
#include "skin/controls/bsSkinBevel.h"
#include "skin/controls/bsSkinLabels.h"
#include "skin/controls/tests/TestSkin.h"

using namespace pl;
using namespace skin;

namespace {

class SkinLabels : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&form);
    form->SetBorderStyle(bsNone);
    form->SetBounds(10, 10, 400, 300);
    form->SetColor(clWhite);
    form->Show();
    sd = testskin::MakeSkin(form);
  }
  std::set<std::int64_t> Colours(HWND h, const TRect& r) {
    std::set<std::int64_t> s;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) s.insert(testkit::GrabPixel(h, x, y));
    return s;
  }
  TForm* form = nullptr;
  TbsSkinData* sd = nullptr;
};

TEST_F(SkinLabels, BevelTakesTheSkinColoursAndDrawsADividerAcrossItsMiddle) {
  auto* b = TComponent::Create<TbsSkinBevel>(form);
  b->SetBounds(40, 40, 25, 30);
  b->SetParent(form);
  EXPECT_EQ(b->LightColor, clBtnHighlight);
  EXPECT_EQ(b->DarkColor, clBtnShadow);
  b->SetSkinData(sd);
  const TColor light = testskin::Rgb(0xFF, 0xFF, 0xFF), dark = testskin::Rgb(0xA9, 0xB8, 0xCC);
  EXPECT_EQ(b->LightColor, light);
  EXPECT_EQ(b->DarkColor, dark);
  form->SetColor(testskin::Rgb(0x20, 0x20, 0x20));
  b->SetDividerMode(true);
  form->Repaint();
  const HWND h = form->Handle();
  // Lowered: colour 1 (top-left) is the dark one, at x 11; colour 2 at x 12; y 2 .. height - 2.
  for (int y = 3; y < 28; ++y) {
    EXPECT_EQ(testkit::GrabPixel(h, 40 + 11, 40 + y), testkit::PixelRgb(dark)) << y;
    EXPECT_EQ(testkit::GrabPixel(h, 40 + 12, 40 + y), testkit::PixelRgb(light)) << y;
  }
  EXPECT_EQ(testkit::GrabPixel(h, 40 + 11, 40 + 2), testkit::PixelRgb(dark));
  EXPECT_EQ(testkit::GrabPixel(h, 40 + 12, 40 + 28), testkit::PixelRgb(light));
  EXPECT_EQ(testkit::GrabPixel(h, 40 + 13, 40 + 10), testkit::PixelRgb(testskin::Rgb(0x20, 0x20, 0x20)));
  b->SetStyle(bsRaised);
  form->Repaint();
  EXPECT_EQ(testkit::GrabPixel(h, 40 + 11, 40 + 10), testkit::PixelRgb(light));
  EXPECT_EQ(testkit::GrabPixel(h, 40 + 12, 40 + 10), testkit::PixelRgb(dark));
  b->SetSkinData(nullptr);
  EXPECT_EQ(b->LightColor, clBtnHighlight);
}

TEST_F(SkinLabels, StdLabelTakesTheSkinFontAndEmbossesItsDisabledCaption) {
  auto* l = TComponent::Create<TbsSkinStdLabel>(form);
  l->SetAutoSize(false);
  l->SetBounds(20, 20, 200, 40);
  l->DefaultFont()->SetHeight(30);
  l->DefaultFont()->SetStyle({fsBold});
  l->SetCaption("IIII");
  l->SetParent(form);
  form->Repaint();
  // No skin data: DefaultFont's colour (black).
  EXPECT_EQ(l->SkinIndex(), -1);
  EXPECT_TRUE(Colours(form->Handle(), {20, 20, 220, 60}).count(0));
  auto* e = dynamic_cast<TbsDataSkinStdLabelControl*>(sd->CtrlList[sd->GetControlIndex("stdlabel")].get());
  e->FontHeight = 30;
  e->FontStyle = {fsBold};
  l->SetSkinData(sd);
  form->Repaint();
  EXPECT_NE(l->SkinIndex(), -1);
  EXPECT_TRUE(Colours(form->Handle(), {20, 20, 220, 60}).count(testkit::PixelRgb(e->FontColor)));
  // Disabled: the skin's highlight and shadow colours, offset by a pixel.
  form->SetColor(testskin::Rgb(0x40, 0x40, 0x40));
  l->SetEnabled(false);
  form->Repaint();
  auto colours = Colours(form->Handle(), {20, 20, 220, 60});
  EXPECT_TRUE(colours.count(testkit::PixelRgb(sd->SkinColors()->FcBtnHighLight)));
  EXPECT_TRUE(colours.count(testkit::PixelRgb(sd->SkinColors()->FcBtnShadow)));
  EXPECT_FALSE(colours.count(testkit::PixelRgb(e->FontColor)));
}

TEST_F(SkinLabels, LabelAutoSizeFollowsTheCaption) {
  auto* l = TComponent::Create<TbsSkinLabel>(form);
  EXPECT_EQ(l->Width(), 75);
  EXPECT_EQ(l->Height(), 21);
  l->SetParent(form);
  l->SetSkinData(sd);
  l->SetCaption("a short text");
  l->SetAutoSize(true);
  const int shortWidth = l->Width();
  EXPECT_EQ(l->RealClientWidth(), [&] {
    TBitmap b;
    b.SetSize(1, 1);
    b.Canvas()->Font()->SetName("Tahoma");
    b.Canvas()->Font()->SetHeight(12);
    return b.Canvas()->TextWidth("a short text");
  }());
  l->SetCaption("a much longer text than before");
  EXPECT_GT(l->Width(), shortWidth);
  // A resize never shrinks it below the caption; a shorter caption does.
  l->SetWidth(10);
  EXPECT_GT(l->Width(), shortWidth);
  l->SetCaption("a short text");
  EXPECT_EQ(l->Width(), shortWidth);
  // Aligned to the top, the width is the parent's.
  l->SetAlign(alTop);
  const int aligned = l->Width();
  l->SetCaption("x");
  EXPECT_EQ(l->Width(), aligned);
  // An element of fixed size switches AutoSize off.
  auto fixed = std::make_unique<TbsDataSkinLabelControl>("fixedlabel");
  fixed->SkinRect = {0, 24, 60, 44};
  sd->CtrlList.push_back(std::move(fixed));
  auto* f = TComponent::Create<TbsSkinLabel>(form);
  f->SetParent(form);
  f->SetAutoSize(true);
  f->SetSkinDataName("fixedlabel");
  f->SetSkinData(sd);
  EXPECT_FALSE(f->AutoSize());
  EXPECT_EQ(f->Width(), 60);
}

TEST_F(SkinLabels, StatusPanelPrefersItsGlyphToTheImageList) {
  auto* list = TComponent::Create<TCustomImageList>(form, 10, 10);
  TBitmap green;
  green.SetSize(10, 10);
  green.Canvas()->Brush()->SetColor(clLime);
  green.Canvas()->FillRect({0, 0, 10, 10});
  list->Add(&green, nullptr);
  TBitmap red;
  red.SetSize(21, 10);  // the bottom-left pixel is the see-through colour
  red.Canvas()->Brush()->SetColor(clRed);
  red.Canvas()->FillRect({0, 0, 21, 10});
  red.Canvas()->SetPixels(0, 9, clWhite);
  auto* p = TComponent::Create<TbsSkinStatusPanel>(form);
  EXPECT_EQ(p->Width(), 120);
  p->SetBounds(0, 0, 150, 24);
  p->SetParent(form);
  p->SetImageList(list);
  p->SetImageIndex(0);
  p->Repaint();
  EXPECT_TRUE(Colours(p->Handle(), {0, 0, 150, 24}).count(0x00FF00));
  p->SetGlyph(&red);
  p->Repaint();
  auto c = Colours(p->Handle(), {0, 0, 150, 24});
  EXPECT_TRUE(c.count(0xFF0000));
  EXPECT_FALSE(c.count(0x00FF00));
  // Skinned: the image sits in the client rectangle.
  p->SetSkinData(sd);
  p->Repaint();
  EXPECT_TRUE(Colours(p->Handle(), {0, 0, 150, 24}).count(0xFF0000));
  EXPECT_EQ(testkit::GrabPixel(p->Handle(), 3 + 3, 12), 0xFF0000);
}

}  // namespace
