// MDI coordination of the form-skinning component: the window-menu items, maximize and restore of
// all children, the main form's caption, the MDI scroll bars, tile, cascade and the client window;
// the MDI tabs bar: layout, drag reorder, close buttons, hover and the list menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testkit/ControlsTestkit.h"
#include "platform/win/Input.h"
#include "skin/controls/bsSkinMenuSpeedButton.h"
#include "skin/controls/bsSkinScrollBar.h"
#include "skin/forms/bsCaptionObjects.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/bsSkinMDITabsBar.h"
#include "skin/forms/tests/FormTestSkin.h"

using namespace pl;
using namespace skin;

namespace mditest {

class SkinFormMDI : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    sd = TComponent::Create<TbsSkinData>(nullptr);
    formtest::BuildTestSkin(*sd);
  }
  void TearDown() override {
    ControlTest::TearDown();
    delete sd;
  }
  // The main form: 800 × 600 at (50, 50) with a 30-px panel at the top.
  void MakeMain(bool ASkin = true) {
    Application->CreateForm(&main);
    main->SetFormStyle(fsMDIForm);
    main->SetBounds(50, 50, 800, 600);
    main->SetCaption("A");
    windowMenu = TComponent::Create<TMenuItem>(main);
    main->SetWindowMenu(windowMenu);
    mainSF = TComponent::Create<TbsSkinForm>(main);
    if (ASkin) mainSF->SetSkinData(sd);
    auto* top = TComponent::Create<TCustomControl>(main);
    top->SetHeight(30);
    top->SetAlign(alTop);
    top->SetParent(main);
    main->Show();
    ProcessMessages();
  }
  TbsSkinForm* MakeChild(const String& Name, const TRect& R) {
    TForm* c = TCustomForm::Create<TForm>(Application);
    c->SetName(Name);
    c->SetCaption(Name == "B" ? "B" : Name);
    c->SetFormStyle(fsMDIChild);
    c->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    auto* sf = TComponent::Create<TbsSkinForm>(c);
    sf->SetSkinData(sd);
    c->Show();
    ProcessMessages();
    return sf;
  }
  std::vector<String> ItemNames() {
    std::vector<String> names;
    for (int i = 0; i < windowMenu->Count(); ++i) names.push_back(windowMenu->Items(i)->Name());
    return names;
  }
  TbsSkinData* sd = nullptr;
  TForm* main = nullptr;
  TbsSkinForm* mainSF = nullptr;
  TMenuItem* windowMenu = nullptr;
};

TEST_F(SkinFormMDI, WindowMenuItemsFollowTheChildrenByName) {
  MakeMain();
  TbsSkinForm* x = MakeChild("X_BSFCHILDITEM", {0, 0, 300, 200});
  TbsSkinForm* y = MakeChild("X", {40, 40, 300, 200});
  EXPECT_EQ(ItemNames(), (std::vector<String>{"X_BSFCHILDITEM_BSFCHILDITEM", "X_BSFCHILDITEM"}));
  // The active child's item is checked; a caption change renames its item.
  EXPECT_FALSE(windowMenu->Items(0)->Checked());
  EXPECT_TRUE(windowMenu->Items(1)->Checked());
  x->Form()->SetCaption("甲");
  EXPECT_EQ(windowMenu->Items(0)->Caption(), "甲");
  EXPECT_EQ(windowMenu->Items(1)->Caption(), "X");
  // Only the first occurrence is removed from an item's name to find its child.
  windowMenu->Items(0)->Click();
  EXPECT_EQ(main->ActiveMDIChild(), x->Form());
  EXPECT_TRUE(windowMenu->Items(0)->Checked());
  y->Form()->Hide();
  EXPECT_EQ(ItemNames(), (std::vector<String>{"X_BSFCHILDITEM_BSFCHILDITEM"}));
  delete x->Form();
  EXPECT_TRUE(ItemNames().empty());
}

// The rule for the last child: once no child is left (the dying one does not count), one more
// item named like a child's goes; a child still there, even hidden, keeps it.
TEST_F(SkinFormMDI, TheLastChildGoingTakesOneMoreChildItemWithIt) {
  MakeMain();
  auto* left = TComponent::Create<TMenuItem>(main);
  left->SetName("Old_BSFCHILDITEM");
  windowMenu->Add(left);
  TbsSkinForm* x = MakeChild("X", {0, 0, 300, 200});
  TbsSkinForm* y = MakeChild("Y", {40, 40, 300, 200});
  y->Form()->Hide();
  delete x->Form();
  EXPECT_EQ(ItemNames(), (std::vector<String>{"Old_BSFCHILDITEM"}));
  delete y->Form();
  EXPECT_TRUE(ItemNames().empty());
}

// An MDI child's system menu, from a right click on its caption, its system-menu button or its
// caption icon, opens in the main form's component: its menu, its menus skin and its key hook.
TEST_F(SkinFormMDI, AChildsSystemMenuOpensThroughTheMainFormsComponent) {
  MakeMain();
  auto* menusSd = TComponent::Create<TbsSkinData>(main);
  mainSF->SetMenusSkinData(menusSd);
  TbsSkinForm* x = MakeChild("X", {20, 20, 300, 200});
  x->SetSkinData(nullptr);  // the default frame, with a system-menu button
  const struct {
    const char* name;
    bool icon;
    bool onButton;
    testkit::Button button;
  } ways[] = {
      {"right click on the caption", false, false, testkit::Button::Right},
      {"the system-menu button", false, true, testkit::Button::Left},
      {"the caption icon", true, true, testkit::Button::Left},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.name);
    x->SetShowIcon(w.icon);
    ProcessMessages();
    TbsSkinStdButtonObject* sys = nullptr;
    for (auto& o : x->ObjectList)
      if (auto* b = dynamic_cast<TbsSkinStdButtonObject*>(o.get()); b && b->Command == cmSysMenu) sys = b;
    ASSERT_NE(sys, nullptr);
    const TRect r = sys->ScreenObjectRect();
    const POINT at{w.onButton ? (r.Left + r.Right) / 2 : r.Right + 60, (r.Top + r.Bottom) / 2};
    testkit::Click(at, w.button);
    ProcessMessages();
    TbsSkinPopupWindow* open = mainSF->SkinMenu()->DeepestWindow();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(x->SkinMenu()->DeepestWindow(), nullptr);
    EXPECT_EQ(mainSF->SkinMenu()->SkinData, menusSd);
    EXPECT_TRUE(mainSF->InMenu && mainSF->InAppHook());
    EXPECT_FALSE(x->InMenu);
    TMenuItem* close = open->Item(open->ItemCount() - 1)->MenuItem;
    EXPECT_EQ(close->ShortCut(), TextToShortCut("Ctrl+F4")) << "the child's items";
    testkit::KeyPress(VK_ESCAPE);
    ProcessMessages();
    EXPECT_EQ(mainSF->SkinMenu()->DeepestWindow(), nullptr);
    EXPECT_FALSE(mainSF->InMenu || mainSF->InAppHook());
    EXPECT_FALSE(sys->Down()) << "the child released its button";
  }
}

// The child's WM_NCACTIVATE comes before its WM_MDIACTIVATE: the caption follows the former.
TEST_F(SkinFormMDI, OnlyTheActiveChildsCaptionIsActive) {
  MakeMain();
  const auto captionActive = [](TbsSkinForm* F) {
    for (auto& o : F->ObjectList)
      if (auto* c = dynamic_cast<TbsSkinCaptionObject*>(o.get())) return c->Active;
    ADD_FAILURE() << "no caption object";
    return false;
  };
  TbsSkinForm* x = MakeChild("X", {0, 0, 300, 200});
  TbsSkinForm* y = MakeChild("Y", {320, 0, 300, 200});
  EXPECT_FALSE(captionActive(x));
  EXPECT_TRUE(captionActive(y));
  main->Next();
  ProcessMessages();
  ASSERT_EQ(main->ActiveMDIChild(), x->Form());
  EXPECT_TRUE(captionActive(x));
  EXPECT_FALSE(captionActive(y));
  EXPECT_TRUE(x->GetFormActive());
  EXPECT_FALSE(y->GetFormActive());
}

TEST_F(SkinFormMDI, MaximizingOneMaximizesAllAndRestoringOneRestoresAll) {
  MakeMain();
  TbsSkinForm* a = MakeChild("C1", {0, 0, 300, 200});
  TbsSkinForm* b = MakeChild("B", {30, 30, 300, 200});
  TbsSkinForm* c = MakeChild("C3", {60, 60, 300, 200});
  c->SetBorderIcons(TbsBorderIcons{skin::biSystemMenu, skin::biMinimize});  // no maximize: left as it is
  TRect work;
  mainSF->GetMDIWorkArea(work);
  EXPECT_EQ(work, TRect(0, 30, main->ClientWidth(), main->ClientHeight()));

  b->SetWindowState(wsMaximized);
  EXPECT_EQ(a->WindowState(), wsMaximized);
  EXPECT_EQ(c->WindowState(), wsNormal);
  EXPECT_TRUE(mainSF->GetMDIChildMaximized());
  EXPECT_EQ(b->Form()->BoundsRect(), TRect(0, 0, work.Width(), work.Height()));
  // Without a frame the maximized child is all client.
  EXPECT_EQ(b->Form()->ClientWidth(), work.Width());
  EXPECT_EQ(mainSF->GetMaximizedMDIChild(), b->Form());
  EXPECT_EQ(mainSF->FormCaptionText(), "A - [B]");
  EXPECT_FALSE(mainSF->MDIHScrollBar()->Visible());
  // A child shown now asks the main form and maximizes itself.
  TbsSkinForm* d = MakeChild("C4", {10, 10, 200, 100});
  EXPECT_EQ(d->WindowState(), wsMaximized);

  a->SetWindowState(wsNormal);
  for (TbsSkinForm* f : {a, b, d}) EXPECT_EQ(f->WindowState(), wsNormal);
  EXPECT_EQ(b->Form()->BoundsRect(), TRect(30, 30, 300, 200));
  EXPECT_FALSE(mainSF->GetMDIChildMaximized());
  EXPECT_EQ(mainSF->FormCaptionText(), "A");
  EXPECT_GT(b->Form()->ClientWidth(), 0);
  EXPECT_LT(b->Form()->ClientWidth(), 300);

  // Minimizing a maximized child restores the others and lines it up at the client's bottom.
  b->SetWindowState(wsMaximized);
  b->SetWindowState(wsMinimized);
  EXPECT_EQ(a->WindowState(), wsNormal);
  EXPECT_EQ(b->Form()->Left(), 0);
  EXPECT_EQ(b->Form()->Top(), work.Height() - b->GetMinHeight());
  EXPECT_FALSE(mainSF->GetMDIChildMaximized());
}

// Children restored by the main form's restore-all paint their frames once, with the paint that
// follows, not once more on the way.
TEST_F(SkinFormMDI, RestoreAllPaintsEachChildsFrameOnce) {
  MakeMain();
  TbsSkinForm* a = MakeChild("C1", {0, 0, 300, 200});
  TbsSkinForm* b = MakeChild("B", {30, 30, 300, 200});
  TbsSkinForm* c = MakeChild("C3", {60, 60, 300, 200});
  c->SetWindowState(wsMaximized);
  ProcessMessages();
  testkit::MessageRecorder frames([](const testkit::RecordedMessage& M) { return M.msg == WM_NCPAINT; });
  for (TbsSkinForm* f : {a, b}) frames.Watch(f->Form()->Handle());
  c->SetWindowState(wsNormal);
  EXPECT_EQ(a->WindowState(), wsNormal);
  ProcessMessages();
  EXPECT_EQ(frames.Ids(a->Form()->Handle()).size(), 1u);
  EXPECT_EQ(frames.Ids(b->Form()->Handle()).size(), 1u);
  // Outside an arrangement the frame is painted at once.
  frames.Clear();
  b->SetWindowState(wsMinimized);
  EXPECT_GE(frames.Ids(b->Form()->Handle()).size(), 1u);
}

// The restore-all command, and cascade or tile from a maximized child, give the main caption back.
TEST_F(SkinFormMDI, RestoreAllCalledDirectlyRepaintsTheMainCaption) {
  MakeMain();
  MakeChild("C1", {0, 0, 300, 200});
  TbsSkinForm* b = MakeChild("B", {30, 30, 300, 200});
  for (const bool cascade : {false, true}) {
    b->SetWindowState(wsMaximized);
    ProcessMessages();
    ASSERT_TRUE(mainSF->GetMDIChildMaximized());
    testkit::MessageRecorder frames([](const testkit::RecordedMessage& M) { return M.msg == WM_NCPAINT; });
    frames.Watch(main->Handle());
    if (cascade) mainSF->Cascade();
    else mainSF->RestoreAll();
    EXPECT_EQ(b->WindowState(), wsNormal);
    EXPECT_FALSE(mainSF->GetMDIChildMaximized());
    EXPECT_EQ(mainSF->FormCaptionText(), "A");
    ProcessMessages();
    EXPECT_FALSE(frames.Ids(main->Handle()).empty());
  }
}

TEST_F(SkinFormMDI, AChildOffTheLeftEdgeShowsTheHorizontalBarAndTheBarMovesTheChildren) {
  MakeMain();
  TbsSkinForm* a = MakeChild("C1", {20, 20, 300, 200});
  TbsSkinForm* b = MakeChild("C2", {100, 100, 300, 200});
  TbsSkinScrollBar* hb = mainSF->MDIHScrollBar();
  TbsSkinScrollBar* vb = mainSF->MDIVScrollBar();
  ASSERT_TRUE(hb && vb);
  EXPECT_FALSE(hb->Visible());
  EXPECT_FALSE(vb->Visible());
  a->Form()->SetBounds(-70, 20, 300, 200);
  EXPECT_TRUE(hb->Visible());
  EXPECT_FALSE(vb->Visible());
  EXPECT_EQ(hb->Position(), 70);
  TRect work;
  mainSF->GetMDIWorkArea(work);
  EXPECT_EQ(hb->BoundsRect(), TRect(work.Left, work.Bottom - hb->Height(), work.Right, work.Bottom));
  // The bar's decrement arrow scrolls 10 to the left: every child moves right.
  const TRect arrow = hb->Button(TbsSkinScrollBar::DOWNBUTTON).R;
  POINT p{arrow.Left + arrow.Width() / 2, arrow.Top + arrow.Height() / 2};
  ClientToScreen(hb->Handle(), &p);
  testkit::Click(p);
  ProcessMessages();
  EXPECT_EQ(hb->Position(), 60);
  EXPECT_EQ(a->Form()->Left(), -60);
  EXPECT_EQ(b->Form()->Left(), 110);
  // Both bars: the horizontal one draws the corner square and stops short of it.
  b->Form()->SetBounds(110, 500, 300, 200);
  EXPECT_TRUE(vb->Visible());
  EXPECT_TRUE(hb->Both());
  EXPECT_EQ(vb->Height(), work.Height() - hb->Height());
  // Maximized children hide both; the setting off hides them for good.
  mainSF->SetShowMDIScrollBars(false);
  EXPECT_FALSE(hb->Visible());
  EXPECT_FALSE(vb->Visible());
}

TEST_F(SkinFormMDI, FiveChildrenTileInBothModes) {
  MakeMain();
  std::vector<TbsSkinForm*> kids;
  for (int i = 0; i < 5; ++i) kids.push_back(MakeChild("T" + std::to_string(i), {i * 10, i * 10, 200, 150}));
  kids[1]->SetWindowState(wsMaximized);
  TRect work;
  mainSF->GetMDIWorkArea(work);
  const int W = work.Width(), H = work.Height();
  mainSF->TileMode = tbHorizontal;
  mainSF->Tile();
  std::vector<TRect> expected;
  // Right column: the last three children, the last one at the bottom right; left column: two.
  const int w = W / 2, h3 = H / 3, h2 = H / 2;
  auto child = [&](int I) { return main->MDIChildren(I)->BoundsRect(); };
  EXPECT_EQ(child(4), TRect(W - w, H - h3, W, H));
  EXPECT_EQ(child(3), TRect(W - w, H - 2 * h3, W, H - h3));
  EXPECT_EQ(child(2), TRect(W - w, std::max(0, H - 3 * h3), W, std::max(0, H - 3 * h3) + h3));
  EXPECT_EQ(child(1), TRect(W - 2 * w, H - h2, W - w, H));
  EXPECT_EQ(child(0), TRect(W - 2 * w, H - 2 * h2, W - w, H - h2));
  for (TbsSkinForm* k : kids) EXPECT_EQ(k->WindowState(), wsNormal);

  mainSF->TileMode = tbVertical;
  mainSF->Tile();
  // Left column of two rows from the top left, right column of three.
  EXPECT_EQ(child(0), TRect(0, 0, w, h2));
  EXPECT_EQ(child(1), TRect(0, h2, w, 2 * h2));
  EXPECT_EQ(child(2), TRect(w, 0, 2 * w, h3));
  EXPECT_EQ(child(3), TRect(w, h3, 2 * w, 2 * h3));
  EXPECT_EQ(child(4), TRect(w, 2 * h3, 2 * w, 3 * h3));
}

TEST_F(SkinFormMDI, CascadeStepsByTheSkinsClientTopOrTheDefaultCaption) {
  MakeMain();
  for (int i = 0; i < 3; ++i) MakeChild("K" + std::to_string(i), {0, 0, 200, 150});
  mainSF->Cascade();
  const int step = mainSF->NewClRect.Top;
  ASSERT_GT(step, 0);
  EXPECT_EQ(main->MDIChildren(2)->Left(), 0);
  EXPECT_EQ(main->MDIChildren(1)->Left(), step);
  EXPECT_EQ(main->MDIChildren(0)->Top(), 2 * step);
  // A skin whose client starts at the top edge: the default caption step, never a division by 0.
  sd->ClRect.Top = 0;
  mainSF->SetSkinData(sd);
  ASSERT_EQ(mainSF->NewClRect.Top, 0);
  mainSF->Cascade();
  EXPECT_EQ(main->MDIChildren(1)->Left(), mainSF->GetDefCaptionHeight() + 3);
}

TEST_F(SkinFormMDI, TheClientWindowIsPaintedByTheComponentWithoutAFrame) {
  MakeMain(false);
  HWND client = main->ClientHandle();
  RECT wr, cr;
  GetWindowRect(client, &wr);
  GetClientRect(client, &cr);
  EXPECT_EQ(cr.Width(), wr.Width());
  EXPECT_EQ(cr.Height(), wr.Height());
  EXPECT_EQ(SendMessage(client, WM_NCACTIVATE, 0, 0), 1);
  // Without skin the workspace colour, through the component's default painting.
  TBitmap bmp;
  bmp.SetSize(cr.Width(), cr.Height());
  SendMessage(client, WM_ERASEBKGND, static_cast<WPARAM>(bmp.Canvas()->Handle().Value()), 0);
  EXPECT_EQ(bmp.Canvas()->Pixels(5, 5), ColorToRGB(clAppWorkSpace));
  // The subclass goes with the component.
  WNDCLASS wc;
  ASSERT_TRUE(GetClassInfo(GetClassName(client), &wc));
  EXPECT_NE(WNDPROC(GetWindowLongPtr(client, GWLP_WNDPROC)), wc.lpfnWndProc);
  delete mainSF;
  EXPECT_EQ(WNDPROC(GetWindowLongPtr(client, GWLP_WNDPROC)), wc.lpfnWndProc);
}

}  // namespace mditest

namespace mditest {

class MDITabsBar : public SkinFormMDI {
 protected:
  // The main form without skin, a bar of AWidth at the top, N children with tabs.
  void MakeBar(int AWidth, int N) {
    MakeMain(false);
    bar = TComponent::Create<TbsSkinMDITabsBar>(main);
    bar->SetBounds(0, 30, AWidth, 21);
    bar->SetParent(main);
    bar->SetSkinForm(mainSF);
    mainSF->SetMDITabsBar(bar);
    for (int i = 0; i < N; ++i) kids.push_back(MakeChild("C" + std::to_string(i), {i * 20, i * 20, 200, 150}));
    Layout();
  }
  void Layout() {
    bar->Repaint();
    ProcessMessages();
  }
  POINT At(int X, int Y) {
    POINT p{X, Y};
    ClientToScreen(bar->Handle(), &p);
    return p;
  }
  std::vector<TCustomForm*> Order() {
    std::vector<TCustomForm*> o;
    for (int i = 0; i < bar->TabCount(); ++i) o.push_back(bar->Tabs(i)->Child.get());
    return o;
  }
  TbsSkinMDITabsBar* bar = nullptr;
  std::vector<TbsSkinForm*> kids;
};

TEST_F(MDITabsBar, TabsShareTheWidthAndHideWhenBelowTheMinimum) {
  MakeBar(345, 3);
  ASSERT_EQ(bar->TabCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(bar->Tabs(i)->ObjectRect, TRect(15 + 100 * i, 0, 115 + 100 * i, 21));
  ASSERT_TRUE(bar->ListButton());
  EXPECT_EQ(bar->ListButton()->Width(), 15);
  EXPECT_EQ(bar->HideListButton(), nullptr);
  // The active child's tab is the active one.
  EXPECT_TRUE(bar->Tabs(2)->Active);
  EXPECT_FALSE(bar->Tabs(0)->Active);

  bar->MinTabWidth = 120;
  bar->SetWidth(200);
  Layout();
  EXPECT_TRUE(bar->Tabs(0)->Visible);
  EXPECT_FALSE(bar->Tabs(1)->Visible);
  EXPECT_FALSE(bar->Tabs(2)->Visible);
  EXPECT_EQ(bar->InVisibleCount(), 2);
  ASSERT_NE(bar->HideListButton(), nullptr);
  EXPECT_EQ(bar->HideListButton()->Align(), alRight);
}

TEST_F(MDITabsBar, DraggingPastTheNeighboursCentreSwaps) {
  MakeBar(345, 3);
  TCustomForm* first = bar->Tabs(0)->Child.get();
  TCustomForm* second = bar->Tabs(1)->Child.get();
  // Released before the neighbour's centre (165): the order stays.
  testkit::MouseDown(At(60, 10));
  testkit::MouseMove(At(90, 10));
  testkit::MouseMove(At(100, 10));
  testkit::MouseUp(At(100, 10));
  ProcessMessages();
  EXPECT_EQ(Order()[0], first);
  // The press showed the tab's child.
  EXPECT_EQ(main->ActiveMDIChild(), first);
  testkit::MouseDown(At(60, 10));
  testkit::MouseMove(At(90, 10));
  testkit::MouseMove(At(125, 10));
  testkit::MouseUp(At(125, 10));
  ProcessMessages();
  EXPECT_EQ(Order()[0], second);
  EXPECT_EQ(Order()[1], first);
}

TEST_F(MDITabsBar, CloseButtonsCloseOnlyWhenPressedOnThemselves) {
  MakeBar(345, 3);
  bar->ShowCloseButtons = true;
  Layout();
  std::vector<std::string> log;
  for (TbsSkinForm* k : kids) k->Form()->OnClose = [&log](TObject* S, TCloseAction&) {
    log.push_back(static_cast<TCustomForm*>(S)->Name());
  };
  const TbsMDITab* t1 = bar->Tabs(1);
  const TRect b1 = t1->ButtonRect;
  ASSERT_FALSE(IsNullRect(b1));
  const int bx = t1->ObjectRect.Left + b1.Left + b1.Width() / 2, by = t1->ObjectRect.Top + b1.Top + b1.Height() / 2;
  // A drag of tab 0 that ends on tab 1's close button closes nothing.
  testkit::MouseDown(At(40, 10));
  testkit::MouseMove(At(60, 10));
  testkit::MouseMove(At(bx, by));
  testkit::MouseUp(At(bx, by));
  ProcessMessages();
  EXPECT_TRUE(log.empty());
  Layout();
  const TbsMDITab* t2 = bar->Tabs(2);
  const int cx = t2->ObjectRect.Left + t2->ButtonRect.Left + t2->ButtonRect.Width() / 2;
  const int cy = t2->ObjectRect.Top + t2->ButtonRect.Top + t2->ButtonRect.Height() / 2;
  TCustomForm* closing = t2->Child.get();
  testkit::MouseMove(At(cx, cy));
  testkit::MouseDown(At(cx, cy));
  testkit::MouseUp(At(cx, cy));
  ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{closing->Name()}));
  // Closing hid the child: its tab went.
  EXPECT_EQ(bar->TabCount(), 2);
}

TEST_F(MDITabsBar, RemovingTheHoveredTabFiresItsLeaveAndTheLastTakesTheListButton) {
  MakeBar(345, 2);
  std::vector<String> left;
  bar->OnTabMouseLeave = [&](TbsMDITab* T) { left.push_back(T->Child ? T->Child->Name() : String("?")); };
  testkit::MouseMove(At(165, 10));
  ProcessMessages();
  ASSERT_TRUE(bar->Tabs(1)->MouseIn);
  kids[1]->Form()->Hide();
  EXPECT_EQ(left, (std::vector<String>{"C1"}));
  EXPECT_NE(bar->ListButton(), nullptr);
  kids[0]->Form()->Hide();
  EXPECT_EQ(bar->TabCount(), 0);
  EXPECT_EQ(bar->ListButton(), nullptr);
}

TEST_F(MDITabsBar, TheListMenuListsEveryChildAndShowsTheChosenOne) {
  MakeBar(345, 3);
  kids[1]->SetWindowState(wsMinimized);
  bar->ListButton()->OnShowTrackMenu(bar->ListButton());
  TMenuItem* items = bar->ListMenu()->Items();
  ASSERT_EQ(items->Count(), 3);
  EXPECT_EQ(items->Items(1)->Name(), "C1_BSFCHILDITEMBAR");
  EXPECT_TRUE(items->Items(1)->RadioItem());
  items->Items(1)->Click();
  EXPECT_EQ(main->ActiveMDIChild(), kids[1]->Form());
  EXPECT_EQ(kids[1]->WindowState(), wsNormal);
}

}  // namespace mditest

namespace mditest {

TEST_F(MDITabsBar, TheSkinsMDILooksPaintTheClientAndTheTabs) {
  using M = formtest::MDIGeometry;
  formtest::AddMDILook(*sd);
  MakeMain();
  HWND client = main->ClientHandle();
  RECT cr;
  GetClientRect(client, &cr);
  TBitmap bmp;
  bmp.SetSize(cr.Width(), cr.Height());
  SendMessage(client, WM_ERASEBKGND, static_cast<WPARAM>(bmp.Canvas()->Handle().Value()), 0);
  EXPECT_EQ(ColorToRGB(bmp.Canvas()->Pixels(cr.Width() / 2, cr.Height() / 2)), ColorToRGB(static_cast<TColor>(M::MDIBGColor)));

  bar = TComponent::Create<TbsSkinMDITabsBar>(main);
  bar->SetBounds(0, 30, 345, 21);
  bar->SetParent(main);
  bar->SetSkinData(sd);
  bar->SetSkinForm(mainSF);
  bar->ShowCloseButtons = true;
  mainSF->SetMDITabsBar(bar);
  ASSERT_NE(bar->SkinIndex(), -1);
  // The tabs' height and the page strip under them.
  EXPECT_EQ(bar->Height(), M::TabH + M::Strip);
  EXPECT_EQ(bar->GetCloseSize(), M::Close);
  kids.push_back(MakeChild("C0", {0, 0, 200, 150}));
  Layout();
  ASSERT_EQ(bar->TabCount(), 1);
  EXPECT_EQ(bar->Tabs(0)->ObjectRect.Height(), M::TabH);
  EXPECT_EQ(bar->Tabs(0)->ButtonRect.Width(), M::Close);
}

}  // namespace mditest
