// MDI forms: the client window, children as its child windows, activation by showing, pressing,
// Next and Previous, a child leaving, and the platform's tile and cascade.
#include <gtest/gtest.h>

#include "platform/controls/Menus.h"
#include "platform/controls/tests/TestControls.h"
#include "platform/win/Input.h"

using namespace pl;
using namespace controlstest;

namespace {

class MDITest : public testkit::ControlTest {
 protected:
  TForm* main = nullptr;
  TPanelBox* top = nullptr;

  void MakeMain() {
    Application->CreateForm(&main);
    main->SetFormStyle(fsMDIForm);
    main->SetBounds(100, 100, 640, 480);
    top = TComponent::Create<TPanelBox>(main);
    top->SetHeight(30);
    top->SetAlign(alTop);
    top->SetParent(main);
    main->Show();
  }
  TForm* MakeChild(int X, int Y, const char* Name) {
    TForm* c = TCustomForm::Create<TForm>(Application);
    c->SetName(Name);
    c->SetFormStyle(fsMDIChild);
    c->SetBounds(X, Y, 200, 150);
    c->Show();
    return c;
  }
};

TEST_F(MDITest, ChildrenLiveInTheClientWindowAndTheShownOneIsActive) {
  MakeMain();
  HWND client = main->ClientHandle();
  ASSERT_TRUE(client);
  EXPECT_EQ(GetParent(client), main->Handle());
  // The client covers what the aligned panel leaves.
  RECT cr;
  GetWindowRect(client, &cr);
  POINT origin{0, 0};
  ClientToScreen(main->Handle(), &origin);
  EXPECT_EQ(cr.Top - origin.Y, 30);
  EXPECT_EQ(main->MDIChildCount(), 0);
  EXPECT_EQ(main->ActiveMDIChild(), nullptr);

  TForm* a = MakeChild(10, 20, "A");
  TForm* b = MakeChild(40, 50, "B");
  EXPECT_EQ(GetParent(a->Handle()), client);
  EXPECT_TRUE(GetWindowLong(a->Handle(), GWL_STYLE) & WS_CHILD);
  // Bounds are the client's coordinates.
  EXPECT_EQ(a->Left(), 10);
  EXPECT_EQ(a->Top(), 20);
  ASSERT_EQ(main->MDIChildCount(), 2);
  EXPECT_EQ(main->MDIChildren(0), b);
  EXPECT_EQ(main->MDIChildren(1), a);
  EXPECT_THROW(main->MDIChildren(2), EListError);
  EXPECT_EQ(main->ActiveMDIChild(), b);
  EXPECT_TRUE(b->Active());
  EXPECT_FALSE(a->Active());
  // A move in code keeps client coordinates.
  a->SetBounds(-30, 5, 200, 150);
  EXPECT_EQ(a->Left(), -30);

  // A press in a child activates it before the press arrives.
  a->SetBounds(300, 250, 200, 150);
  POINT p{320, 300};
  ClientToScreen(client, &p);
  testkit::Click(p);
  EXPECT_EQ(main->ActiveMDIChild(), a);
  EXPECT_EQ(main->MDIChildren(0), a);
  EXPECT_TRUE(a->Active());
  EXPECT_FALSE(b->Active());
}

TEST_F(MDITest, NextPreviousHidingAndFreeingMoveTheActivation) {
  MakeMain();
  TForm* a = MakeChild(0, 0, "A");
  TForm* b = MakeChild(10, 10, "B");
  TForm* c = MakeChild(20, 20, "C");
  ASSERT_EQ(main->ActiveMDIChild(), c);
  main->Next();  // c goes to the bottom: b, a, c
  EXPECT_EQ(main->ActiveMDIChild(), b);
  EXPECT_EQ(main->MDIChildren(2), c);
  main->Previous();  // the bottom one
  EXPECT_EQ(main->ActiveMDIChild(), c);
  c->Hide();
  EXPECT_NE(main->ActiveMDIChild(), c);
  EXPECT_NE(main->ActiveMDIChild(), nullptr);
  TCustomForm* now = main->ActiveMDIChild();
  delete now;
  TCustomForm* last = main->ActiveMDIChild();
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(last == a || last == b);
  EXPECT_NE(last, now);
}

TEST_F(MDITest, AChildNeedsAnMDIForm) {
  TForm* plain = nullptr;
  Application->CreateForm(&plain);
  plain->Show();
  TForm* c = TCustomForm::Create<TForm>(Application);
  c->SetFormStyle(fsMDIChild);
  EXPECT_THROW(c->HandleNeeded(), EInvalidOperation);
}

TEST_F(MDITest, TileAndCascadeFillTheClient) {
  MakeMain();
  std::vector<TForm*> kids;
  for (const char* n : {"A", "B", "C", "D"}) kids.push_back(MakeChild(0, 0, n));
  RECT area;
  GetClientRect(main->ClientHandle(), &area);
  main->Tile();
  int covered = 0;
  for (TForm* k : kids) {
    EXPECT_NEAR(k->Width(), area.Width() / 2, 1);
    covered += k->Width() * k->Height();
  }
  EXPECT_EQ(covered, area.Width() * area.Height());
  main->Cascade();
  // The bottom child at the top left, each later one a step further.
  EXPECT_EQ(main->MDIChildren(3)->Left(), 0);
  EXPECT_GT(main->MDIChildren(0)->Left(), main->MDIChildren(1)->Left());
  EXPECT_EQ(main->MDIChildren(0)->Left(), main->MDIChildren(0)->Top());
}

TEST_F(MDITest, WindowMenuIsForgottenWhenFreed) {
  MakeMain();
  auto* item = TComponent::Create<TMenuItem>(nullptr);
  main->SetWindowMenu(item);
  EXPECT_EQ(main->WindowMenu(), item);
  delete item;
  EXPECT_EQ(main->WindowMenu(), nullptr);
}

}  // namespace
