#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/stdctrls/Edit.h"
#include "platform/testkit/ControlsTestkit.h"
#include "skin/controls/bsSkinMenuButton.h"
#include "skin/controls/bsSkinToolBar.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinViewElements.h"
#include "skin/core/bsTextDraw.h"
#include "skin/forms/bsSkinMenus.h"
#include "skin/forms/bsRibbon.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/tests/FormTestSkin.h"

using namespace pl;
using namespace skin;

namespace {

class Ribbon : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&form);
    form->SetBorderStyle(bsNone);
    form->SetBounds(100, 100, 600, 300);
    form->Show();
    ProcessMessages();
    ribbon = TComponent::Create<TbsRibbon>(form);
    ribbon->SetParent(form);
  }
  void Run(int ms) {
    for (int t = 0; t < ms; t += 10) Advance(10);
  }
  TbsRibbonPage* AddTab(const String& caption) {
    TbsRibbonPage* p = ribbon->Tabs()->Add()->Page();
    p->SetCaption(caption);
    return p;
  }
  // The form becomes an MDI main form with one child, maximized by its form-skinning component
  // (returned).
  TbsSkinForm* MaximizedMDIChild() {
    form->SetFormStyle(fsMDIForm);
    TForm* child = TCustomForm::Create<TForm>(Application);
    child->SetFormStyle(fsMDIChild);
    auto* childSkin = TComponent::Create<TbsSkinForm>(child);
    child->Show();
    childSkin->SetWindowState(wsMaximized);
    return childSkin;
  }
  LRESULT HitAt(TWinControl* c, int x, int y) {
    const TPoint o = c->ClientOrigin();
    return c->Perform(WM_NCHITTEST, 0, PointToLParam({o.X + x, o.Y + y}));
  }
  TForm* form = nullptr;
  TbsRibbon* ribbon = nullptr;
};

// ---- Pages and their scrolling ----------------------------------------------------------------

TEST_F(Ribbon, PageScrollsItsChildrenWithNonClientButtonsAndKeepsTheFocus) {
  TbsRibbonPage* page = AddTab("开始");
  const TRect area = ribbon->GetPageBounds();
  ASSERT_EQ(page->Width(), area.Width());
  auto* edit = TComponent::Create<TEdit>(form);
  edit->SetParent(page);
  edit->SetBounds(10, 10, 100, 22);
  page->GetScrollInfo();
  EXPECT_FALSE(page->ScrollButtonsVisible());
  EXPECT_EQ(page->ScrollMax(), 0);
  EXPECT_EQ(page->Position(), 0);
  EXPECT_EQ(page->ScrollPage(), 0);
  EXPECT_EQ(page->ClientWidth(), area.Width());

  edit->SetFocus();
  ASSERT_TRUE(edit->Focused());
  const HWND h = edit->Handle();
  edit->SetLeft(area.Width() - 50);  // now it runs 50 pixels past the right edge
  page->GetScrollInfo();
  ASSERT_TRUE(page->ScrollButtonsVisible());
  EXPECT_EQ(page->ClientWidth(), area.Width() - 24) << "12 pixels off each side";
  EXPECT_EQ(page->ScrollButtonRect(0), (TRect{0, 0, 12, page->Height()}));
  EXPECT_EQ(page->ScrollButtonRect(1), (TRect{page->Width() - 12, 0, page->Width(), page->Height()}));
  EXPECT_TRUE(edit->Focused());
  EXPECT_EQ(edit->Handle(), h) << "the window stays";
  EXPECT_EQ(page->ScrollMax(), area.Width() + 50 - 1);
  EXPECT_EQ(page->ScrollPage(), page->ClientWidth());

  // The right strip begins at the client width itself.
  EXPECT_EQ(HitAt(page, -3, 5), HTBSSCROLLBACK);
  EXPECT_EQ(HitAt(page, page->ClientWidth(), 5), HTBSSCROLLFORWARD);
  EXPECT_EQ(HitAt(page, page->ClientWidth() - 1, 5), HTCLIENT);

  // Holding the right button steps a whole client width (ScrollOffset 0) until the end.
  const int last = page->ScrollMax() - page->ScrollPage() + 1;
  page->Perform(WM_NCLBUTTONDOWN, HTBSSCROLLFORWARD, 0);
  EXPECT_EQ(page->ScrollTimerMode(), 2);
  Run(200);
  EXPECT_EQ(page->Position(), last);
  EXPECT_EQ(page->ScrollTimerMode(), 0) << "the timer stops at the end";
  page->Perform(WM_NCLBUTTONUP, HTBSSCROLLFORWARD, 0);
  EXPECT_EQ(edit->Left() + edit->Width(), page->ClientWidth());

  // Back to the start, then the child fits again: no buttons, the full client width.
  page->SetPosition(0);
  EXPECT_EQ(page->Position(), 0);
  edit->SetLeft(10);
  page->GetScrollInfo();
  EXPECT_FALSE(page->ScrollButtonsVisible());
  EXPECT_EQ(page->ClientWidth(), area.Width());
  EXPECT_TRUE(edit->Focused());
}

TEST_F(Ribbon, WideningAScrolledPageTakesBackTheGapAtTheRight) {
  form->SetWidth(400);
  TbsRibbonPage* page = AddTab("A");
  auto* edit = TComponent::Create<TEdit>(form);
  edit->SetParent(page);
  edit->SetBounds(0, 10, 600, 22);
  page->SetScrollOffset(40);
  page->GetScrollInfo();
  for (int i = 0; i < 20; ++i) page->ScrollStep(1);
  const int end = page->Position();
  ASSERT_EQ(end, 600 - page->ClientWidth());
  form->SetWidth(450);  // the ribbon and its page grow by 50
  EXPECT_EQ(page->Position(), end - 50);
  EXPECT_EQ(edit->Left() + edit->Width(), page->ClientWidth()) << "no gap at the right";
}

TEST_F(Ribbon, ToolBarSharesTheScrollButtonsAndTheirHitTest) {
  auto* bar = TComponent::Create<TbsSkinToolBar>(form);
  bar->SetBounds(0, 200, 200, 40);
  bar->SetParent(form);
  bar->SetCanScroll(true);
  auto* e = TComponent::Create<TEdit>(form);
  e->SetParent(bar);
  e->SetBounds(150, 5, 100, 22);
  bar->CheckScroll();
  ASSERT_TRUE(bar->ScrollButtonsVisible());
  EXPECT_EQ(HitAt(bar, bar->ClientWidth(), 5), HTBSSCROLLFORWARD);
}

// ---- Tabs -------------------------------------------------------------------------------------

TEST_F(Ribbon, AddedTabsGetTheFirstFreePageNameAndBecomeCurrent) {
  auto* taken = TComponent::Create<TEdit>(form);
  taken->SetName("bsRibbonPage1");
  TbsRibbonPage* a = AddTab("x");
  EXPECT_EQ(a->Name(), "bsRibbonPage2");
  TbsRibbonTab* t = ribbon->Tabs()->Add();
  EXPECT_EQ(t->Page()->Name(), "bsRibbonPage3");
  EXPECT_EQ(t->Page()->Caption(), "bsRibbonPage3") << "the tab reads the page's name";
  EXPECT_EQ(ribbon->TabIndex(), 1);
  EXPECT_TRUE(t->Page()->Visible());
  EXPECT_FALSE(a->Visible());
  EXPECT_EQ(t->Page()->Parent(), ribbon);
  EXPECT_EQ(t->Page()->BoundsRect(), ribbon->GetPageBounds());
  // Deleting a tab frees its page; its name is free again.
  ribbon->Tabs()->Delete(0);
  EXPECT_EQ(form->FindComponent("bsRibbonPage2"), nullptr);
  EXPECT_EQ(ribbon->TabIndex(), 0) << "the current tab moved down with its index";
  EXPECT_EQ(ribbon->Tabs()->Add()->Page()->Name(), "bsRibbonPage2");
  // A page freed by the application leaves its tab without a page, not with a dangling one.
  delete t->Page();
  EXPECT_EQ(t->Page(), nullptr);
  ribbon->Repaint();
}

TEST_F(Ribbon, HidingTheCurrentTabSelectsTheNextVisibleElseThePrevious) {
  for (const char* c : {"A", "B", "C", "D"}) AddTab(c);
  TbsRibbonTabs* tabs = ribbon->Tabs();
  std::vector<int> changes;
  ribbon->OnChangePage = [&](TObject*) { changes.push_back(ribbon->TabIndex()); };
  ribbon->SetTabIndex(1);
  tabs->Items(2)->SetVisible(false);
  tabs->Items(1)->SetVisible(false);
  EXPECT_EQ(ribbon->TabIndex(), 3) << "the next visible tab, past the hidden one";
  EXPECT_FALSE(tabs->Items(1)->Page()->Visible());
  tabs->Items(3)->SetVisible(false);
  EXPECT_EQ(ribbon->TabIndex(), 0) << "none after it: the previous visible one";
  EXPECT_EQ(changes, (std::vector<int>{1, 3, 0}));
  tabs->Items(0)->SetVisible(false);
  EXPECT_EQ(ribbon->TabIndex(), 0) << "hiding the only visible tab leaves the index";
  // No visible tab: the index reads -1 and the ribbon paints the page area itself.
  ribbon->SetTabIndex(0);
  EXPECT_EQ(ribbon->TabIndex(), -1);
  TBitmap b;
  b.SetSize(ribbon->Width(), ribbon->Height());
  ribbon->PaintRibbon(b.Canvas());
  const TRect p = ribbon->GetPageBounds();
  EXPECT_EQ(b.Canvas()->Pixels(p.Left + p.Width() / 2, p.Top + p.Height() / 2), ColorToRGB(clBtnFace));
  // Selecting a hidden tab shows it again.
  ribbon->Tabs()->Items(2)->SetVisible(true);
  ribbon->SetTabIndex(3);
  EXPECT_EQ(ribbon->TabIndex(), 3);
  EXPECT_TRUE(tabs->Items(3)->Visible());
  EXPECT_TRUE(tabs->Items(3)->Page()->Visible());
}

TEST_F(Ribbon, TabsThatDoNotFitAreSqueezedInProportionWithDividers) {
  const std::vector<String> caps{"文件", "开始", "插入与编辑", "视图", ""};
  for (const String& c : caps) AddTab(c);
  TBitmap probe;
  probe.Canvas()->SetFont(ribbon->Font());
  std::vector<int> own;
  int S = 0;
  for (const String& c : caps) {
    own.push_back(GetWideTextWidth(probe.Canvas(), c) + 30);
    S += own.back();
  }
  // Room for two thirds of what the tabs need (600 in 400 when they need 600).
  const int A = S * 2 / 3;
  ribbon->SetAlign(alNone);
  ribbon->SetWidth(57 + 5 + A);
  TBitmap b;
  b.SetSize(ribbon->Width(), ribbon->Height());
  ribbon->PaintRibbon(b.Canvas());
  ASSERT_TRUE(ribbon->ShowDivider());
  int x = 57;
  for (int i = 0; i < 5; ++i) {
    const TbsRibbonTab* t = ribbon->Tabs()->Items(i);
    const int want = std::max(15, static_cast<int>(std::trunc(static_cast<double>(A) * own[i] / S)));
    EXPECT_EQ(t->Width, want) << i;
    EXPECT_EQ(t->ItemRect, (TRect{x, 1, x + want, 24})) << i;
    x += want;
  }
  // A divider line at the right edge of a tab that is not current.
  const TRect r0 = ribbon->Tabs()->Items(0)->ItemRect;
  EXPECT_EQ(b.Canvas()->Pixels(r0.Right, r0.Top + 12), ColorToRGB(cl3DDkShadow));
  // Squeezed to a quarter, the empty caption's share falls below the 15-pixel floor.
  ribbon->SetWidth(57 + 5 + S / 4);
  ribbon->PaintRibbon(b.Canvas());
  EXPECT_EQ(ribbon->Tabs()->Items(4)->Width, 15);
  // Wide enough: no squeezing, no dividers.
  ribbon->SetWidth(57 + 5 + S + 10);
  ribbon->PaintRibbon(b.Canvas());
  EXPECT_FALSE(ribbon->ShowDivider());
  EXPECT_EQ(ribbon->Tabs()->Items(2)->Width, own[2]);
}

TEST_F(Ribbon, KeysAndWheelMoveBetweenVisibleTabsAndLeftReachesTheAppButton) {
  for (const char* c : {"A", "B", "C"}) AddTab(c);
  ribbon->Tabs()->Items(1)->SetVisible(false);
  ribbon->SetTabIndex(0);
  ribbon->SetFocus();
  ASSERT_TRUE(ribbon->Focused());
  ribbon->Perform(WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(ribbon->TabIndex(), 2) << "past the hidden tab";
  ribbon->Perform(WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(ribbon->TabIndex(), 2) << "Right on the last tab does nothing";
  ribbon->Perform(WM_KEYDOWN, VK_PRIOR, 0);
  EXPECT_EQ(ribbon->TabIndex(), 0);
  ribbon->Perform(WM_KEYDOWN, VK_NEXT, 0);
  EXPECT_EQ(ribbon->TabIndex(), 2);
  ribbon->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(120)), 0);
  EXPECT_EQ(ribbon->TabIndex(), 0);
  ribbon->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  EXPECT_EQ(ribbon->TabIndex(), 2);
  ribbon->Perform(WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(ribbon->TabIndex(), 0);
  ribbon->Perform(WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(ribbon->TabIndex(), 0);
  EXPECT_TRUE(ribbon->AppButton()->Focused()) << "Left on the first tab focuses the application button";
  EXPECT_EQ(ribbon->Perform(WM_GETDLGCODE), DLGC_WANTARROWS);
}

TEST_F(Ribbon, ClickingATabSelectsItAndFocusesTheRibbon) {
  for (const char* c : {"A", "B"}) AddTab(c);
  ribbon->Repaint();
  const TRect r = ribbon->Tabs()->Items(0)->ItemRect;
  ribbon->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.Left + 5, r.Top + 5));
  ribbon->Perform(WM_LBUTTONUP, 0, MAKELPARAM(r.Left + 5, r.Top + 5));
  EXPECT_EQ(ribbon->TabIndex(), 0);
  EXPECT_TRUE(ribbon->Focused());
  ribbon->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(r.Left + 5, r.Top + 5));
  EXPECT_TRUE(ribbon->Tabs()->Items(0)->Active);
  ribbon->Perform(CM_MOUSELEAVE);
  EXPECT_FALSE(ribbon->Tabs()->Items(0)->Active);
}

// ---- Buttons ----------------------------------------------------------------------------------

class FourColours : public TCustomImageList {
 public:
  explicit FourColours(TComponent* AOwner) : TCustomImageList(AOwner, 16, 16) {
    for (TColor c : {clRed, clGreen, clBlue, clYellow}) {
      TBitmap b;
      b.SetSize(16, 16);
      b.Canvas()->Brush()->SetColor(c);
      b.Canvas()->FillRect({0, 0, 16, 16});
      Add(&b, nullptr);
    }
  }
};

TEST_F(Ribbon, ButtonsAndMDIChildButtonsSitAtTheRightAndClick) {
  AddTab("A");
  auto* images = TComponent::Create<FourColours>(form);
  ribbon->SetButtonsImageList(images);
  std::vector<int> clicks;
  for (int i = 0; i < 2; ++i) {
    TbsRibbonButtonItem* b = ribbon->Buttons()->Add();
    b->SetImageIndex(i);
    b->OnClick = [&clicks, i](TObject*) { clicks.push_back(i); };
  }
  ribbon->Repaint();
  const int w = ribbon->Width();
  EXPECT_EQ(ribbon->Buttons()->Items(1)->ItemRect, (TRect{w - 2 - 22, 1, w - 2, 23}));
  EXPECT_EQ(ribbon->Buttons()->Items(0)->ItemRect, (TRect{w - 2 - 44, 1, w - 2 - 22, 23}));

  // A child form maximized by its form-skinning component gets close, restore and minimize
  // buttons, close rightmost, left of the ribbon's own buttons.
  TbsSkinForm* childSkin = MaximizedMDIChild();
  ribbon->MDIChildMaximize();
  ASSERT_EQ(ribbon->MDIButtons()->Count(), 3);
  ribbon->Repaint();
  const int right = w - (2 + 44 + 2);  // 2 pixels left of the ribbon's own buttons
  EXPECT_EQ(ribbon->MDIButtons()->Items(0)->Code, 1);
  EXPECT_EQ(ribbon->MDIButtons()->Items(0)->ItemRect, (TRect{right - 22, 1, right, 23}));
  EXPECT_EQ(ribbon->MDIButtons()->Items(2)->ItemRect, (TRect{right - 66, 1, right - 44, 23}));
  // The restore button restores the child; the buttons go with the last maximized child.
  const TRect rr = ribbon->MDIButtons()->Items(1)->ItemRect;
  ribbon->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(rr.Left + 3, rr.Top + 3));
  ribbon->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rr.Left + 3, rr.Top + 3));
  ribbon->Perform(WM_LBUTTONUP, 0, MAKELPARAM(rr.Left + 3, rr.Top + 3));
  EXPECT_EQ(childSkin->WindowState(), wsNormal);
  ribbon->MDIChildRestore();
  EXPECT_EQ(ribbon->MDIButtons()->Count(), 0);

  // A press and release over a button clicks it; released elsewhere it does not.
  ribbon->Repaint();
  const TRect b0 = ribbon->Buttons()->Items(0)->ItemRect;
  ribbon->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(b0.Left + 3, b0.Top + 3));
  ribbon->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(b0.Left + 3, b0.Top + 3));
  EXPECT_TRUE(ribbon->Buttons()->Items(0)->Down);
  ribbon->Perform(WM_LBUTTONUP, 0, MAKELPARAM(b0.Left + 3, b0.Top + 3));
  ribbon->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(b0.Left + 3, b0.Top + 3));
  ribbon->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(5, 80));
  ribbon->Perform(WM_LBUTTONUP, 0, MAKELPARAM(5, 80));
  EXPECT_EQ(clicks, (std::vector<int>{0}));
  EXPECT_FALSE(ribbon->Buttons()->Items(0)->Down);
}

// The MDI child buttons act on the children of the ribbon's own form only: a ribbon on a second
// form neither restores the main form's maximized child nor keeps its buttons for it.
TEST_F(Ribbon, MDIChildButtonsActOnlyOnTheChildrenOfTheRibbonsOwnForm) {
  TbsSkinForm* childSkin = MaximizedMDIChild();

  auto* other = TComponent::Create<TForm>(nullptr);
  other->SetFormStyle(fsMDIForm);
  other->SetBounds(150, 150, 500, 250);
  other->Show();
  auto* own = TComponent::Create<TbsRibbon>(other);
  own->SetParent(other);
  own->MDIChildMaximize();
  ASSERT_EQ(own->MDIButtons()->Count(), 3);
  own->MDIButtons()->Items(1)->OnClick(own);  // restore
  EXPECT_EQ(childSkin->WindowState(), wsMaximized) << "the main form's child is not this ribbon's";
  own->MDIChildRestore();
  EXPECT_EQ(own->MDIButtons()->Count(), 0) << "no child of its own form is maximized";

  // The main form's ribbon keeps its buttons for its maximized child and restores it.
  ribbon->MDIChildMaximize();
  ribbon->MDIChildRestore();
  ASSERT_EQ(ribbon->MDIButtons()->Count(), 3);
  ribbon->MDIButtons()->Items(1)->OnClick(ribbon);
  EXPECT_EQ(childSkin->WindowState(), wsNormal);
  ribbon->MDIChildRestore();
  EXPECT_EQ(ribbon->MDIButtons()->Count(), 0);
  delete other;
}

class FakeRectMenu : public TPopupMenu, public TbsRectPopupMenu {
 public:
  explicit FakeRectMenu(TComponent* AOwner) : TPopupMenu(AOwner) {}
  void PopupFromRect2(TControl* ACtrl, const TRect& R, bool APopupUp) override {
    opener = ACtrl;
    rect = R;
    up = APopupUp;
  }
  TControl* opener = nullptr;
  TRect rect;
  bool up = true;
};

TEST_F(Ribbon, AButtonWithAPopupMenuStaysPressedUntilTheMenuCloses) {
  AddTab("A");
  ribbon->SetButtonsImageList(TComponent::Create<FourColours>(form));
  TbsRibbonButtonItem* b = ribbon->Buttons()->Add();
  b->SetImageIndex(0);
  auto* menu = TComponent::Create<FakeRectMenu>(form);
  b->PopupMenu = menu;
  ribbon->Repaint();
  const TRect r = b->ItemRect;
  ribbon->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(r.Left + 3, r.Top + 3));
  ribbon->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.Left + 3, r.Top + 3));
  ASSERT_EQ(menu->opener, ribbon);
  const TPoint o = ribbon->ClientOrigin();
  EXPECT_EQ(menu->rect, (TRect{o.X + r.Left, o.Y + r.Top, o.X + r.Right, o.Y + r.Bottom + 1}));
  EXPECT_FALSE(menu->up);
  ribbon->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(5, 90));
  ribbon->Perform(WM_LBUTTONUP, 0, MAKELPARAM(5, 90));
  EXPECT_TRUE(b->Down) << "the open menu keeps it down";
  ribbon->Perform(WM_BSSKINMENUCLOSED);
  EXPECT_FALSE(b->Down);
}

// ---- Skinned ----------------------------------------------------------------------------------

TEST_F(Ribbon, SkinnedRibbonFramesThePageAreaFromItsElement) {
  formtest::ProgramSkin program(0);
  TbsSkinData& sd = program.Sd;
  ribbon->SetSkinData(&sd);
  TbsRibbonPage* page = AddTab("开始");
  AddTab("视图");
  ribbon->GetSkinData();
  ASSERT_NE(ribbon->SkinIndex(), -1);
  const auto* e = dynamic_cast<const TbsDataSkinTabControl*>(sd.CtrlList[ribbon->SkinIndex()].get());
  ASSERT_TRUE(e);
  const int T = e->TabRect.Height() + 1;
  EXPECT_EQ(ribbon->GetTabsHeight(), T);
  const TRect p = ribbon->GetPageBounds();
  EXPECT_EQ(p, (TRect{e->ClRect.Left, T + e->ClRect.Top, ribbon->Width() - (e->SkinRect.Width() - e->ClRect.Right),
                      ribbon->Height() - (e->SkinRect.Height() - e->ClRect.Bottom)}));
  ribbon->SetTabIndex(0);
  EXPECT_EQ(page->BoundsRect(), p) << "the page covers the area inside the frame";
  EXPECT_EQ(ribbon->AppButton()->SkinData(), &sd);
  // The current tab is drawn from ActiveTabRect, an idle one is only its text on the strip.
  TBitmap b;
  b.SetSize(ribbon->Width(), ribbon->Height());
  ribbon->PaintRibbon(b.Canvas());
  const TRect t0 = ribbon->Tabs()->Items(0)->ItemRect;
  TBitmap* pic = sd.ActivePicture(e->PictureIndex);
  EXPECT_EQ(b.Canvas()->Pixels(t0.Left + 2, t0.Bottom - 1),
            pic->Canvas()->Pixels(e->ActiveTabRect.Left + 2, e->ActiveTabRect.Bottom - 1));
  // No visible tab: the ribbon paints the page area from the element's client part.
  ribbon->Tabs()->Items(1)->SetVisible(false);
  ribbon->Tabs()->Items(0)->SetVisible(false);
  ribbon->PaintRibbon(b.Canvas());
  EXPECT_EQ(b.Canvas()->Pixels(p.Left + 5, p.Top), pic->Canvas()->Pixels(e->SkinRect.Left + e->ClRect.Left,
                                                                            e->SkinRect.Top + e->ClRect.Top));
}

// ---- Application menu -------------------------------------------------------------------------

class FakeAppMenu : public TCustomControl, public IbsRibbonAppMenu {
 public:
  explicit FakeAppMenu(TComponent* AOwner) : TCustomControl(AOwner) {}
  void SetMenuRibbon(TbsRibbon* ARibbon) override { ribbon = ARibbon; }
  bool CoversRibbon() override { return covers; }
  void MenuShowing(TbsRibbon*) override { log.push_back("showing"); }
  void SelectStartItem() override { log.push_back("select"); }
  void MenuShown(TbsRibbon*) override { log.push_back(Visible() ? "shown" : "shown-hidden"); }
  void MenuHiding(TbsRibbon*) override { log.push_back("hiding"); }
  void MenuHidden(TbsRibbon*) override { log.push_back(Visible() ? "hidden-visible" : "hidden"); }
  TbsRibbon* ribbon = nullptr;
  bool covers = false;
  std::vector<std::string> log;
};

TEST_F(Ribbon, AppMenuHangsBelowTheButtonWithinTheClientAreaAndEscapeClosesIt) {
  AddTab("A");
  ribbon->SetTop(10);
  ribbon->AppButton()->SetTop(4);
  TComponent::Create<TbsSkinForm>(form);
  auto* menu = TComponent::Create<FakeAppMenu>(form);
  menu->SetParent(form);
  ribbon->SetAppMenu(menu);
  EXPECT_EQ(menu->ribbon, ribbon);
  EXPECT_FALSE(menu->Visible());
  bool oldHandlerRan = false;
  Application->OnMessage = [&](TMsg&, bool&) { oldHandlerRan = true; };

  ribbon->ShowAppMenu();
  ASSERT_TRUE(menu->Visible());
  const TbsSkinMenuButton* b = ribbon->AppButton();
  EXPECT_EQ(menu->Top(), ribbon->Top() + b->Top() + b->Height());
  EXPECT_EQ(menu->Top() + menu->Height(), form->ClientHeight()) << "the menu ends at the client area's bottom";
  EXPECT_EQ(menu->Width(), form->ClientWidth());
  EXPECT_EQ(menu->log, (std::vector<std::string>{"showing", "select", "shown"}));
  EXPECT_TRUE(ribbon->InAppHook());

  // Escape, while the form is active, closes the menu and never reaches the form.
  bool formSawEscape = false;
  form->SetKeyPreview(true);
  form->OnKeyDown = [&](TObject*, WORD& Key, TShiftState) { formSawEscape |= Key == VK_ESCAPE; };
  std::vector<std::string> order;
  ribbon->OnMenuClose = [&](TObject*) { order.push_back("menuclose"); };
  PostMessage(menu->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  ProcessMessages();
  EXPECT_FALSE(menu->Visible());
  EXPECT_FALSE(formSawEscape);
  EXPECT_FALSE(ribbon->InAppHook());
  EXPECT_FALSE(oldHandlerRan) << "the hook replaced the handler while the menu was open";
  TMsg m{};
  bool handled = false;
  Application->OnMessage(m, handled);
  EXPECT_TRUE(oldHandlerRan) << "and gave it back";
  EXPECT_EQ(order, (std::vector<std::string>{"menuclose"}));

  // A command chosen in the menu runs after the menu has gone, then OnMenuClose. (Only a skinned
  // ribbon lets a menu with its own back button cover it.)
  menu->covers = true;
  ribbon->ShowAppMenu();
  EXPECT_EQ(menu->Top(), ribbon->Top() + b->Top() + b->Height());
  ribbon->HideAppMenu([&](TObject* Sender) {
    EXPECT_EQ(Sender, ribbon);
    order.push_back(menu->Visible() ? "click-visible" : "click");
  });
  EXPECT_EQ(order, (std::vector<std::string>{"menuclose", "click", "menuclose"}));
  EXPECT_EQ(menu->log.back(), "hidden");
  EXPECT_FALSE(ribbon->AppButton()->Down());

  // Clicking a tab closes an open menu.
  ribbon->ShowAppMenu();
  ribbon->Repaint();
  const TRect r = ribbon->Tabs()->Items(0)->ItemRect;
  ribbon->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.Left + 5, r.Top + 5));
  EXPECT_FALSE(menu->Visible());
  delete menu;
  EXPECT_EQ(ribbon->AppMenu(), nullptr);
}

}  // namespace
