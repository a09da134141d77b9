// The form-skinning component on the default frame (no skin): the client area and hit codes, the
// skin-query messages, caption buttons, roll-up and the size limits in the move/size loop.
#include <gtest/gtest.h>

#include "platform/core/Threads.h"
#include "platform/testkit/ControlsTestkit.h"
#include "skin/forms/bsSkinForms.h"

using namespace pl;
using namespace skin;

namespace {

class SkinFormDefault : public testkit::ControlTest {
 protected:
  // A form at (100, 100) of the given size, with the component, shown and active.
  TForm* MakeForm(TFormBorderStyle style = bsSizeable, int w = 200, int h = 100) {
    auto* f = TComponent::Create<TForm>(nullptr);
    f->SetBorderStyle(style);
    f->SetBounds(100, 100, w, h);
    f->SetCaption("Form");
    sf = TComponent::Create<TbsSkinForm>(f);
    f->Show();
    ProcessMessages();
    return f;
  }
  LRESULT Hit(TForm* f, int x, int y) {
    return SendMessage(f->Handle(), WM_NCHITTEST, 0, PointToLParam({f->Left() + x, f->Top() + y}));
  }
  POINT Screen(TForm* f, int x, int y) { return {f->Left() + x, f->Top() + y}; }
  // The first press on the caption runs the move loop, which the queued release ends; the second
  // press is the double click.
  void CaptionDoubleClick(POINT p) {
    testkit::MouseMove(p);
    Queue([p] { testkit::MouseUp(p); });
    testkit::MouseDown(p);
    ProcessMessages();
    testkit::MouseDown(p);
    testkit::MouseUp(p);
    ProcessMessages();
  }

  TbsSkinForm* sf = nullptr;
};

TEST_F(SkinFormDefault, ClientAreaOfTheDefaultFrame) {
  const struct {
    TFormBorderStyle style;
    int top;
  } cases[] = {{bsSizeable, 22}, {bsSingle, 22}, {bsToolWindow, 18}, {bsSizeToolWin, 18}};
  for (const auto& c : cases) {
    TForm* f = MakeForm(c.style);
    SCOPED_TRACE(c.style);
    const TPoint origin = f->ClientOrigin();
    EXPECT_EQ(origin.X - f->Left(), 3);
    EXPECT_EQ(origin.Y - f->Top(), c.top);
    EXPECT_EQ(f->ClientWidth(), 200 - 6);
    EXPECT_EQ(f->ClientHeight(), 100 - c.top - 3);
    delete f;
  }
}

TEST_F(SkinFormDefault, HitCodesOfTheDefaultFrame) {
  TForm* f = MakeForm(bsSizeable);
  const struct {
    int x, y;
    LRESULT hit;
  } sizeable[] = {{1, 50, HTLEFT},     {198, 98, HTBOTTOMRIGHT}, {2, 2, HTTOPLEFT},   {198, 1, HTTOPRIGHT},
                  {1, 99, HTBOTTOMLEFT}, {100, 1, HTTOP},       {199, 50, HTRIGHT}, {100, 99, HTBOTTOM},
                  {50, 10, HTCAPTION}, {100, 60, HTCLIENT},     {190, 10, HTOBJECT}};
  for (const auto& c : sizeable) EXPECT_EQ(Hit(f, c.x, c.y), c.hit) << c.x << "," << c.y;
  // A tool window is not sizeable: its border is frame, never a sizing code.
  TForm* t = MakeForm(bsToolWindow, 200, 100);
  const struct {
    int x, y;
    LRESULT hit;
  } tool[] = {{1, 50, HTOBJECT}, {2, 2, HTOBJECT}, {50, 10, HTCAPTION}, {100, 60, HTCLIENT}, {192, 8, HTOBJECT}};
  for (const auto& c : tool) EXPECT_EQ(Hit(t, c.x, c.y), c.hit) << c.x << "," << c.y;
  // Rolled up or maximized: only caption, client or frame.
  sf = FindSkinForm(f);
  sf->SetRollUpState(true);
  EXPECT_EQ(Hit(f, 1, 10), HTOBJECT);
  EXPECT_EQ(Hit(f, 50, 10), HTCAPTION);
}

TEST_F(SkinFormDefault, SkinQueryMessagesAndFindSkinForm) {
  TForm* f = MakeForm();
  EXPECT_EQ(FindSkinForm(f), sf);
  EXPECT_EQ(sf->GetProductVersion(), "10.10");
  const HWND h = f->Handle();
  EXPECT_EQ(SendMessage(h, WM_BSQUERYSKINNABLE), BS_SKINNABLE);

  TBitmap target;
  target.SetSize(200, 100);
  target.Canvas()->Brush()->SetColor(clWhite);
  target.Canvas()->FillRect({0, 0, 200, 100});
  const WPARAM dc = static_cast<WPARAM>(target.Canvas()->Handle().Value());
  // Any other key passes on to the form unchanged: nothing is painted.
  EXPECT_EQ(SendMessage(h, WM_BSPAINTFRAMETODC, dc, 1), 0);
  EXPECT_EQ(target.Canvas()->Pixels(0, 0), clWhite);
  EXPECT_EQ(SendMessage(h, WM_BSPAINTFRAMETODC, dc, BS_FRAMEPAINTKEY), BS_FRAMEPAINTKEY);
  EXPECT_EQ(ColorToRGB(target.Canvas()->Pixels(0, 0)), ColorToRGB(cl3DDkShadow));
  EXPECT_EQ(SendMessage(h, WM_BSPAINTTODC, dc, 0), BS_PAINTED);

  sf->SetSkinnableForm(false);
  EXPECT_EQ(SendMessage(h, WM_BSQUERYSKINNABLE), BS_NOTSKINNABLE);

  f->SetTag(-10000);
  SendMessage(h, WM_BSSHOWFROMTRAY);
  EXPECT_EQ(f->Tag(), 0);

  TComponent owner(nullptr);
  EXPECT_THROW(TComponent::Create<TbsSkinForm>(&owner), EInvalidCast);
}

TEST_F(SkinFormDefault, CloseButtonActsOnlyOnReleaseOverItself) {
  TForm* f = MakeForm(bsSizeable, 240, 120);
  const int i = sf->GetIndex("closebutton");
  ASSERT_GE(i, 0);
  auto* close = dynamic_cast<TbsSkinStdButtonObject*>(sf->ObjectList[static_cast<std::size_t>(i)].get());
  const TRect r = close->ObjectRect;
  EXPECT_EQ(r, Rect(240 - 3 - 17, 4, 240 - 3, 4 + 17));
  const POINT in = Screen(f, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);

  testkit::MouseMove(in);
  testkit::MouseDown(in);
  EXPECT_TRUE(close->Down());
  EXPECT_EQ(GetCapture(), f->Handle());
  // Away from the button: the mouse timer sees the cursor leave; the release does nothing.
  testkit::MouseMove(Screen(f, 40, 60));
  Advance(60);
  EXPECT_FALSE(close->Active);
  testkit::MouseUp(Screen(f, 40, 60));
  EXPECT_FALSE(close->Down());
  EXPECT_TRUE(f->Visible());
  EXPECT_EQ(GetCapture(), HWND());

  // Pressed and released over it: the form closes.
  testkit::MouseMove(in);
  testkit::MouseDown(in);
  testkit::MouseUp(in);
  ProcessMessages();
  EXPECT_FALSE(close->Down());
  EXPECT_FALSE(f->Visible());
}

TEST_F(SkinFormDefault, DefaultButtonsFollowTheBorderIcons) {
  MakeForm();
  const auto visible = [this](const char* name) {
    return sf->ObjectList[static_cast<std::size_t>(sf->GetIndex(name))]->Visible;
  };
  EXPECT_TRUE(visible("closebutton"));
  EXPECT_TRUE(visible("maxbutton"));
  EXPECT_TRUE(visible("rollupbutton"));
  EXPECT_FALSE(visible("traybutton"));
  sf->SetBorderIcons(TbsBorderIcons{skin::biMinimize});
  EXPECT_TRUE(visible("closebutton"));
  EXPECT_TRUE(visible("minbutton"));
  EXPECT_FALSE(visible("maxbutton"));
  EXPECT_FALSE(visible("rollupbutton"));
  sf->DisableSystemMenu = true;
  sf->SetBorderIcons(TbsBorderIcons{skin::biSystemMenu});
  EXPECT_FALSE(sf->ObjectList[static_cast<std::size_t>(sf->GetIndex("sysmenubutton"))]->Enabled);
  EXPECT_EQ(sf->GetIndex("nosuchobject"), -1);
  sf->SetEnabled("nosuchobject", false);  // nothing happens
}

TEST_F(SkinFormDefault, RollUpAndRestoreHeights) {
  TForm* f = MakeForm(bsSingle, 220, 150);
  int changes = 0;
  sf->OnChangeRollUpState = [&](TObject*) { ++changes; };
  sf->SetBorderIcons(TbsBorderIcons{skin::biMinimize});  // no biRollUp: nothing happens
  sf->SetRollUpState(true);
  EXPECT_FALSE(sf->RollUpState());
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(f->Height(), 150);

  sf->SetBorderIcons(TbsBorderIcons{skin::biRollUp});
  sf->SetRollUpState(true);
  EXPECT_EQ(f->Height(), 19 + 6);
  EXPECT_EQ(sf->RealHeight(), 150);
  sf->SetRollUpState(false);
  EXPECT_EQ(f->Height(), 150);
  EXPECT_EQ(changes, 2);

  // A double click on the caption of a non-sizeable form rolls it up; a second one restores it.
  CaptionDoubleClick(Screen(f, 60, 10));
  EXPECT_TRUE(sf->RollUpState());
  EXPECT_EQ(f->Height(), 25);
  CaptionDoubleClick(Screen(f, 60, 10));
  EXPECT_FALSE(sf->RollUpState());
  EXPECT_EQ(f->Height(), 150);
}

TEST_F(SkinFormDefault, SizeLimitsClampTheMoveSizeLoop) {
  TForm* f = MakeForm(bsSizeable, 300, 200);
  sf->MinWidth = 250;
  sf->MaxHeight = 260;
  EXPECT_EQ(sf->GetMinWidth(), 250);
  EXPECT_EQ(sf->GetMinHeight(), 25);
  EXPECT_EQ(sf->GetMaxWidth(), 1920);  // the work area of the monitor
  const POINT grip = Screen(f, 299, 199);
  // Drag the bottom-right corner 150 px left and 150 px down inside the loop.
  Queue([&] {
    testkit::MouseMove({grip.X - 150, grip.Y + 150});
    testkit::MouseUp({grip.X - 150, grip.Y + 150});
  });
  testkit::MouseMove(grip);
  testkit::MouseDown(grip);
  ProcessMessages();
  EXPECT_EQ(f->Width(), 250);
  EXPECT_EQ(f->Height(), 260);
  EXPECT_FALSE(sf->FSizeMove);
  EXPECT_EQ(sf->MinWidth, 250);

  // Without a minimum the default frame keeps 120 px.
  sf->MinWidth = 0;
  EXPECT_EQ(sf->GetMinWidth(), 120);
}

TEST_F(SkinFormDefault, DoubleClickOnTheCaptionMaximizesAndRestoresASizeableForm) {
  TForm* f = MakeForm(bsSizeable, 300, 200);
  CaptionDoubleClick(Screen(f, 60, 10));
  EXPECT_EQ(sf->WindowState(), wsMaximized);
  EXPECT_EQ(f->BoundsRect(), Rect(0, 0, 1920, 1040));
  // A maximized form cannot be dragged by its caption.
  Queue([&] {
    testkit::MouseMove({260, 90});
    testkit::MouseUp({260, 90});
  });
  testkit::MouseMove({200, 10});
  testkit::MouseDown({200, 10});
  ProcessMessages();
  EXPECT_EQ(f->BoundsRect(), Rect(0, 0, 1920, 1040));
  CaptionDoubleClick({200, 10});
  EXPECT_EQ(sf->WindowState(), wsNormal);
  EXPECT_EQ(f->BoundsRect(), Rect(100, 100, 400, 300));
}

}  // namespace
