// Caption quick buttons: the items and their collection, the layout at the caption's left end,
// hover, click, press-and-leave, disabled items, deactivation, and forms without quick buttons.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gfx/ImageList.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/win/Input.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/tests/FormTestSkin.h"

using namespace pl;
using namespace skin;

namespace {

class QuickButtons : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    sd = TComponent::Create<TbsSkinData>(nullptr);
    formtest::BuildTestSkin(*sd);
    formtest::AddQuickButtonLook(*sd);
  }
  void TearDown() override {
    for (auto* f : forms) delete f;
    ControlTest::TearDown();
    delete sd;
  }
  // A form with three quick buttons (the second invisible unless AllVisible).
  TbsSkinForm* Make(const TRect& R, bool AWithButtons = true) {
    auto* f = TComponent::Create<TForm>(nullptr);
    forms.push_back(f);
    f->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    f->SetCaption("Quick");
    auto* sf = TComponent::Create<TbsSkinForm>(f);
    if (AWithButtons) {
      sf->QuickImageList = formtest::MakeQuickImages(f);
      for (int i = 0; i < 3; ++i) {
        TbsQuickButtonItem* q = sf->QuickButtons()->Add();
        q->SetImageIndex(i);
        q->Hint = "Quick " + std::to_string(i);
        q->OnClick = [this, i](TObject* Sender) { clicks.push_back({i, Sender}); };
      }
      sf->QuickButtons()->Items(1)->SetVisible(false);
    }
    sf->SetSkinData(sd);
    f->Show();
    SetForegroundWindow(f->Handle());
    ProcessMessages();
    return sf;
  }
  static TbsSkinCaptionObject* Caption(TbsSkinForm* S) {
    return dynamic_cast<TbsSkinCaptionObject*>(S->ObjectList[static_cast<std::size_t>(S->GetIndex("caption"))].get());
  }
  static POINT Centre(TbsSkinForm* S, const TRect& R) {
    return {S->Form()->Left() + (R.Left + R.Right) / 2, S->Form()->Top() + (R.Top + R.Bottom) / 2};
  }
  TbsSkinData* sd = nullptr;
  std::vector<TForm*> forms;
  std::vector<std::pair<int, TObject*>> clicks;
};

TEST_F(QuickButtons, ItemsAndCollection) {
  TbsQuickButtonItems items(nullptr);
  TbsQuickButtonItem* a = items.Add();
  EXPECT_EQ(a->ImageIndex(), -1);
  EXPECT_TRUE(a->Enabled());
  EXPECT_TRUE(a->Visible());
  EXPECT_EQ(a->PopupMenu, nullptr);
  a->SetImageIndex(4);
  a->Hint = "Open";
  a->SetEnabled(false);
  int clicked = 0;
  TbsQuickButtonItem* b = items.Insert(0);
  b->OnClick = [&](TObject*) { ++clicked; };
  b->Assign(a);
  EXPECT_EQ(b->ImageIndex(), 4);
  EXPECT_EQ(b->Hint, "Open");
  EXPECT_FALSE(b->Enabled());
  ASSERT_TRUE(b->OnClick);  // kept
  b->OnClick(nullptr);
  EXPECT_EQ(clicked, 1);
  EXPECT_EQ(items.Items(1), a);
  EXPECT_EQ(items.Items(2), nullptr);
  TbsQuickButtonItems copy(nullptr);
  copy.Assign(&items);
  ASSERT_EQ(copy.Count(), 2);
  EXPECT_EQ(copy.Items(0)->ImageIndex(), 4);
  EXPECT_EQ(copy.Items(0)->Collection(), &copy);
  items.Delete(0);
  items.Delete(5);
  EXPECT_EQ(items.Count(), 1);
  items.Clear();
  EXPECT_EQ(items.Count(), 0);
}

TEST_F(QuickButtons, LaidOutAtTheCaptionsLeftEnd) {
  TbsSkinForm* sf = Make({100, 100, 500, 400});
  TbsSkinCaptionObject* c = Caption(sf);
  TbsQuickButtonItems* q = sf->QuickButtons();
  const TRect first = q->Items(0)->ItemRect, third = q->Items(2)->ItemRect;
  // 16×16 images in 20×20 buttons, 24 apart; the invisible one takes no room.
  EXPECT_EQ(first.Left, c->ObjectRect.Left);
  EXPECT_EQ(first.Width(), 20);
  EXPECT_EQ(first.Height(), 20);
  EXPECT_EQ(third.Left, first.Left + 24);
  EXPECT_EQ(third.Top, first.Top);
  // Over a button the frame answers as an object (no caption drag); beside them, the caption.
  EXPECT_EQ(sf->SkinHitTest({first.Left + 5, first.Top + 5}), HTOBJECT);
  EXPECT_EQ(sf->SkinHitTest({c->ObjectRect.Left + 100, first.Top + 5}), HTCAPTION);
  // Changing an item repaints the frame at once: the hidden one comes back and shifts the third.
  q->Items(1)->SetVisible(true);
  EXPECT_EQ(q->Items(1)->ItemRect.Left, first.Left + 24);
  EXPECT_EQ(q->Items(2)->ItemRect.Left, first.Left + 48);
}

TEST_F(QuickButtons, HoverAndClick) {
  TbsSkinForm* sf = Make({100, 100, 500, 400});
  TbsQuickButtonItems* q = sf->QuickButtons();
  const POINT at = Centre(sf, q->Items(2)->ItemRect);
  testkit::MouseMove(at);
  ProcessMessages();
  EXPECT_TRUE(q->Items(2)->Active);
  EXPECT_FALSE(q->Items(0)->Active);
  EXPECT_EQ(Caption(sf)->ActiveQuickButton, 2);
  testkit::MouseDown(at);
  ProcessMessages();
  EXPECT_TRUE(q->Items(2)->Down);
  testkit::MouseUp(at);
  ProcessMessages();
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].first, 2);
  EXPECT_EQ(clicks[0].second, Caption(sf));
  EXPECT_FALSE(q->Items(2)->Down);
  EXPECT_EQ(sf->Form()->Left(), 100);  // no drag
  // Pressed, then released away from it: no click and nothing stays down.
  testkit::MouseDown(at);
  const POINT away = Centre(sf, q->Items(0)->ItemRect);
  testkit::MouseMove({away.X + 60, away.Y});
  testkit::MouseUp({away.X + 60, away.Y});
  ProcessMessages();
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_FALSE(q->Items(2)->Down);
  // Moving off the caption clears the hover.
  testkit::MouseMove({at.X, at.Y + 100});
  ProcessMessages();
  EXPECT_FALSE(q->Items(2)->Active);
  // A disabled button does not react: no hover, and a press there drags the caption.
  q->Items(0)->SetEnabled(false);
  testkit::MouseMove(away);
  ProcessMessages();
  EXPECT_FALSE(q->Items(0)->Active);
  EXPECT_EQ(SendMessage(sf->Form()->Handle(), WM_NCHITTEST, 0, MAKELPARAM(away.X, away.Y)), HTCAPTION);
}

TEST_F(QuickButtons, DeactivationReleasesTheButtons) {
  TbsSkinForm* sf = Make({100, 100, 500, 400});
  TbsQuickButtonItems* q = sf->QuickButtons();
  const POINT at = Centre(sf, q->Items(0)->ItemRect);
  testkit::MouseMove(at);
  testkit::MouseDown(at);
  ProcessMessages();
  ASSERT_TRUE(q->Items(0)->Down);
  Make({600, 100, 900, 400}, false);  // takes the activation
  EXPECT_FALSE(q->Items(0)->Active);
  EXPECT_FALSE(q->Items(0)->Down);
}

TEST_F(QuickButtons, NoButtonsWithoutItemsOrImages) {
  TbsSkinForm* sf = Make({100, 100, 500, 400}, false);
  TbsSkinCaptionObject* c = Caption(sf);
  EXPECT_FALSE(sf->HasQuickButtons());
  EXPECT_EQ(sf->SkinHitTest({c->ObjectRect.Left + 5, c->ObjectRect.Top + 8}), HTCAPTION);
  // Items without an image list: still none, and the caption answers as before.
  sf->QuickButtons()->Add()->SetImageIndex(0);
  EXPECT_FALSE(sf->HasQuickButtons());
  EXPECT_EQ(sf->SkinHitTest({c->ObjectRect.Left + 5, c->ObjectRect.Top + 8}), HTCAPTION);
  testkit::MouseMove({sf->Form()->Left() + c->ObjectRect.Left + 10, sf->Form()->Top() + 10});
  ProcessMessages();
  EXPECT_EQ(c->ActiveQuickButton, -1);
}

}  // namespace
