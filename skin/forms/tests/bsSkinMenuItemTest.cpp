// Menu items: kinds, marks, morph state, the default look and the skin looks.
#include <gtest/gtest.h>

#include "platform/controls/Menus.h"
#include "platform/testkit/ControlsTestkit.h"
#include "skin/forms/bsSkinMenus.h"
#include "skin/forms/tests/bsSkinMenuTestKit.h"

using namespace pl;
using namespace skin;
using namespace menutest;

namespace {

std::uint32_t Px(TBitmap& B, int X, int Y) { return ColorToRGB(B.Canvas()->Pixels(X, Y)) & 0xFFFFFF; }

class SkinMenuItem : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&form);
    form->SetBounds(100, 100, 400, 300);
    host = TComponent::Create<TTestMenuHost>(form);
    menu = TComponent::Create<TPopupMenu>(form);
  }
  TMenuItem* Add(const String& Caption, TMenuItem* Parent = nullptr) {
    auto* m = TComponent::Create<TMenuItem>(form);
    m->SetCaption(Caption);
    (Parent ? Parent : menu->Items())->Add(m);
    return m;
  }
  // Opens the menu at (200, 200) with the skin (or the default look) and answers its window.
  TbsSkinPopupWindow* Open(TbsSkinData* SD = nullptr) {
    host->SkinMenu()->Popup(nullptr, SD, 0, {200, 200, 200, 200}, menu->Items(), false);
    ProcessMessages();
    return host->SkinMenu()->DeepestWindow();
  }
  // Draws item I into a fresh bitmap of the window's size and answers it.
  std::unique_ptr<TBitmap> DrawItem(TbsSkinPopupWindow* W, int I) {
    auto b = std::make_unique<TBitmap>();
    b->SetSize(W->Width(), W->Height());
    W->Item(I)->Draw(b->Canvas());
    return b;
  }
  TForm* form = nullptr;
  TTestMenuHost* host = nullptr;
  TPopupMenu* menu = nullptr;
};

TEST_F(SkinMenuItem, KindsFollowTheCaptionAndState) {
  struct Case {
    const char* caption;
    bool enabled, separator, header;
  } cases[] = {
      {"-", true, true, false},   {"-", false, true, false},    {"--", false, false, true},
      {"-x-", true, false, false}, {"-x", false, false, false}, {"-标题-", false, false, true},
  };
  for (const Case& c : cases) {
    TMenuItem* m = Add(c.caption);
    m->SetEnabled(c.enabled);
    EXPECT_EQ(IsMenuSeparator(m), c.separator) << c.caption;
    EXPECT_EQ(IsMenuHeader(m), c.header) << c.caption;
  }
}

TEST_F(SkinMenuItem, VectorMarksHaveTheirShapes) {
  TBitmap b;
  b.SetSize(20, 20);
  b.Canvas()->Brush()->SetColor(clWhite);
  b.Canvas()->FillRect({0, 0, 20, 20});
  DrawMenuArrow(b.Canvas(), 2, 2, clBlack);
  const int heights[] = {7, 5, 3, 1};
  for (int i = 0; i < 4; ++i) {
    int n = 0;
    for (int y = 0; y < 20; ++y) n += Px(b, 2 + i, y) == 0;
    EXPECT_EQ(n, heights[i]) << "column " << i;
  }
  b.Canvas()->FillRect({0, 0, 20, 20});
  DrawMenuCheckMark(b.Canvas(), 5, 5, clBlack);
  // Three pixels thick at the start of the mark, nothing above or below.
  EXPECT_EQ(Px(b, 5, 10), 0u);
  EXPECT_EQ(Px(b, 5, 9), 0u);
  EXPECT_EQ(Px(b, 5, 8), 0u);
  EXPECT_NE(Px(b, 5, 11), 0u);
  EXPECT_NE(Px(b, 5, 7), 0u);
}

TEST_F(SkinMenuItem, MorphFactorClampsAndInvisibleItemsReset) {
  Add("打开");
  TbsSkinPopupWindow* w = Open();
  TbsSkinMenuItem* item = w->Item(0);
  item->SetMorphKf(1.7);
  EXPECT_EQ(item->MorphKf(), 1.0);
  item->SetMorphKf(-0.3);
  EXPECT_EQ(item->MorphKf(), 0.0);
  item->SetMorphKf(0.4);
  item->FVisible = false;
  item->Active = item->Down = true;
  EXPECT_FALSE(item->CanMorphing());
  EXPECT_FALSE(item->Active);
  EXPECT_FALSE(item->Down);
  EXPECT_EQ(item->MorphKf(), 0.0);
  // Hidden items draw nothing.
  auto b = std::make_unique<TBitmap>();
  b->SetSize(w->Width(), w->Height());
  b->Canvas()->Brush()->SetColor(clBlack);
  b->Canvas()->FillRect({0, 0, b->Width(), b->Height()});
  item->Draw(b->Canvas());
  EXPECT_EQ(Px(*b, 10, item->ObjectRect.Top + 5), 0u);
}

TEST_F(SkinMenuItem, DefaultLookFillsHighlightedItemsAndFramesCheckedGlyphs) {
  TMenuItem* first = Add("添加文件");
  TMenuItem* disabled = Add("不可用");
  disabled->SetEnabled(false);
  TMenuItem* glyph = Add("带图标");
  glyph->Bitmap()->SetSize(16, 16);
  glyph->Bitmap()->Canvas()->Brush()->SetColor(clRed);
  glyph->Bitmap()->Canvas()->FillRect({0, 0, 16, 16});
  glyph->SetChecked(true);
  bool drawn = false;
  first->OnDrawItem = [&](TObject*, TCanvas*, const TRect&, bool) { drawn = true; };
  TbsSkinPopupWindow* w = Open();
  ASSERT_EQ(w->ItemCount(), 3);
  EXPECT_EQ(w->ActiveItem, 0);  // the first enabled item is active on show
  auto b = DrawItem(w, 0);
  const TRect r0 = w->Item(0)->ObjectRect;
  EXPECT_EQ(Px(*b, r0.Left + 1, r0.Top + 1), 0xF3D4C1u);  // RGB(193, 212, 243) as 0xBBGGRR
  EXPECT_FALSE(drawn) << "the default look never calls OnDrawItem";
  // A disabled item reached through its accelerator is highlighted too.
  w->Item(1)->Active = true;
  b = DrawItem(w, 1);
  EXPECT_EQ(Px(*b, w->Item(1)->ObjectRect.Left + 1, w->Item(1)->ObjectRect.Top + 1), 0xF3D4C1u);
  // The checked glyph gets a one-pixel frame in the text colour around it, and no check mark.
  b = DrawItem(w, 2);
  const TRect r2 = w->Item(2)->ObjectRect;
  const int X = r2.Left + 2 + 2, Y = (r2.Height() - 4) / 2 + r2.Top + 2 - 8;
  EXPECT_EQ(Px(*b, X, Y), ColorToRGB(clRed) & 0xFFFFFF);
  EXPECT_EQ(Px(*b, X - 1, Y - 1), ColorToRGB(clWindowText) & 0xFFFFFF);
  EXPECT_EQ(Px(*b, X + 16, Y + 16), ColorToRGB(clWindowText) & 0xFFFFFF);
}

TEST_F(SkinMenuItem, AnimationFramesAreStackedOrSideBySide) {
  Add("一");
  TbsSkinData* sd = BuildMenuSkin(form);
  auto* mi = static_cast<TbsDataSkinMenuItem*>(sd->ObjectList[0].get());
  mi->FrameCount = 3;
  mi->AnimateSkinRect = {0, 0, 100, 60};  // higher than the 24-pixel item: stacked
  TbsSkinPopupWindow* w = Open(sd);
  TbsSkinMenuItem* item = w->Item(0);
  EXPECT_EQ(item->GetFrameRect(2), (TRect{0, 20, 100, 40}));
  mi->AnimateSkinRect = {0, 0, 90, 24};
  EXPECT_EQ(item->GetFrameRect(2), (TRect{30, 0, 60, 24}));
}

TEST_F(SkinMenuItem, FrameAnimationRunsToTheActivePictureAndBack) {
  Add("一");
  Add("二");
  TbsSkinData* sd = BuildMenuSkin(form);
  auto* mi = static_cast<TbsDataSkinMenuItem*>(sd->ObjectList[0].get());
  mi->FrameCount = 3;
  mi->AnimateSkinRect = {0, 24, 120, 48};
  mi->AnimateInterval = 30;
  TbsSkinPopupWindow* w = Open(sd);
  TbsSkinMenuItem* item = w->Item(0);
  EXPECT_EQ(w->MorphTimer->Interval(), 30u);
  std::vector<int> frames;
  for (int i = 0; i < 6; ++i) {
    Advance(30);
    frames.push_back(item->CurrentFrame);
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 4, 4}));
  EXPECT_FALSE(w->MorphTimer->Enabled());
  // Leaving snaps back to the inactive picture unless the skin animates inactive items.
  item->MouseLeave();
  EXPECT_EQ(item->CurrentFrame, 0);
  EXPECT_FALSE(w->MorphTimer->Enabled());
}

TEST_F(SkinMenuItem, MissingItemPictureEmptiesTheSharedRectangles) {
  Add("一");
  TbsSkinData* sd = BuildMenuSkin(form);
  auto* mi = static_cast<TbsDataSkinMenuItem*>(sd->ObjectList[0].get());
  mi->ActivePictureIndex = 7;
  TbsSkinPopupWindow* w = Open(sd);
  EXPECT_EQ(w->Item(0)->ActivePicture, nullptr);
  EXPECT_EQ(mi->SkinRect, (TRect{}));
  EXPECT_EQ(mi->ActiveSkinRect, (TRect{}));
}

TEST_F(SkinMenuItem, SkinLookHandsThePictureToOnDrawItem) {
  TMenuItem* m = Add("自绘");
  TObject* sender = nullptr;
  TRect rect;
  bool selected = false;
  m->OnDrawItem = [&](TObject* Sender, TCanvas* C, const TRect& R, bool Selected) {
    sender = Sender;
    rect = R;
    selected = Selected;
    C->Brush()->SetColor(clLime);
    C->FillRect({0, 0, 3, 3});
  };
  TbsSkinData* sd = BuildMenuSkin(form);
  TbsSkinPopupWindow* w = Open(sd);
  auto b = DrawItem(w, 0);
  TbsSkinMenuItem* item = w->Item(0);
  EXPECT_EQ(sender, item) << "the sender is the skinned item, not the platform item";
  EXPECT_TRUE(selected);
  const int width = item->ObjectRect.Width();
  EXPECT_EQ(rect, (TRect{6, 0, width - (40 - 34), 24}));
  EXPECT_EQ(Px(*b, item->ObjectRect.Left, item->ObjectRect.Top), ColorToRGB(clLime) & 0xFFFFFF);
}

TEST_F(SkinMenuItem, MorphingNeedsSkinEffects) {
  Add("一");
  Add("二");
  TbsSkinData* sd = BuildMenuSkin(form);
  auto* mi = static_cast<TbsDataSkinMenuItem*>(sd->ObjectList[0].get());
  mi->Morphing = true;
  sd->FEnableSkinEffects = false;
  TbsSkinPopupWindow* w = Open(sd);
  EXPECT_FALSE(w->Item(0)->EnableMorphing());
  EXPECT_FALSE(w->MorphTimer->Enabled());
  host->SkinMenu()->CloseMenu(0);
  sd->FEnableSkinEffects = true;
  w = Open(sd);
  EXPECT_TRUE(w->MorphTimer->Enabled()) << "the first item morphs in";
  // Five steps of 0.2 bring the item to the active picture; then the timer stops by itself.
  for (int i = 0; i < 8; ++i) Advance(20);
  EXPECT_EQ(w->Item(0)->MorphKf(), 1.0);
  EXPECT_FALSE(w->MorphTimer->Enabled());
  // A blend differs from both ends.
  TbsSkinMenuItem* item = w->Item(0);
  const TRect r = item->ObjectRect;
  const int x = r.Left + r.Width() / 2, y = r.Top + 3;
  auto active = DrawItem(w, 0);
  item->SetMorphKf(0.4);
  auto blend = DrawItem(w, 0);
  item->Active = false;
  item->SetMorphKf(0);
  auto inactive = DrawItem(w, 0);
  EXPECT_NE(Px(*active, x, y), Px(*inactive, x, y));
  EXPECT_NE(Px(*blend, x, y), Px(*active, x, y));
}

TEST_F(SkinMenuItem, HeaderWithoutLabelElementShowsOnlyTheItemBackground) {
  TMenuItem* h = Add("-分组-");
  h->SetEnabled(false);
  TbsSkinData* sd = BuildMenuSkin(form);
  TbsSkinPopupWindow* w = Open(sd);
  auto with = DrawItem(w, 0);
  sd->CtrlList.clear();
  auto without = DrawItem(w, 0);
  const TRect r = w->Item(0)->ObjectRect;
  EXPECT_EQ(Px(*without, r.Left + r.Width() / 2, r.Top + 2), 0xFFFFFFu);  // the white item body
  EXPECT_NE(Px(*with, r.Left + r.Width() / 2, r.Top + 2), 0xFFFFFFu);     // the header strip
}

TEST_F(SkinMenuItem, SkinCheckAndRadioPicturesReplaceTheVectorMarks) {
  TMenuItem* check = Add("预览");
  check->SetChecked(true);
  TMenuItem* radio = Add("比例");
  radio->SetRadioItem(true);
  radio->SetChecked(true);
  TbsSkinData* sd = BuildMenuSkin(form);
  // A copy of the items picture with four 8 × 8 marks below it: each a coloured square on a white
  // ground whose lower-left pixel (white) is the see-through colour.
  auto pic = std::make_unique<TBitmap>();
  pic->SetSize(40, 100);
  pic->Canvas()->Brush()->SetColor(clWhite);
  pic->Canvas()->FillRect({0, 0, 40, 100});
  pic->Canvas()->Draw(0, 0, sd->FActivePictures[1].get());
  const TColor marks[] = {clRed, clLime, clBlue, clYellow};
  for (int i = 0; i < 4; ++i) {
    pic->Canvas()->Brush()->SetColor(marks[i]);
    pic->Canvas()->FillRect({i * 10 + 1, 80, i * 10 + 7, 86});
  }
  sd->FActivePictures.push_back(std::move(pic));
  auto* mi = static_cast<TbsDataSkinMenuItem*>(sd->ObjectList[0].get());
  mi->ActivePictureIndex = 2;
  mi->CheckImageRect = {0, 80, 8, 88};
  mi->ActiveCheckImageRect = {10, 80, 18, 88};
  mi->RadioImageRect = {20, 80, 28, 88};
  mi->ActiveRadioImageRect = {30, 80, 38, 88};
  TbsSkinPopupWindow* w = Open(sd);
  // The mark sits centred in (TextRct.Left + 2, TextRct.Top, TextRct.Left + 16, TextRct.Bottom).
  const auto markPixel = [&](int I) {
    auto b = DrawItem(w, I);
    const TRect r = w->Item(I)->ObjectRect;
    return Px(*b, r.Left + 6 + 2 + 3 + 3, r.Top + 8 + 3);
  };
  const auto rgb = [](TColor C) { return ColorToRGB(C) & 0xFFFFFF; };
  EXPECT_EQ(markPixel(0), rgb(clLime)) << "active check";
  EXPECT_EQ(markPixel(1), rgb(clBlue)) << "inactive radio";
  w->Item(0)->Active = false;
  w->Item(1)->Active = true;
  EXPECT_EQ(markPixel(0), rgb(clRed)) << "inactive check";
  EXPECT_EQ(markPixel(1), rgb(clYellow)) << "active radio";
}

TEST_F(SkinMenuItem, TransparentInactiveItemsShowTheWindowBackground) {
  Add("一");
  Add("二");
  TbsSkinData* sd = BuildMenuSkin(form);
  TCanvas* frame = sd->FActivePictures[0]->Canvas();
  frame->Brush()->SetColor(static_cast<TColor>(RGB(0xFF, 0xF4, 0xD0)));
  frame->FillRect({3, 3, 37, 37});
  static_cast<TbsDataSkinMenuItem*>(sd->ObjectList[0].get())->InActiveTransparent = true;
  TbsSkinPopupWindow* w = Open(sd);
  std::unique_ptr<TBitmap> shot = testkit::Grab(w->Handle());
  ASSERT_TRUE(shot);
  const TRect r = w->Item(1)->ObjectRect;
  EXPECT_EQ(Px(*shot, r.Left + 2, r.Top + 2), 0xD0F4FFu);  // the frame's items area, as 0xBBGGRR
}

}  // namespace
