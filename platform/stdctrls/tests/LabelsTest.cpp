// Label (DoDrawText for paint and auto-size, flags, disabled look, accelerator), bevel, image.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gfx/GdiText.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Labels.h"
#include "platform/stdctrls/tests/StdTest.h"

using namespace pl;
using namespace stdtest;

namespace {

class LabelsTest : public StdControlTest {};

// A label that records each DoDrawText call and can widen its text.
class TSpyLabel : public TLabel {
 public:
  PL_CLASS(TSpyLabel, TLabel)
  explicit TSpyLabel(TComponent* AOwner) : TLabel(AOwner) {}
  std::vector<UINT> flags;
  String suffix;

 protected:
  String GetLabelText() override { return TLabel::GetLabelText() + suffix; }
  void DoDrawText(TRect& Rect, UINT Flags) override {
    flags.push_back(Flags);
    TLabel::DoDrawText(Rect, Flags);
  }
};

TEST_F(LabelsTest, DoDrawTextServesPaintAndAutoSizeWithTheFlags) {
  TForm* form = ShownForm();
  auto* label = Child<TSpyLabel>(form, form, Rect(10, 10, 20, 20));
  label->SetCaption("转换 &File");
  ASSERT_FALSE(label->flags.empty());
  EXPECT_TRUE(label->flags.back() & DT_CALCRECT);
  const int width = label->Width();
  EXPECT_GT(width, 20);
  // A subclass's text reaches the measure too.
  label->suffix = "\t完成";
  label->SetCaption("转换 &File ");
  EXPECT_GT(label->Width(), width + 10);
  EXPECT_TRUE(label->flags.back() & DT_EXPANDTABS);

  struct Case {
    bool wordWrap, showAccel;
    TAlignment align;
    UINT want, refuse;
  };
  const Case cases[] = {
      {false, true, taLeftJustify, DT_EXPANDTABS, DT_WORDBREAK | DT_CENTER | DT_RIGHT},
      {true, true, taCenter, DT_EXPANDTABS | DT_WORDBREAK | DT_CENTER, DT_RIGHT},
      {false, false, taRightJustify, DT_EXPANDTABS | DT_RIGHT, DT_WORDBREAK | DT_CENTER},
  };
  for (const Case& c : cases) {
    label->SetAutoSize(false);
    label->SetWordWrap(c.wordWrap);
    label->SetShowAccelChar(c.showAccel);
    label->SetAlignment(c.align);
    label->flags.clear();
    label->Repaint();
    ASSERT_FALSE(label->flags.empty());
    const UINT f = label->flags.back();
    EXPECT_FALSE(f & DT_CALCRECT);
    EXPECT_EQ(f & c.want, c.want) << c.align;
    EXPECT_EQ(f & c.refuse, 0u) << c.align;
  }
  // Without ShowAccelChar the '&' is text (DT_NOPREFIX), so the measure grows.
  label->SetAlignment(taLeftJustify);
  label->SetAutoSize(true);
  label->suffix = "";
  label->SetCaption("&&&&&&");
  label->SetShowAccelChar(true);
  const int prefixed = label->Width();
  label->SetShowAccelChar(false);
  EXPECT_GT(label->Width(), prefixed);
  label->SetAlignment(taRightJustify);
  // Right-aligned auto-size keeps the right edge.
  label->SetAutoSize(true);
  const int right = label->Left() + label->Width();
  label->suffix = "";
  label->SetCaption("短");
  EXPECT_EQ(label->Left() + label->Width(), right);
  EXPECT_LT(label->Width(), width);
}

TEST_F(LabelsTest, DisabledTextIsHighlightOffsetUnderShadow) {
  TForm* form = ShownForm();
  form->SetColor(clWhite);
  auto* label = Child<TLabel>(form, form, Rect(10, 10, 60, 30));
  label->SetTransparent(true);
  label->Font()->SetSize(20);
  label->SetCaption("|");
  label->SetEnabled(false);
  form->Repaint();
  const TColor shadow = ColorToRGB(clBtnShadow), light = ColorToRGB(clBtnHighlight);
  bool sawShadow = false, sawLightRightOfShadow = false;
  for (int y = 10; y < 10 + label->Height(); ++y)
    for (int x = 10; x < 10 + label->Width(); ++x) {
      POINT p{x, y};
      ClientToScreen(form->Handle(), &p);
      const COLORREF c = testkit::GrabPixel(form->Handle(), x, y);
      if (c == static_cast<COLORREF>(shadow)) {
        sawShadow = true;
        if (testkit::GrabPixel(form->Handle(), x + 1, y + 1) == static_cast<COLORREF>(light))
          sawLightRightOfShadow = true;
      }
    }
  EXPECT_TRUE(sawShadow);
  EXPECT_TRUE(sawLightRightOfShadow);
}

TEST_F(LabelsTest, AcceleratorFocusesTheFocusControl) {
  TForm* form = ShownForm();
  auto* edit = Child<TEdit>(form, form, Rect(80, 10, 180, 30));
  auto* other = Child<TEdit>(form, form, Rect(80, 40, 180, 60));
  auto* label = Child<TLabel>(form, form, Rect(10, 10, 60, 30));
  label->SetCaption("名称(&N)");
  label->SetFocusControl(edit);
  other->SetFocus();
  testkit::KeyDown(VK_MENU);
  testkit::KeyPress('N');
  testkit::KeyUp(VK_MENU);
  EXPECT_TRUE(edit->Focused());
  delete edit;  // the label forgets it
  EXPECT_EQ(label->FocusControl(), nullptr);
}

TEST_F(LabelsTest, BevelDrawsItsShapeInTheStyleColours) {
  TForm* form = ShownForm();
  form->SetColor(clWhite);
  auto* bevel = Child<TBevel>(form, form, Rect(10, 10, 60, 40));
  const COLORREF shadow = ColorToRGB(clBtnShadow), light = ColorToRGB(clBtnHighlight);
  struct Case {
    TBevelShape shape;
    TBevelStyle style;
    int x, y;  // in the bevel
    COLORREF want;
  };
  const Case cases[] = {
      {bsBox, bsLowered, 0, 10, shadow},      {bsBox, bsLowered, 49, 10, light},
      {bsBox, bsRaised, 10, 0, light},        {bsBox, bsRaised, 10, 29, shadow},
      {bsTopLine, bsLowered, 20, 0, shadow},  {bsTopLine, bsLowered, 20, 1, light},
      {bsRightLine, bsRaised, 48, 15, light}, {bsRightLine, bsRaised, 49, 15, shadow},
      {bsSpacer, bsLowered, 0, 0, ColorToRGB(clWhite)},
  };
  for (const Case& c : cases) {
    bevel->SetShape(c.shape);
    bevel->SetStyle(c.style);
    form->Repaint();
    EXPECT_EQ(testkit::GrabPixel(form->Handle(), 10 + c.x, 10 + c.y), c.want)
        << c.shape << "/" << c.style << " at " << c.x << "," << c.y;
  }
}

TEST_F(LabelsTest, ImagePlacesThePicture) {
  TForm* form = ShownForm();
  auto* image = Child<TImage>(form, form, Rect(0, 0, 100, 50));
  TBitmap bmp;
  bmp.SetSize(40, 20);
  image->Picture()->SetGraphic(&bmp);
  struct Case {
    bool stretch, proportional, center;
    TRect want;
  };
  const Case cases[] = {
      {false, false, false, TRect{0, 0, 40, 20}},  {false, false, true, TRect{30, 15, 70, 35}},
      {true, false, false, TRect{0, 0, 100, 50}},  {true, true, false, TRect{0, 0, 100, 50}},
      {true, true, true, TRect{0, 0, 100, 50}},
  };
  for (const Case& c : cases) {
    image->SetStretch(c.stretch);
    image->SetProportional(c.proportional);
    image->SetCenter(c.center);
    EXPECT_EQ(image->DestRect(), c.want) << c.stretch << c.proportional << c.center;
  }
  // Proportional fits the long side and centres the other.
  image->SetBounds(0, 0, 100, 100);
  EXPECT_EQ(image->DestRect(), (TRect{0, 25, 100, 75}));
  // A larger picture shrinks under Proportional even without Stretch.
  image->SetStretch(false);
  image->SetBounds(0, 0, 20, 20);
  EXPECT_EQ(image->DestRect(), (TRect{0, 5, 20, 15}));
  // AutoSize takes the picture's size; an empty picture draws nothing and keeps the size.
  image->SetAutoSize(true);
  EXPECT_EQ(image->Width(), 40);
  EXPECT_EQ(image->Height(), 20);
  image->Picture()->SetGraphic(nullptr);
  EXPECT_EQ(image->Width(), 40);
  form->Repaint();
}

}  // namespace
