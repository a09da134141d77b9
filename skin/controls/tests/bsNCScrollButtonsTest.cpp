#include <gtest/gtest.h>

#include "platform/controls/Forms.h"
#include "platform/stdctrls/Edit.h"
#include "platform/testkit/ControlsTestkit.h"
#include "skin/controls/bsNCScrollButtons.h"

using namespace pl;
using namespace skin;

namespace {

// A container that scrolls its children vertically, as a page of a menu does.
class VerticalPage : public TCustomControl, private IbsNCScrollHost {
 public:
  explicit VerticalPage(TComponent* AOwner) : TCustomControl(AOwner) { Scroll.ResetOldPositionOnFit = true; }
  ~VerticalPage() override { Scroll.Release(); }
  TbsNCScrollButtons Scroll{this, this, bssaVertical};

 protected:
  void WndProc(TMessage& Message) override {
    if (Scroll.WndProcBefore(Message)) return;
    TCustomControl::WndProc(Message);
    Scroll.WndProcAfter(Message);
  }
  void AdjustClientRect(TRect& Rect) override { Rect = Scroll.VirtualStrip(0, ClientWidth()); }

 private:
  const TbsDataSkinButtonControl* ScrollButtonSkin(TbsSkinData*& ASkinData) override {
    ASkinData = nullptr;
    return nullptr;
  }
};

class NCScrollButtons : public testkit::ControlTest {};

TEST_F(NCScrollButtons, VerticalStripsScrollTopToBottom) {
  TForm* form = nullptr;
  Application->CreateForm(&form);
  form->SetBorderStyle(bsNone);
  form->SetBounds(100, 100, 300, 300);
  form->Show();
  auto* page = TComponent::Create<VerticalPage>(form);
  page->SetBounds(0, 0, 200, 100);
  page->SetParent(form);
  auto* e = TComponent::Create<TEdit>(form);
  e->SetParent(page);
  e->SetBounds(10, 60, 100, 80);  // ends at 140, below the bottom
  page->Scroll.CheckScroll();
  ASSERT_TRUE(page->Scroll.Visible());
  EXPECT_EQ(page->ClientHeight(), 100 - 24) << "12 pixels off the top and the bottom";
  EXPECT_EQ(page->ClientWidth(), 200);
  EXPECT_EQ(page->Scroll.ButtonRect(0), (TRect{0, 0, 200, 12}));
  EXPECT_EQ(page->Scroll.ButtonRect(1), (TRect{0, 88, 200, 100}));
  const TPoint o = page->ClientOrigin();
  EXPECT_EQ(page->Perform(WM_NCHITTEST, 0, PointToLParam({o.X + 5, o.Y - 3})), HTBSSCROLLBACK);
  EXPECT_EQ(page->Perform(WM_NCHITTEST, 0, PointToLParam({o.X + 5, o.Y + page->ClientHeight()})), HTBSSCROLLFORWARD);
  EXPECT_EQ(page->Scroll.Max(), 139);
  page->Scroll.ScrollStep(1);  // one client height, clamped to the end
  EXPECT_EQ(page->Scroll.Position(), 140 - page->ClientHeight());
  EXPECT_EQ(e->Top() + e->Height(), page->ClientHeight());
  page->Scroll.ScrollStep(0);
  EXPECT_EQ(page->Scroll.Position(), 0);
  EXPECT_EQ(e->Top(), 60);
  e->SetHeight(10);
  page->Scroll.CheckScroll();
  EXPECT_FALSE(page->Scroll.Visible());
  EXPECT_EQ(page->ClientHeight(), 100);
}

}  // namespace
