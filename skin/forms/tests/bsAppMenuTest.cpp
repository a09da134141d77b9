#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/core/Format.h"
#include "platform/stdctrls/Edit.h"
#include "platform/testkit/ControlsTestkit.h"
#include "skin/controls/bsSkinScrollBar.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinViewElements.h"
#include "skin/forms/bsAppMenu.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/tests/FormTestSkin.h"

using namespace pl;
using namespace skin;

namespace {

class AppMenu : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&form);
    form->SetBorderStyle(bsNone);
    form->SetBounds(100, 100, 700, 500);
    form->Show();
    ProcessMessages();
    ribbon = TComponent::Create<TbsRibbon>(form);
    ribbon->SetParent(form);
    menu = TComponent::Create<TbsAppMenu>(form);
    menu->SetParent(form);
  }
  TbsAppMenuItem* AddCommand(const String& caption, std::vector<std::string>* log = nullptr) {
    TbsAppMenuItem* i = menu->Items()->Add();
    i->SetCaption(caption);
    if (log) i->OnClick = [this, log, caption](TObject* Sender) {
        EXPECT_EQ(Sender, ribbon);
        log->push_back(caption + (menu->Visible() ? "-visible" : ""));
      };
    return i;
  }
  TbsAppMenuItem* AddPage(const String& caption) {
    TbsAppMenuPage* p = menu->CreatePage();
    TbsAppMenuItem* i = menu->Items()->Add();
    i->SetCaption(caption);
    i->SetPage(p);
    return i;
  }
  void Press(TWinControl* c, int x, int y) { c->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
  void Release(TWinControl* c, int x, int y) { c->Perform(WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }
  void Key(TWinControl* c, WORD vk) {
    c->Perform(WM_KEYDOWN, vk, 0);
    c->Perform(WM_KEYUP, vk, 0);
  }
  LRESULT HitAt(TWinControl* c, int x, int y) {
    const TPoint o = c->ClientOrigin();
    return c->Perform(WM_NCHITTEST, 0, PointToLParam({o.X + x, o.Y + y}));
  }
  TForm* form = nullptr;
  TbsRibbon* ribbon = nullptr;
  TbsAppMenu* menu = nullptr;
};

// ---- Items and layout -------------------------------------------------------------------------

TEST_F(AppMenu, NewItemsAreNamedByIndexAndCopyEachOther) {
  TbsAppMenuItem* a = menu->Items()->Add();
  EXPECT_EQ(a->Caption(), "TbsAppMenuItem0");
  EXPECT_EQ(menu->Items()->Add()->Caption(), "TbsAppMenuItem1");
  EXPECT_EQ(a->ImageIndex(), -1);
  EXPECT_TRUE(a->Visible() && a->Enabled());
  TbsAppMenuPage* p = menu->CreatePage();
  EXPECT_EQ(p->Name(), "bsAppMenuPage1");
  EXPECT_EQ(menu->CreatePage()->Name(), "bsAppMenuPage2");
  a->SetPage(p);
  a->SetCaption("打开");
  a->SetEnabled(false);
  a->SetImageIndex(3);
  TbsAppMenuItem* b = menu->Items()->Items(1);
  b->Assign(a);
  EXPECT_EQ(b->Page(), p);
  EXPECT_EQ(b->Caption(), "打开");
  EXPECT_FALSE(b->Enabled());
  EXPECT_EQ(b->ImageIndex(), 3);
  delete p;
  EXPECT_EQ(a->Page(), nullptr) << "a freed page leaves no dangling item";
  EXPECT_EQ(menu->IndexOfPage(nullptr), 0);
}

TEST_F(AppMenu, UnskinnedColumnLaysOutPageCommandPage) {
  AddPage("最近");
  AddCommand("保存");
  AddPage("帮助");
  ASSERT_EQ(menu->ItemWidth(), 100);
  menu->CalcItemRects();
  EXPECT_EQ(menu->Items()->Items(0)->ItemRect, (TRect{0, 30, 100, 65}));
  EXPECT_EQ(menu->Items()->Items(1)->ItemRect, (TRect{8, 73, 92, 101}));
  EXPECT_EQ(menu->Items()->Items(2)->ItemRect, (TRect{0, 109, 100, 144})) << "8 more after a command";
  // 30 + (35 + 8) + 28 + 8 + (35 + 8) + 25 for the trailing page, + 1.
  EXPECT_EQ(menu->GetScrollMetrics(), 30 + 43 + 28 + 8 + 43 + 25 + 1);
  menu->Items()->Items(1)->SetVisible(false);
  menu->CalcItemRects();
  EXPECT_EQ(menu->Items()->Items(2)->ItemRect, (TRect{0, 73, 100, 108})) << "hidden items take no room";
  menu->SetItemWidth(40);
  EXPECT_EQ(menu->ItemWidth(), 100);
}

// ---- Scroll bar -------------------------------------------------------------------------------

TEST_F(AppMenu, TenCommandsInA150PixelMenuGetABarInTheBarsOwnOrder) {
  menu->SetBounds(0, 0, 400, 150);
  for (int i = 0; i < 10; ++i) AddCommand("命令" + IntToStr(i));
  menu->UpdateScrollInfo();
  TbsSkinScrollBar* bar = menu->ScrollBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->Width(), 19);
  EXPECT_EQ(bar->Left(), 400 - 19);
  EXPECT_EQ(bar->Height(), 150) << "no grip without a form-skinning component";
  const int C = 7 + 10 * 28 + 1;
  EXPECT_EQ(bar->Max(), C);
  EXPECT_EQ(bar->PageSize(), 150);
  EXPECT_EQ(bar->LargeChange(), 150);
  EXPECT_EQ(bar->SmallChange(), 28);

  // The bar drives the offset; refreshing keeps position and page size apart.
  bar->SetPosition(50);
  EXPECT_EQ(menu->ScrollOffset(), 50);
  menu->CalcItemRects();
  EXPECT_EQ(menu->Items()->Items(0)->ItemRect.Top, 7 - 50);
  menu->UpdateScrollInfo();
  EXPECT_EQ(bar->Position(), 50);
  EXPECT_EQ(bar->PageSize(), 150);

  // Keys scroll the chosen item into view: the last item to the end, the first to the start.
  menu->SetItemIndex(9);
  EXPECT_EQ(bar->Position(), bar->Max() - bar->PageSize() + 1);
  menu->SetItemIndex(0);
  EXPECT_EQ(menu->ScrollOffset(), 0);
  menu->SetItemIndex(7);
  menu->CalcItemRects();
  const TRect r = menu->Items()->Items(7)->ItemRect;
  EXPECT_TRUE(r.Top >= 0 && r.Bottom <= 150) << r.Top << ".." << r.Bottom;

  menu->SetHeight(C + 10);
  EXPECT_EQ(menu->ScrollBar(), nullptr) << "a menu taller than its items frees the bar";
  EXPECT_EQ(menu->ScrollOffset(), 0);
  menu->SetHeight(150);
  EXPECT_NE(menu->ScrollBar(), nullptr);
}

// ---- Pages ------------------------------------------------------------------------------------

TEST_F(AppMenu, PageWidthFollowsDefaultWidthWithinThePageArea) {
  TbsAppMenuPage* p = menu->CreatePage();
  struct Case {
    int area, defaultWidth, width;
  };
  for (const Case c : {Case{500, 300, 300}, Case{250, 300, 250}, Case{500, 0, 500}, Case{80, 300, 100}}) {
    menu->SetBounds(0, 0, c.area + 100 + 25, 400);
    p->SetDefaultWidth(c.defaultWidth);
    p->UpDateSize();
    EXPECT_EQ(p->Width(), c.width) << "area " << c.area << ", DefaultWidth " << c.defaultWidth;
    EXPECT_EQ(p->Left(), 100);
    EXPECT_EQ(p->Top(), 25);
    EXPECT_EQ(p->Height(), 350);
  }
  menu->SetHeight(60);
  EXPECT_EQ(p->Height(), 100) << "never lower than 100";
}

TEST_F(AppMenu, PageScrollsVerticallyOnlyWhileItsMenuShowsIt) {
  ribbon->SetAppMenu(menu);
  TbsAppMenuItem* item = AddPage("最近");
  TbsAppMenuPage* p = item->Page();
  p->SetCanScroll(true);
  ribbon->ShowAppMenu();
  ribbon->HideAppMenu();
  auto* edit = TComponent::Create<TEdit>(form);
  edit->SetParent(p);
  edit->SetBounds(10, p->Height() - 10, 100, 40);  // 30 pixels below the bottom
  p->GetScrollInfo();
  EXPECT_FALSE(p->ScrollButtonsVisible()) << "no scrolling while the menu is hidden";

  ribbon->ShowAppMenu();
  ASSERT_TRUE(menu->Visible());
  EXPECT_FALSE(p->StopScroll());
  ASSERT_TRUE(p->ScrollButtonsVisible());
  const int H = p->Height(), W = p->Width();
  EXPECT_EQ(p->ClientHeight(), H - 24) << "12 pixels off the top and the bottom";
  EXPECT_EQ(p->ScrollButtonRect(0), (TRect{0, 0, W, 12}));
  EXPECT_EQ(p->ScrollButtonRect(1), (TRect{0, H - 12, W, H}));
  EXPECT_EQ(p->ScrollPage(), p->ClientHeight());
  EXPECT_EQ(HitAt(p, 5, -1), HTBSSCROLLBACK);
  EXPECT_EQ(HitAt(p, 5, p->ClientHeight()), HTBSSCROLLFORWARD) << "the first row of the lower button";
  EXPECT_EQ(HitAt(p, 5, p->ClientHeight() - 1), HTCLIENT);

  const int top = edit->Top();
  p->ScrollStep(1);
  EXPECT_GT(p->Position(), 0);
  EXPECT_EQ(edit->Top(), top - p->Position()) << "the children move up";
  p->ScrollStep(0);
  EXPECT_EQ(p->Position(), 0);
  EXPECT_EQ(edit->Top(), top);

  ribbon->HideAppMenu();
  TbsAppMenuPage* q = menu->CreatePage();
  EXPECT_TRUE(p->StopScroll()) << "a page that is not shown stops scrolling";
  EXPECT_FALSE(p->Visible());
  EXPECT_EQ(menu->ActivePage(), q);
}

// ---- Keyboard and mouse -----------------------------------------------------------------------

TEST_F(AppMenu, KeysWalkQualifiedItemsAndTabMovesOffACommand) {
  std::vector<std::string> log;
  ribbon->SetAppMenu(menu);
  AddPage("最近");
  AddCommand("新建", &log);
  AddCommand("隐藏", &log)->SetVisible(false);
  AddCommand("禁用", &log)->SetEnabled(false);
  AddCommand("退出", &log);
  ribbon->ShowAppMenu();
  ASSERT_TRUE(menu->Focused());
  EXPECT_EQ(menu->ItemIndex(), 0) << "the active page's item";
  EXPECT_EQ(menu->Perform(WM_GETDLGCODE), DLGC_WANTARROWS | DLGC_WANTTAB);
  menu->Perform(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(menu->ItemIndex(), 1);
  menu->Perform(WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(menu->ItemIndex(), 4) << "Tab on a command moves past hidden and disabled items";
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(menu->Visible());
  menu->Perform(WM_KEYDOWN, VK_PRIOR, 0);
  EXPECT_EQ(menu->ItemIndex(), 0);
  menu->Perform(WM_KEYDOWN, VK_NEXT, 0);
  EXPECT_EQ(menu->ItemIndex(), 4);
  menu->Perform(WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(menu->ItemIndex(), 1);

  // The wheel moves only over the menu itself (not over its page).
  const TPoint o = menu->ClientOrigin();
  menu->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), PointToLParam({o.X + 300, o.Y + 300}));
  EXPECT_EQ(menu->ItemIndex(), 1);
  menu->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), PointToLParam({o.X + 50, o.Y + 250}));
  EXPECT_EQ(menu->ItemIndex(), 4);
  menu->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(120)), PointToLParam({o.X - 50, o.Y - 50}));
  EXPECT_EQ(menu->ItemIndex(), 4);

  menu->Perform(WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_FALSE(menu->Visible());
  EXPECT_EQ(log, (std::vector<std::string>{"退出"})) << "the command runs after the menu has gone";
}

TEST_F(AppMenu, PageItemHandsTheFocusToItsFirstActiveControl) {
  ribbon->SetAppMenu(menu);
  TbsAppMenuPage* p = AddPage("选项")->Page();
  auto* edit = TComponent::Create<TEdit>(form);
  edit->SetParent(p);
  p->SetFirstActiveControl(edit);
  ribbon->ShowAppMenu();
  menu->Perform(WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_TRUE(edit->Focused());
  EXPECT_TRUE(menu->Visible());
  delete edit;
  EXPECT_EQ(p->FirstActiveControl(), nullptr);
}

TEST_F(AppMenu, PressOnEmptyColumnClearsAndReleaseOverTheCommandRunsIt) {
  std::vector<std::string> log;
  ribbon->SetAppMenu(menu);
  AddCommand("新建", &log);
  AddCommand("打开", &log);
  ribbon->ShowAppMenu();
  menu->Repaint();
  EXPECT_EQ(menu->ItemIndex(), 0);
  const TRect r = menu->Items()->Items(1)->ItemRect;
  Press(menu, 50, menu->Height() - 5);
  EXPECT_EQ(menu->ItemIndex(), -1);
  Release(menu, 50, menu->Height() - 5);
  EXPECT_TRUE(menu->Visible());

  // Pressed on one command, released on another: nothing runs.
  Press(menu, r.Left + 5, r.Top + 5);
  EXPECT_EQ(menu->ItemIndex(), 1);
  const TRect r0 = menu->Items()->Items(0)->ItemRect;
  Release(menu, r0.Left + 5, r0.Top + 5);
  EXPECT_TRUE(log.empty());
  Press(menu, r.Left + 5, r.Top + 5);
  Release(menu, r.Left + 5, r.Top + 5);
  EXPECT_FALSE(menu->Visible());
  EXPECT_EQ(log, (std::vector<std::string>{"打开"}));
}

TEST_F(AppMenu, SizeGripAnswersOnlyOnASizeableRestoredForm) {
  auto* sf = TComponent::Create<TbsSkinForm>(form);
  ribbon->SetAppMenu(menu);
  AddCommand("新建");
  ribbon->ShowAppMenu();
  const int W = menu->Width(), H = menu->Height();
  EXPECT_EQ(HitAt(menu, W - 1, H - 1), HTBOTTOMRIGHT);
  EXPECT_EQ(HitAt(menu, W - 10, H - 10), HTBOTTOMRIGHT);
  EXPECT_EQ(HitAt(menu, W - 11, H - 1), HTCLIENT);
  form->SetBorderStyle(bsSingle);
  EXPECT_FALSE(menu->CanShowSizeGrip()) << "a single-border form";
  form->SetBorderStyle(bsNone);
  EXPECT_TRUE(menu->CanShowSizeGrip());
  sf->SetRollUpState(true);
  EXPECT_FALSE(menu->CanShowSizeGrip()) << "a rolled-up form";
}

// ---- Application button -----------------------------------------------------------------------

TEST_F(AppMenu, SpaceDownAndEnterOpenTheMenuAndASecondClickClosesIt) {
  ribbon->SetAppMenu(menu);
  AddCommand("新建");
  auto* button = dynamic_cast<TbsAppButton*>(ribbon->AppButton());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->Ribbon, ribbon);
  EXPECT_EQ(button->Perform(WM_GETDLGCODE), DLGC_WANTARROWS);
  EXPECT_TRUE(button->CanMenuTrack(1, 1)) << "anywhere on the button";
  for (WORD vk : {WORD(VK_SPACE), WORD(VK_DOWN), WORD(VK_RETURN)}) {
    button->SetFocus();
    ASSERT_TRUE(button->Focused());
    Key(button, vk);
    EXPECT_TRUE(menu->Visible()) << "key " << vk;
    EXPECT_TRUE(button->FDownState) << "the button looks pressed while the menu is open";
    ribbon->HideAppMenu();
    EXPECT_FALSE(button->FDownState);
  }
  Press(button, 5, 5);
  Release(button, 5, 5);
  ASSERT_TRUE(menu->Visible());
  Press(button, 5, 5);
  Release(button, 5, 5);
  EXPECT_FALSE(menu->Visible()) << "a second click closes the menu";
  EXPECT_FALSE(button->FDownState);

  button->SetFocus();
  button->Perform(WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_TRUE(ribbon->Focused());
  ribbon->SetAppMenu(nullptr);
  EXPECT_FALSE(button->CanMenuTrack(1, 1)) << "without a menu or popup menu nothing drops";
}

// ---- Skinned ----------------------------------------------------------------------------------

TEST_F(AppMenu, SkinnedMenuCoversTheRibbonAndItsBackButtonClosesIt) {
  formtest::ProgramSkin program(0);
  TbsSkinData& sd = program.Sd;
  auto* sf = TComponent::Create<TbsSkinForm>(form);
  sf->SetSkinData(&sd);
  ribbon->SetSkinData(&sd);
  menu->SetSkinData(&sd);
  ribbon->SetAppMenu(menu);
  menu->GetSkinData();
  ASSERT_NE(menu->SkinIndex(), -1) << "the skin has an application menu element";
  const auto* e = dynamic_cast<const TbsDataSkinAppMenu*>(sd.CtrlList[menu->SkinIndex()].get());
  ASSERT_TRUE(e);
  ASSERT_FALSE(IsNullRect(e->BackButtonRect));
  std::vector<std::string> log;
  AddCommand("新建", &log);
  AddPage("最近");
  ribbon->ShowAppMenu();
  EXPECT_EQ(menu->Top(), 0) << "a menu with its own back button covers the ribbon";
  EXPECT_EQ(menu->Height(), form->ClientHeight());
  menu->Repaint();
  // A command first: it starts below the back button (its height + 5, then 7).
  const int A = e->BackButtonRect.Height() + 5;
  EXPECT_EQ(menu->Items()->Items(0)->ItemRect, (TRect{8, A + 7, menu->ItemWidth() - 8, A + 7 + e->ItemRect.Height()}));
  // The menu's piece of the caption goes on the form's frame while it is open; the back button
  // then sits at the very top, right under it.
  ASSERT_FALSE(IsNullRect(e->CaptionRect));
  EXPECT_TRUE(sf->CanDrawAppMenuCaption());
  EXPECT_EQ(sf->GetAppMenuCaptionOffset(), menu->ItemWidth() + e->CaptionLeftOffset);
  const TRect back = menu->BackButtonRect();
  EXPECT_EQ(back, (TRect{23, 0, 23 + e->BackButtonRect.Width(), e->BackButtonRect.Height()}));
  TBitmap cap;
  cap.SetSize(300, 26);
  menu->DrawAppMenuCaption(cap.Canvas(), {0, 0, menu->ItemWidth(), 26});
  TBitmap* capPic = sd.ActivePicture(e->PictureIndex);
  EXPECT_EQ(cap.Canvas()->Pixels(e->CaptionLeftOffset + 10, 25),
            capPic->Canvas()->Pixels(e->CaptionRect.Left + 2, e->CaptionRect.Bottom - 1))
      << "the piece's bottom row at the caption's bottom";
  const TRect page = menu->ActivePage()->BoundsRect();
  EXPECT_EQ(page.Left, menu->ItemWidth() + e->PageOffset);

  // The menu is drawn in one step from its element: the hot command from ItemRect.
  const TRect r = menu->Items()->Items(0)->ItemRect;
  menu->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(r.Left + 30, r.Top + 5));
  TBitmap b;
  b.SetSize(menu->Width(), menu->Height());
  menu->PaintTo(b.Canvas()->Handle(), 0, 0);
  TBitmap* pic = sd.ActivePicture(e->PictureIndex);
  EXPECT_EQ(b.Canvas()->Pixels(r.Left, r.Top + r.Height() / 2),
            pic->Canvas()->Pixels(e->ItemRect.Left, e->ItemRect.Top + e->ItemRect.Height() / 2));

  Press(menu, back.Left + 5, back.Top + 5);
  Release(menu, back.Left + 5, back.Top + 5);
  EXPECT_FALSE(menu->Visible()) << "the back button closes the menu";
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(sf->CanDrawAppMenuCaption());
}

// The form reaches the menu through the ribbon that linked itself, also when its component comes
// after the menu was set; a ribbon off the form, a freed menu and a freed ribbon leave nothing.
TEST_F(AppMenu, TheFormFindsItsRibbonsMenuAndForgetsAFreedOne) {
  formtest::ProgramSkin program(0);
  TbsSkinData& sd = program.Sd;
  ribbon->SetSkinData(&sd);
  menu->SetSkinData(&sd);
  ribbon->SetAppMenu(menu);
  auto* sf = TComponent::Create<TbsSkinForm>(form);
  sf->SetSkinData(&sd);
  ribbon->ShowAppMenu();
  EXPECT_EQ(sf->SkinRibbon(), ribbon);
  ASSERT_TRUE(sf->CanDrawAppMenuCaption());
  const int offset = menu->GetAppMenuCaptionOffset();
  EXPECT_EQ(sf->GetAppMenuCaptionOffset(), offset);
  ribbon->HideAppMenu();
  EXPECT_FALSE(sf->CanDrawAppMenuCaption()) << "only a shown menu draws";
  EXPECT_EQ(sf->GetAppMenuCaptionOffset(), offset) << "the offset is the menu's, shown or not";
  menu->SetVisible(true);
  EXPECT_TRUE(sf->CanDrawAppMenuCaption()) << "shown by hand as well";
  menu->SetVisible(false);

  // On another form the ribbon is no longer this form's; back on it, it links itself again.
  auto* other = TComponent::Create<TForm>(nullptr);
  ribbon->SetParent(other);
  EXPECT_EQ(sf->SkinRibbon(), nullptr);
  EXPECT_EQ(sf->GetAppMenuCaptionOffset(), 0);
  ribbon->SetParent(form);
  EXPECT_EQ(sf->SkinRibbon(), ribbon);
  ribbon->SetAppMenu(nullptr);
  EXPECT_EQ(sf->SkinRibbon(), ribbon) << "a ribbon without a menu stays the form's";
  EXPECT_FALSE(sf->CanDrawAppMenuCaption());
  EXPECT_EQ(sf->GetAppMenuCaptionOffset(), 0);
  ribbon->SetAppMenu(menu);
  ribbon->ShowAppMenu();
  ASSERT_TRUE(sf->CanDrawAppMenuCaption());

  delete menu;
  menu = nullptr;
  EXPECT_EQ(sf->SkinRibbon(), ribbon);
  EXPECT_FALSE(sf->CanDrawAppMenuCaption());
  EXPECT_EQ(sf->GetAppMenuCaptionOffset(), 0);
  sf->UpDateFormNC();  // the frame paints without the freed menu
  delete ribbon;
  ribbon = nullptr;
  EXPECT_EQ(sf->SkinRibbon(), nullptr);
  EXPECT_EQ(sf->GetAppMenuCaptionOffset(), 0);
  delete other;
}

}  // namespace
