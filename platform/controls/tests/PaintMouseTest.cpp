// Graphic children painted in z-order and over the parent's face, painting into a given DC,
// mouse routing to graphic children with capture, CM_MOUSEENTER/LEAVE and CM_CANCELMODE.
#include <gtest/gtest.h>

#include "platform/controls/Menus.h"
#include "platform/controls/tests/TestControls.h"

using namespace pl;
using namespace controlstest;

namespace {

class PaintMouseTest : public testkit::ControlTest {};

constexpr std::int64_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kFace = 0xD4D0C8;

TEST_F(PaintMouseTest, GraphicChildrenPaintInZOrderOverTheParentAndBesideWindowedOnes) {
  TForm* form = ShownForm();  // 300×200 at (100, 100), no border
  auto* low = Child<TBox>(form, form, Bounds(10, 10, 50, 50));
  auto* high = Child<TBox>(form, form, Bounds(40, 40, 50, 50));
  high->fill = clLime;
  auto* hidden = Child<TBox>(form, form, Bounds(0, 0, 300, 200));
  hidden->fill = clBlack;
  hidden->Hide();
  auto* panel = Child<TPanelBox>(form, form, Bounds(150, 10, 100, 100));
  ProcessMessages();
  HWND h = form->Handle();
  EXPECT_EQ(testkit::GrabPixel(h, 5, 5), kFace);     // the form's erase (clBtnFace)
  EXPECT_EQ(testkit::GrabPixel(h, 20, 20), kRed);     // low only
  EXPECT_EQ(testkit::GrabPixel(h, 45, 45), kGreen);   // overlap: the higher one
  EXPECT_EQ(testkit::GrabPixel(h, 89, 89), kGreen);   // its last pixel
  EXPECT_EQ(testkit::GrabPixel(h, 90, 90), kFace);    // clipped to its bounds
  EXPECT_EQ(testkit::GrabPixel(panel->Handle(), 50, 50), kBlue);
  EXPECT_EQ(hidden->paints, 0);
  low->BringToFront();
  ProcessMessages();
  EXPECT_EQ(testkit::GrabPixel(h, 45, 45), kRed);
}

TEST_F(PaintMouseTest, AParentPaintsIntoAChildsDcForItsBackground) {
  // What a transparent child does: the parent erases and paints (its graphic children too)
  // into the child's DC moved by the child's position.
  TForm* form = ShownForm();
  auto* under = Child<TBox>(form, form, Bounds(20, 20, 40, 40));
  auto* child = Child<TPanelBox>(form, form, Bounds(30, 30, 60, 60));
  ProcessMessages();
  HDC dc = GetDC(child->Handle());
  SetViewportOrgEx(dc, -child->Left(), -child->Top(), nullptr);
  form->Perform(WM_ERASEBKGND, dc.Value(), dc.Value());
  form->Perform(WM_PAINT, dc.Value(), 0);
  ReleaseDC(child->Handle(), dc);
  EXPECT_EQ(testkit::GrabPixel(child->Handle(), 5, 5), kRed);    // (35, 35) lies in the box
  EXPECT_EQ(testkit::GrabPixel(child->Handle(), 40, 40), kFace);  // (70, 70) does not
  EXPECT_EQ(under->paints, 2);  // the form's own paint and this one
  // PaintTo draws a control and its windowed children into any DC.
  auto bmp = std::make_unique<TBitmap>();
  bmp->SetPixelFormat(pf32bit);
  bmp->SetSize(300, 200);
  form->PaintTo(bmp->Canvas()->Handle(), 0, 0);
  EXPECT_EQ(bmp->Canvas()->Pixels(35, 35) & 0xFFFFFF, clBlue);   // the child over the box
  EXPECT_EQ(bmp->Canvas()->Pixels(25, 25) & 0xFFFFFF, clRed);
}

struct MouseLog {
  std::vector<std::string> events;
  void Attach(TControl* c, const std::string& name) {
    c->OnMouseDown = [this, name](TObject*, TMouseButton, TShiftState, int x, int y) {
      events.push_back(name + " down " + std::to_string(x) + "," + std::to_string(y));
    };
    c->OnMouseUp = [this, name](TObject*, TMouseButton, TShiftState, int x, int y) {
      events.push_back(name + " up " + std::to_string(x) + "," + std::to_string(y));
    };
    c->OnMouseMove = [this, name](TObject*, TShiftState, int x, int y) {
      events.push_back(name + " move " + std::to_string(x) + "," + std::to_string(y));
    };
    c->OnClick = [this, name](TObject*) { events.push_back(name + " click"); };
    c->OnMouseEnter = [this, name](TObject*) { events.push_back(name + " enter"); };
    c->OnMouseLeave = [this, name](TObject*) { events.push_back(name + " leave"); };
  }
};

TEST_F(PaintMouseTest, GraphicControlsGetTheMouseTopmostFirstAndKeepItUnderCapture) {
  TForm* form = ShownForm();
  auto* a = Child<TBox>(form, form, Bounds(10, 10, 50, 50));
  auto* b = Child<TBox>(form, form, Bounds(40, 40, 50, 50));
  auto* off = Child<TBox>(form, form, Bounds(200, 10, 20, 20));
  off->SetEnabled(false);
  MouseLog log;
  log.Attach(a, "a");
  log.Attach(b, "b");
  log.Attach(off, "off");
  log.Attach(form, "form");
  const TPoint o{100, 100};  // the form's screen origin
  testkit::Click({o.X + 45, o.Y + 45});  // b is on top
  testkit::Click({o.X + 15, o.Y + 15});
  testkit::Click({o.X + 205, o.Y + 15});  // a disabled box passes the click to its parent
  EXPECT_EQ(log.events, (std::vector<std::string>{"b enter", "b down 5,5", "b click", "b up 5,5",
                                                 "b leave", "a enter", "a down 5,5", "a click",
                                                 "a up 5,5", "a leave", "form enter",
                                                 "form down 205,15", "form click",
                                                 "form up 205,15"}));
  log.events.clear();
  // Pressed on a, dragged over b and out of the form: only a hears, and no click on release.
  // Enter and leave are settled as each mouse message arrives, before it is handled.
  testkit::MouseMove({o.X + 15, o.Y + 15});
  testkit::MouseDown({o.X + 15, o.Y + 15});
  EXPECT_EQ(GetCaptureControl(), a);
  testkit::MouseMove({o.X + 70, o.Y + 70});
  testkit::MouseMove({o.X + 400, o.Y + 15});
  testkit::MouseUp({o.X + 400, o.Y + 15});
  EXPECT_EQ(GetCaptureControl(), nullptr);
  EXPECT_EQ(log.events, (std::vector<std::string>{"form leave", "a enter", "a move 5,5",
                                                 "a down 5,5", "a leave", "a move 60,60",
                                                 "a move 390,5", "a up 390,5"}));
}

TEST_F(PaintMouseTest, EnterAndLeaveAreFoundAtIdleWithoutMouseMessages) {
  TForm* form = ShownForm();
  auto* a = Child<TBox>(form, form, Bounds(10, 10, 50, 50));
  auto* panel = Child<TPanelBox>(form, form, Bounds(100, 10, 50, 50));
  Spy sa(a, {CM_MOUSEENTER, CM_MOUSELEAVE});
  Spy sp(panel, {CM_MOUSEENTER, CM_MOUSELEAVE});
  SetCursorPos(120, 120);  // over a: no mouse message, only the idle check
  Idle();
  SetCursorPos(220, 120);
  Idle();
  SetCursorPos(20, 20);  // outside every window
  Idle();
  EXPECT_EQ(sa.ids(), (std::vector<UINT>{CM_MOUSEENTER, CM_MOUSELEAVE}));
  EXPECT_EQ(sp.ids(), (std::vector<UINT>{CM_MOUSEENTER, CM_MOUSELEAVE}));
  EXPECT_EQ(sa.params(), (std::vector<LPARAM>{0, 0}));
  // A control freed while the mouse is over it is simply forgotten.
  SetCursorPos(120, 120);
  Idle();
  delete a;
  SetCursorPos(20, 20);
  Idle();
  EXPECT_EQ(Application->MouseControl(), nullptr);
}

TEST_F(PaintMouseTest, CancelModeReachesTheActiveControlBeforeAPressAndBeforeTheFocusMoves) {
  TForm* form = ShownForm();
  auto* first = Child<TPanelBox>(form, form, Bounds(10, 10, 50, 50));
  auto* second = Child<TPanelBox>(form, form, Bounds(100, 10, 50, 50));
  auto* box = Child<TBox>(form, form, Bounds(200, 10, 50, 50));
  first->SetFocus();
  EXPECT_EQ(form->ActiveControl(), first);
  std::vector<std::string> order;
  auto inner = first->WindowProc;
  first->WindowProc = [&, inner](TMessage& m) {
    if (m.Msg == CM_CANCELMODE)
      order.push_back(m.LParam == reinterpret_cast<LPARAM>(static_cast<TControl*>(box)) ? "cancel:box"
                      : m.LParam == reinterpret_cast<LPARAM>(static_cast<TControl*>(second)) ? "cancel:second"
                                                                      : "cancel:?");
    if (m.Msg == CM_EXIT) order.push_back("exit");
    inner(m);
  };
  box->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { order.push_back("box down"); };
  second->OnEnter = [&](TObject*) { order.push_back("second enter"); };
  testkit::Click({300 + 5, 100 + 15});
  second->SetFocus();
  EXPECT_EQ(order, (std::vector<std::string>{"cancel:box", "box down", "cancel:second", "exit",
                                             "second enter"}));
  EXPECT_EQ(form->ActiveControl(), second);
  EXPECT_EQ(Screen->ActiveControl(), second);
}

TEST_F(PaintMouseTest, TheContextMenuOffersOnContextPopupThenPopsThePopupMenuForTheControl) {
  class TRecordingPopup : public TPopupMenu {
   public:
    PL_CLASS(TRecordingPopup, TPopupMenu)
    using TPopupMenu::TPopupMenu;
    std::vector<TPoint> pops;
    void Popup(int X, int Y) override { pops.push_back({X, Y}); }
  };
  TForm* form = ShownForm();
  auto* box = Child<TBox>(form, form, Bounds(10, 10, 50, 50));
  auto* menu = TComponent::Create<TRecordingPopup>(form);
  box->SetPopupMenu(menu);
  bool veto = true;
  int offered = 0;
  box->OnContextPopup = [&](TObject*, TPoint p, bool& handled) {
    ++offered;
    EXPECT_EQ(p, (TPoint{5, 6}));
    handled = veto;
  };
  testkit::Click({115, 116}, testkit::Button::Right);
  EXPECT_EQ(offered, 1);
  EXPECT_TRUE(menu->pops.empty());
  veto = false;
  testkit::Click({115, 116}, testkit::Button::Right);
  ASSERT_EQ(menu->pops.size(), 1u);
  EXPECT_EQ(menu->pops[0], (TPoint{115, 116}));
  EXPECT_EQ(menu->PopupComponent(), box);
  delete menu;
  EXPECT_EQ(box->PopupMenu(), nullptr);  // cleared by free notification
  // Without a menu the request goes up: to the form, once, from the box and from a child window.
  box->OnContextPopup = nullptr;
  auto* panel = Child<TPanelBox>(form, form, Bounds(100, 10, 50, 50));
  std::vector<TPoint> atForm;
  form->OnContextPopup = [&](TObject*, TPoint p, bool& handled) {
    atForm.push_back(p);
    handled = true;
  };
  testkit::Click({115, 116}, testkit::Button::Right);
  testkit::Click({205, 116}, testkit::Button::Right);
  EXPECT_EQ(atForm, (std::vector<TPoint>{{15, 16}, {105, 16}}));
  (void)panel;
}

}  // namespace
