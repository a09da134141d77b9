#include <gtest/gtest.h>

#include "platform/controls/Forms.h"
#include "platform/testkit/ControlsTestkit.h"
#include "skin/controls/bsSkinSlider.h"
#include "skin/controls/tests/TestSkinRange.h"

using namespace pl;
using namespace skin;

namespace {

class SkinSlider : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&form);
    form->SetBorderStyle(bsNone);
    form->SetBounds(100, 100, 400, 300);
    form->Show();
    ProcessMessages();
  }
  TbsSkinSlider* Make(int* changes = nullptr, int* changed = nullptr) {
    auto* s = TComponent::Create<TbsSkinSlider>(form);
    s->SetBounds(10, 10, 150, 40);
    s->SetParent(form);
    if (changes) s->OnChange = [changes](TObject*) { ++*changes; };
    if (changed) s->OnChanged = [changed](TObject*) { ++*changed; };
    return s;
  }
  static POINT At(TControl* c, int x, int y) {
    const TPoint p = c->ClientToScreen({x, y});
    return {p.X, p.Y};
  }
  TForm* form = nullptr;
};

TEST_F(SkinSlider, ValueAndRangeRules) {
  int changes = 0;
  TbsSkinSlider* s = Make(&changes);
  s->SetValue(150);
  EXPECT_EQ(s->Value(), 100);
  EXPECT_EQ(changes, 1);
  s->SetValue(100);
  EXPECT_EQ(changes, 1);
  s->SetValue(37);  // not rounded to Increment
  EXPECT_EQ(s->Value(), 37);
  s->SetMinValue(100);  // not below Max: ignored
  EXPECT_EQ(s->MinValue(), 0);
  s->SetMaxValue(5);  // narrower than Increment 10: Increment follows
  EXPECT_EQ(s->Increment(), 5);
  EXPECT_EQ(s->Value(), 5);
  s->SetIncrement(0);
  s->SetIncrement(-3);
  EXPECT_EQ(s->Increment(), 5);
}

TEST_F(SkinSlider, BuiltInGeometry) {
  TbsSkinSlider* s = Make();
  // Ruler 138 × 7, thumb 5 × 15: the thumb at (6, 6), the ruler centred beside it.
  EXPECT_EQ(s->Ruler()->Width(), 138);
  EXPECT_EQ(s->Ruler()->Height(), 7);
  EXPECT_EQ(s->ThumbRect(), (TRect{6, 6, 11, 21}));
  EXPECT_EQ(s->RulerOrg(), (TPoint{6, 10}));
  EXPECT_EQ(s->PointsRect(), (TRect{6, 22, 144, 39}));
  EXPECT_EQ(s->GetRulerLength(), 133);
  s->SetValue(50);
  EXPECT_EQ(s->ThumbRect().Left, 6 + 66);  // Round(66.5) = 66
  // Vertical: MaxValue at the top.
  s->SetOrientation(soVertical);
  EXPECT_EQ(s->Width(), 40);
  EXPECT_EQ(s->Height(), 150);
  s->SetValue(100);
  EXPECT_EQ(s->ThumbRect().Top, 6);
  s->SetValue(0);
  EXPECT_EQ(s->ThumbRect().Bottom, 150 - 6);
}

TEST_F(SkinSlider, KeysJumpToMultiplesOfTheIncrement) {
  int changed = 0;
  TbsSkinSlider* s = Make(nullptr, &changed);
  s->SetFocus();
  ProcessMessages();
  ASSERT_TRUE(s->Focused());
  struct Case {
    int value;
    WORD key;
    int expected;
  } cases[] = {{15, VK_RIGHT, 30}, {15, VK_LEFT, 10}, {25, VK_RIGHT, 30}, {25, VK_LEFT, 10},
               {95, VK_RIGHT, 100}, {3, VK_LEFT, 0}, {40, VK_HOME, 0}, {40, VK_END, 100}, {40, VK_UP, 40}};
  for (const Case& k : cases) {
    s->SetValue(k.value);
    testkit::KeyPress(k.key);
    ProcessMessages();
    EXPECT_EQ(s->Value(), k.expected) << k.value << " key " << k.key;
  }
  EXPECT_EQ(changed, 8);  // every handled key ends an interaction
  s->SetOrientation(soVertical);
  s->SetValue(50);
  testkit::KeyPress(VK_UP);
  ProcessMessages();
  EXPECT_EQ(s->Value(), 60);
  testkit::KeyPress(VK_DOWN);
  testkit::KeyPress(VK_DOWN);
  ProcessMessages();
  EXPECT_EQ(s->Value(), 40);
}

TEST_F(SkinSlider, HeldRulerJumpsEveryFourHundredMillisecondsUntilTheThumbPassesTheMouse) {
  int changes = 0, changed = 0;
  TbsSkinSlider* s = Make(&changes, &changed);
  // x 80 lies right of the thumb at 6; value 60 puts the thumb at 6 + 80 = 86, past the mouse.
  const POINT p = At(s, 80, 12);
  testkit::MouseMove(p);
  testkit::MouseDown(p);
  ProcessMessages();
  EXPECT_TRUE(s->Tracking());
  EXPECT_EQ(s->Value(), 10);
  Advance(399);
  EXPECT_EQ(s->Value(), 10);
  Advance(1);
  EXPECT_EQ(s->Value(), 20);
  for (int i = 0; i < 10; ++i) Advance(400);
  EXPECT_EQ(s->Value(), 60);
  EXPECT_EQ(changed, 0);
  testkit::MouseUp(p);
  ProcessMessages();
  EXPECT_FALSE(s->Tracking());
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(changes, 6);
  Advance(1000);
  EXPECT_EQ(s->Value(), 60);
}

TEST_F(SkinSlider, DraggingLandsOnStepsUnlessSmooth) {
  for (bool smooth : {false, true}) {
    int changed = 0;
    TbsSkinSlider* s = Make(nullptr, &changed);
    s->SetOptions(smooth ? TbsSliderOptions{soSmooth} : TbsSliderOptions{});
    s->SetValue(0);
    testkit::MouseMove(At(s, 8, 12));
    testkit::MouseDown(At(s, 8, 12));
    ProcessMessages();
    EXPECT_TRUE(s->Sliding());
    for (int x = 9; x < 150; x += 3) {
      testkit::MouseMove(At(s, x, 12));
      ProcessMessages();
      if (!smooth) { EXPECT_EQ(s->Value() % 10, 0) << x; }
    }
    // Offset 50 of 133 pixels: value 38 smooth, 40 in steps.
    testkit::MouseMove(At(s, 8 + 50, 12));
    ProcessMessages();
    EXPECT_EQ(s->Value(), smooth ? 38 : 40);
    testkit::MouseUp(At(s, 58, 12));
    ProcessMessages();
    EXPECT_FALSE(s->Sliding());
    EXPECT_EQ(changed, 1);
    delete s;
  }
}

TEST_F(SkinSlider, TooShortForItsThumbNeverDividesByZero) {
  int changes = 0;
  TbsSkinSlider* s = Make(&changes);
  s->SetValue(40);
  for (int w : {0, 5, 12, 16, 17, 18}) {
    s->SetBounds(10, 10, w, 40);
    s->Repaint();
    EXPECT_LE(s->ThumbRect().Left, std::max(w, 6)) << w;
    EXPECT_EQ(s->GetValueByOffset(20), std::clamp(s->GetValueByOffset(20), 0, 100));
  }
  s->SetBounds(10, 10, 10, 40);
  testkit::MouseDown(At(s, 7, 12));
  testkit::MouseMove(At(s, 9, 12));
  testkit::MouseUp(At(s, 9, 12));
  ProcessMessages();
  EXPECT_EQ(s->GetValueByOffset(100), 0);
}

TEST_F(SkinSlider, SkinnedRulerAndThumbComeFromTheElement) {
  TbsSkinData* sd = testskin::MakeSkin(form);
  testskin::AddSliderElement(sd);
  TbsSkinSlider* s = Make();
  s->SetBounds(10, 10, 254, 31);
  s->SetSkinData(sd);
  // Ruler 242 × 8 (the element's height), thumb 15 × 15 centred on it.
  EXPECT_EQ(s->Ruler()->Width(), 242);
  EXPECT_EQ(s->Ruler()->Height(), 8);
  EXPECT_EQ(s->ThumbRect(), (TRect{6, 6, 21, 21}));
  EXPECT_EQ(s->RulerOrg(), (TPoint{6, 9}));
  EXPECT_EQ(s->GetRulerLength(), 242 - 15);
  // Without UseSkinThumb the built-in thumb comes back.
  s->SetUseSkinThumb(false);
  EXPECT_EQ(s->ThumbRect().Width(), 5);
}

}  // namespace
