// Skinned hint: the application's hint-window class and hook while the component lives, delayed
// show and hide under the fake clock, the window size from the text (default and skinned looks),
// line separators, one active component per main form.
#include <gtest/gtest.h>

#include <memory>

#include "platform/controls/Forms.h"
#include "platform/gfx/GdiText.h"
#include "platform/testkit/ControlsTestkit.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinHint.h"
#include "skin/core/bsSkinSections.h"
#include "skin/core/bsWindowManager.h"

using namespace pl;
using namespace skin;

namespace {

class SkinHintTest : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&main);
    main->SetBounds(100, 100, 300, 200);
    main->Show();
    ProcessMessages();
  }
  // The text extent of Text in Font, as the window measures it.
  static TSize Extent(TFont* Font, const String& Text) {
    TBitmap b;
    b.SetSize(4, 4);
    b.Canvas()->Font()->Assign(Font);
    TRect r{0, 0, 0, 0};
    DrawText(b.Canvas()->Handle(), Text, -1, &r, DT_CALCRECT);
    return {r.Width(), r.Height()};
  }
  TForm* main = nullptr;
};

TEST_F(SkinHintTest, ReplacesTheHintWindowClassAndPutsItBack) {
  bool oldHookRan = false;
  THintWindow* made = nullptr;
  Application->HintWindowClass = [&](TComponent* O) { return made = TComponent::Create<THintWindow>(O); };
  Application->OnShowHint = [&](String&, bool&, THintInfo&) { oldHookRan = true; };
  auto* hint = TComponent::Create<TbsSkinHint>(main);
  EXPECT_EQ(Application->HintShortPause, 100);
  std::unique_ptr<THintWindow> w(Application->HintWindowClass(nullptr));
  EXPECT_NE(dynamic_cast<TbsSkinHintWindow*>(w.get()), nullptr);
  w.reset();
  String s = "x";
  bool can = true;
  THintInfo info;
  Application->OnShowHint(s, can, info);
  EXPECT_FALSE(oldHookRan);

  delete hint;
  // The previous class and hook are back: nothing calls into the freed component.
  ASSERT_TRUE(Application->HintWindowClass);
  std::unique_ptr<THintWindow> back(Application->HintWindowClass(nullptr));
  EXPECT_EQ(back.get(), made);
  ASSERT_TRUE(Application->OnShowHint);
  Application->OnShowHint(s, can, info);
  EXPECT_TRUE(oldHookRan);
  Application->HintWindowClass = nullptr;
}

TEST_F(SkinHintTest, ShownAfterHintPauseHiddenAfterHintHidePauseSizedFromTheText) {
  auto* hint = TComponent::Create<TbsSkinHint>(main);
  hint->DefaultFont()->SetName("Tahoma");
  hint->DefaultFont()->SetHeight(-13);
  Application->HintPause = 500;
  Application->HintHidePause = 2500;
  hint->ActivateHint2("转换@完成");
  Advance(400);
  EXPECT_FALSE(hint->IsVisible());
  Advance(150);
  ASSERT_TRUE(hint->IsVisible());
  TbsSkinHintWindow* w = hint->Window();
  // The separator became a line break: two lines, as tall as the two-line text.
  EXPECT_EQ(w->Caption(), "转换\n\r完成");
  const TSize two = Extent(hint->DefaultFont(), "转换\n\r完成");
  const TSize one = Extent(hint->DefaultFont(), "转换");
  EXPECT_GT(two.cy, one.cy * 3 / 2);
  EXPECT_EQ(w->Width(), two.cx + 4);
  EXPECT_EQ(w->Height(), two.cy + 4);
  Advance(2400);
  EXPECT_TRUE(hint->IsVisible());
  Advance(200);
  EXPECT_FALSE(hint->IsVisible());

  // HideHint cancels a pending hint.
  hint->ActivateHint2("取消");
  hint->HideHint();
  Advance(1000);
  EXPECT_FALSE(hint->IsVisible());

  // A separator holding a line break, or an empty one, is left alone (no endless replacement).
  for (const char* sep : {"\n", "", "\r"}) {
    hint->SetLineSeparator(sep);
    hint->ActivateHint({10, 10}, "a\nb");
    EXPECT_EQ(w->Caption(), "a\nb") << int(*sep);
    hint->HideHint();
  }
}

TEST_F(SkinHintTest, SkinnedSizeAddsThePicturesBorderAndKeepsTheCorners) {
  auto* hint = TComponent::Create<TbsSkinHint>(main);
  auto* sd = TComponent::Create<TbsSkinData>(main);
  auto pic = std::make_unique<TBitmap>();
  pic->SetSize(40, 30);
  pic->Canvas()->Brush()->SetColor(clGreen);
  pic->Canvas()->FillRect({0, 0, 40, 30});
  sd->FActivePictures.push_back(std::move(pic));
  TbsDataSkinHintWindow* hs = sd->HintWindow.get();
  hs->WindowPictureIndex = 0;
  hs->ClRect = {6, 5, 34, 25};
  hs->LTPoint = {6, 5};
  hs->RTPoint = {34, 5};
  hs->LBPoint = {6, 25};
  hs->RBPoint = {34, 25};
  hs->FontName = "Tahoma";
  hs->FontHeight = -13;
  sd->Empty = false;
  hint->SetSkinData(sd);

  TFont f;
  f.SetName("Tahoma");
  f.SetHeight(-13);
  struct Case {
    const char* text;
  };
  for (const Case& c : {Case{"转换"}, Case{"一个很长的提示文字"}, Case{"i"}}) {
    const TSize e = Extent(&f, c.text);
    hint->ActivateHint({20, 20}, c.text);
    TbsSkinHintWindow* w = hint->Window();
    ASSERT_TRUE(hint->IsVisible());
    int W = e.cx + 6 + 40 - 34 + 5, H = e.cy + 5 + 30 - 25;
    EXPECT_EQ(w->Width(), W) << c.text;
    EXPECT_EQ(w->Height(), H) << c.text;
    EXPECT_EQ(w->NewRBPoint.X, 34 + W - 40);
    EXPECT_EQ(w->NewClRect.Bottom, 25 + H - 30);
    hint->HideHint();
  }
  // Without the picture the default look again; a freed skin data is forgotten.
  delete sd;
  EXPECT_EQ(hint->SkinData(), nullptr);
  hint->ActivateHint({20, 20}, "转换");
  const TSize e = Extent(hint->DefaultFont(), "转换");
  EXPECT_EQ(hint->Window()->Width(), e.cx + 4);
}

TEST_F(SkinHintTest, KeptInsideTheWorkArea) {
  auto* hint = TComponent::Create<TbsSkinHint>(main);
  TRect work{};
  GetMonitorWorkArea(main->Handle(), true, work);
  TbsSkinHintWindow* w = hint->Window();
  const TSize s = w->HintSize("转换完成");
  struct Case {
    TPoint at, want;
  };
  const Case cases[] = {
      {{work.Left + 10, work.Top + 10}, {work.Left + 10, work.Top + 10}},
      // Past the right edge: opens to the left, its right edge 2 pixels left of the point.
      {{work.Right - 5, work.Top + 10}, {work.Right - 5 - s.cx - 2, work.Top + 10}},
      // Past the bottom: opens above.
      {{work.Left + 10, work.Bottom - 5}, {work.Left + 10, work.Bottom - 5 - s.cy - 2}},
  };
  for (const Case& c : cases) {
    hint->ActivateHint(c.at, "转换完成");
    EXPECT_EQ(w->Left(), c.want.X) << c.at.X << "," << c.at.Y;
    EXPECT_EQ(w->Top(), c.want.Y) << c.at.X << "," << c.at.Y;
    hint->HideHint();
  }
  // Beside a rectangle: centred on it, above or below.
  hint->ActivateHint3({100, 100, 200, 120}, "转换完成", true);
  Advance(Application->HintPause + 10);
  EXPECT_EQ(w->Left(), 150 - s.cx / 2);
  EXPECT_EQ(w->Top(), 100 - s.cy);
}

TEST_F(SkinHintTest, OneActiveComponentServesTheWindow) {
  auto* first = TComponent::Create<TbsSkinHint>(main);
  auto* second = TComponent::Create<TbsSkinHint>(main);
  second->SetActive(true);
  EXPECT_FALSE(first->Active());
  EXPECT_TRUE(second->Active());
  second->SetActive(false);
  // No active component: activations show nothing.
  first->ActivateHint({10, 10}, "无");
  EXPECT_FALSE(first->IsVisible());
}

}  // namespace
