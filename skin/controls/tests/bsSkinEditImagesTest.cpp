// The skinned edit's image buttons, hover tracking, paint-to-DC messages and alignment.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/controls/Forms.h"
#include "platform/gfx/Gdi.h"
#include "platform/gfx/ImageList.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/GrabKit.h"
#include "platform/win/Window.h"
#include "skin/controls/bsSkinEdit.h"

using namespace pl;
using namespace skin;

namespace {

class SkinEditImages : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&form);
    form->SetBorderStyle(bsNone);
    form->SetBounds(10, 10, 400, 200);
    form->Show();
    images = TComponent::Create<TImageList>(form);
    for (TColor c : {clRed, clLime, clBlue}) {
      TBitmap b;
      b.SetSize(16, 16);
      b.Canvas()->Brush()->SetColor(c);
      b.Canvas()->FillRect({0, 0, 16, 16});
      images->Add(&b, nullptr);
    }
    edit = TComponent::Create<TbsSkinEdit>(form);
    edit->SetBounds(20, 20, 200, 20);
    edit->SetParent(form);
    edit->SetText("D:/视频/输出");
    ProcessMessages();
  }
  POINT Screen(TPoint client) {
    POINT p{client.X, client.Y};
    ClientToScreen(edit->Handle(), &p);
    return p;
  }
  TForm* form = nullptr;
  TImageList* images = nullptr;
  TbsSkinEdit* edit = nullptr;
};

// The buttons sit at the client area's ends, the text between them, and show their images.
TEST_F(SkinEditImages, ButtonsLayoutAndImages) {
  edit->SetImages(images);
  edit->SetLeftImageIndex(0);
  edit->SetRightImageIndex(1);
  ProcessMessages();
  const int cw = edit->ClientWidth(), ch = edit->ClientHeight();
  // The height takes the taller of the text and the images.
  TBitmap m;
  m.SetSize(1, 1);
  m.Canvas()->Font()->Assign(edit->Font());
  EXPECT_EQ(edit->Height(), std::max(m.Canvas()->TextHeight("Wq") + 2, 16) + 4);
  EXPECT_EQ(edit->LeftButton().R, (TRect{0, 0, 16, ch}));
  EXPECT_EQ(edit->RightButton().R, (TRect{cw - 16, 0, cw, ch}));
  RECT r{};
  SendMessage(edit->Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.Left, 18);
  EXPECT_EQ(r.Right, cw - 18);
  edit->Repaint();
  ProcessMessages();
  // Client pixels sit at the window's client offset.
  const TRect e = edit->EditRect();
  EXPECT_EQ(testkit::GrabPixel(edit->Handle(), e.Left + 3, e.Top + ch / 2), testkit::PixelRgb(clRed));
  EXPECT_EQ(testkit::GrabPixel(edit->Handle(), e.Left + cw - 3, e.Top + ch / 2), testkit::PixelRgb(clLime));
  // The hot image while the mouse is over the button.
  edit->LeftImageHotIndex = 2;
  testkit::MouseMove(Screen({4, ch / 2}));
  ProcessMessages();
  EXPECT_TRUE(edit->LeftButton().MouseIn);
  EXPECT_EQ(testkit::GrabPixel(edit->Handle(), e.Left + 3, e.Top + ch / 2), testkit::PixelRgb(clBlue));
}

// A button fires its event only when pressed and released on it.
TEST_F(SkinEditImages, ButtonClicks) {
  edit->SetImages(images);
  edit->SetLeftImageIndex(0);
  edit->SetRightImageIndex(1);
  ProcessMessages();
  int left = 0, right = 0;
  edit->OnLeftButtonClick = [&](TObject*) { ++left; };
  edit->OnRightButtonClick = [&](TObject*) { ++right; };
  const int ch = edit->ClientHeight(), cw = edit->ClientWidth();
  testkit::MouseMove(Screen({5, ch / 2}));
  testkit::Click(Screen({5, ch / 2}));
  EXPECT_EQ(left, 1);
  testkit::MouseMove(Screen({cw - 5, ch / 2}));
  testkit::Click(Screen({cw - 5, ch / 2}));
  EXPECT_EQ(right, 1);
  // Pressed on the left button, released over the text: nothing.
  testkit::MouseMove(Screen({5, ch / 2}));
  testkit::MouseDown(Screen({5, ch / 2}));
  testkit::MouseMove(Screen({cw / 2, ch / 2}));
  testkit::MouseUp(Screen({cw / 2, ch / 2}));
  EXPECT_EQ(left, 1);
  EXPECT_FALSE(edit->LeftButton().Down);
  EXPECT_EQ(edit->Text(), "D:/视频/输出");
}

// Hover starts at the hit test; the 100 ms check ends it once the cursor is elsewhere, and so
// does the platform's leave notification when there are no hover effects.
TEST_F(SkinEditImages, HoverStartsAtTheHitTestAndEnds) {
  int enters = 0, leaves = 0;
  edit->OnMouseEnter = [&](TObject*) { ++enters; };
  edit->OnMouseLeave = [&](TObject*) { ++leaves; };
  edit->SetButtonMode(true);  // a hover effect: the timer runs
  testkit::MouseMove(TPoint{form->Left() + 300, form->Top() + 150});
  ProcessMessages();
  RECT wr{};
  GetWindowRect(edit->Handle(), &wr);
  SendMessage(edit->Handle(), WM_NCHITTEST, 0, MAKELPARAM(wr.Left + 5, wr.Top + 5));
  EXPECT_TRUE(edit->MouseIn());
  EXPECT_EQ(enters, 1);
  SendMessage(edit->Handle(), WM_NCHITTEST, 0, MAKELPARAM(wr.Left + 6, wr.Top + 5));
  EXPECT_EQ(enters, 1);
  SendMessage(edit->Handle(), WM_TIMER, 1, 0);
  EXPECT_FALSE(edit->MouseIn());
  EXPECT_EQ(leaves, 1);
  // Without hover effects the leave notification ends the hover.
  edit->SetButtonMode(false);
  testkit::MouseMove(Screen({10, 5}));
  ProcessMessages();
  EXPECT_TRUE(edit->MouseIn());
  testkit::MouseMove(TPoint{form->Left() + 300, form->Top() + 150});
  ProcessMessages();
  EXPECT_FALSE(edit->MouseIn());
  EXPECT_EQ(leaves, 2);
}

// The paint-to-DC messages paint the frame into the caller's DC; the frame message leaves the
// text area alone and answers only its key.
TEST_F(SkinEditImages, PaintToDcMessages) {
  const auto canvas = [&] {
    auto b = std::make_unique<TBitmap>();
    b->SetSize(edit->Width(), edit->Height());
    b->Canvas()->Brush()->SetColor(clFuchsia);
    b->Canvas()->FillRect({0, 0, edit->Width(), edit->Height()});
    return b;
  };
  const TRect e = edit->EditRect();
  EXPECT_EQ(SendMessage(edit->Handle(), WM_BSPAINTTODC, 0, 0), 0);
  auto b = canvas();
  EXPECT_EQ(SendMessage(edit->Handle(), WM_BSPAINTTODC, b->Canvas()->Handle().Value(), 0), BS_PAINTED);
  b->Canvas()->Refresh();
  EXPECT_EQ(b->Canvas()->Pixels(0, 0), ColorToRGB(clBtnShadow));
  EXPECT_NE(b->Canvas()->Pixels(e.Left + 5, e.Top + 2), ColorToRGB(clFuchsia));

  b = canvas();
  EXPECT_EQ(SendMessage(edit->Handle(), WM_BSPAINTFRAMETODC, b->Canvas()->Handle().Value(), 1), 0);
  b->Canvas()->Refresh();
  EXPECT_EQ(b->Canvas()->Pixels(0, 0), ColorToRGB(clFuchsia));
  EXPECT_EQ(SendMessage(edit->Handle(), WM_BSPAINTFRAMETODC, b->Canvas()->Handle().Value(), BS_FRAMEPAINTKEY),
            BS_FRAMEPAINTKEY);
  b->Canvas()->Refresh();
  EXPECT_EQ(b->Canvas()->Pixels(0, 0), ColorToRGB(clBtnShadow));
  EXPECT_EQ(b->Canvas()->Pixels(e.Left + 5, e.Top + 2), ColorToRGB(clFuchsia));
  EXPECT_EQ(SendMessage(edit->Handle(), WM_BSPAINTFRAMETODC, 0, BS_FRAMEPAINTKEY), BS_FRAMEPAINTKEY);
}

// The text follows Alignment; the window is recreated with the text kept.
TEST_F(SkinEditImages, Alignment) {
  const struct {
    TAlignment a;
    DWORD style;
  } cases[] = {{taLeftJustify, ES_LEFT}, {taRightJustify, ES_RIGHT}, {taCenter, ES_CENTER}};
  edit->SetText("12");
  for (const auto& c : cases) {
    edit->SetAlignment(c.a);
    edit->Repaint();
    ProcessMessages();
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(edit->Handle(), GWL_STYLE)) & (ES_CENTER | ES_RIGHT), c.style);
    EXPECT_EQ(edit->Text(), "12");
    // The first text pixel from the left.
    const TRect e = edit->EditRect();
    int first = -1;
    for (int x = e.Left; x < e.Right && first < 0; ++x)
      for (int y = e.Top; y < e.Bottom; ++y)
        if (testkit::GrabPixel(edit->Handle(), x, y) != testkit::PixelRgb(clWindow)) {
          first = x - e.Left;
          break;
        }
    const int w = e.Width();
    if (c.a == taLeftJustify) { EXPECT_LT(first, w / 4); }
    if (c.a == taRightJustify) { EXPECT_GT(first, w * 3 / 4); }
    if (c.a == taCenter) { EXPECT_TRUE(first > w / 3 && first < w / 2) << first; }
  }
}

}  // namespace
