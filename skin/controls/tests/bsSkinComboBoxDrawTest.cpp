// The combo box's faces (default look, skin without item images, disabled, no choice, painting
// elsewhere) and the drop-down window (style, activation, transparency and fade-in).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/GrabKit.h"
#include "skin/controls/bsSkinComboBox.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinEditElements.h"

using namespace pl;
using namespace skin;

namespace {

constexpr TColor C(int r, int g, int b) { return static_cast<TColor>(RGB(r, g, b)); }
constexpr TColor kFace = C(200, 220, 240), kHotFace = C(230, 240, 250), kDisabledButton = C(90, 90, 90),
                 kEditDisabledText = C(150, 151, 152);

class SkinComboBoxDraw : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&form);
    form->SetBorderStyle(bsNone);
    form->SetBounds(100, 100, 400, 300);
    form->Show();
    cb = TComponent::Create<TbsSkinComboBox>(form);
    cb->SetBounds(20, 20, 160, 22);
    cb->SetParent(form);
    ProcessMessages();
  }
  // A "combobox" element of solid faces and no item images; with `edit`, an "edit" element
  // giving the disabled text colour.
  TbsSkinData* MakeSkin(bool edit) {
    auto* sd = TComponent::Create<TbsSkinData>(form);
    auto pic = std::make_unique<TBitmap>();
    pic->SetSize(200, 22);
    TCanvas* c = pic->Canvas();
    c->Brush()->SetColor(kFace);
    c->FillRect({0, 0, 60, 22});
    c->Brush()->SetColor(kHotFace);
    c->FillRect({60, 0, 120, 22});
    c->Brush()->SetColor(kDisabledButton);
    c->FillRect({120, 0, 138, 22});
    sd->FActivePictures.push_back(std::move(pic));
    auto e = std::make_unique<TbsDataSkinComboBox>("combobox");
    e->PictureIndex = 0;
    e->SkinRect = {0, 0, 60, 22};
    e->ActiveSkinRect = {60, 0, 120, 22};
    e->LTPoint = {4, 0};
    e->RTPoint = {38, 0};
    e->ClRect = {3, 3, 39, 19};
    e->ButtonRect = {41, 1, 59, 21};
    e->UnEnabledButtonRect = {120, 0, 138, 22};
    e->ItemTextRect = {3, 0, 33, 16};
    e->FontColor = C(10, 20, 30);
    sd->CtrlList.push_back(std::move(e));
    if (edit) {
      auto ed = std::make_unique<TbsDataSkinEditControl>("edit");
      ed->DisabledFontColor = kEditDisabledText;
      sd->CtrlList.push_back(std::move(ed));
    }
    sd->Empty = false;
    return sd;
  }
  void Paint() {
    cb->Repaint();
    ProcessMessages();
  }
  TForm* form = nullptr;
  TbsSkinComboBox* cb = nullptr;
};

TEST_F(SkinComboBoxDraw, DefaultLookButtonStates) {
  const int W = cb->Width();
  const TRect b = cb->DropButton().R;
  EXPECT_EQ(b, (TRect{W - 19, 0, W, 22}));
  EXPECT_EQ(cb->ItemArea().R, (TRect{2, 2, W - 20, 20}));
  Paint();
  EXPECT_EQ(testkit::GrabPixel(cb->Handle(), b.Left, 0), testkit::PixelRgb(clBtnShadow));
  EXPECT_EQ(testkit::GrabPixel(cb->Handle(), b.Left + 2, 2), testkit::PixelRgb(clBtnFace));
  EXPECT_EQ(testkit::GrabPixel(cb->Handle(), 5, 0), testkit::PixelRgb(clBtnShadow));
  // Hot, then pressed and hot (an empty list does not open).
  cb->Perform(WM_MOUSEMOVE, 0, MAKELONG(b.Left + 5, 5));
  Paint();
  EXPECT_EQ(testkit::GrabPixel(cb->Handle(), b.Left, 0), testkit::PixelRgb(C(59, 107, 183)));
  EXPECT_EQ(testkit::GrabPixel(cb->Handle(), b.Left + 2, 2), testkit::PixelRgb(C(193, 212, 243)));
  cb->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(b.Left + 5, 5));
  Paint();
  EXPECT_EQ(testkit::GrabPixel(cb->Handle(), b.Left + 2, 2), testkit::PixelRgb(C(162, 188, 228)));
  cb->Perform(WM_LBUTTONUP, 0, MAKELONG(b.Left + 5, 5));
  Paint();
  EXPECT_EQ(testkit::GrabPixel(cb->Handle(), b.Left + 2, 2), testkit::PixelRgb(C(193, 212, 243)));
}

TEST_F(SkinComboBoxDraw, SkinWithoutItemImagesShowsTheFaceUnderTheItem) {
  cb->Items()->Add("正常");
  cb->SetItemIndex(0);
  cb->SetSkinData(MakeSkin(false));
  ASSERT_NE(cb->SkinIndex(), -1);
  EXPECT_EQ(cb->Height(), 22);  // the skin's height
  EXPECT_EQ(cb->ItemArea().R, (TRect{3, 3, 39 + cb->Width() - 60, 19}));
  EXPECT_EQ(cb->DropButton().R, (TRect{41 + cb->Width() - 60, 1, 59 + cb->Width() - 60, 21}));
  TRect seen{};
  int calls = 0;
  cb->OnComboBoxDrawItem = [&](TCanvas*, int, int W, int H, TRect T, TOwnerDrawState) {
    seen = TRect{0, 0, W, H};
    (void)T;
    ++calls;
  };
  Paint();
  ASSERT_EQ(calls, 1);
  EXPECT_EQ(seen, (TRect{0, 0, cb->ItemArea().R.Width(), cb->ItemArea().R.Height()}));
  EXPECT_EQ(testkit::GrabPixel(cb->Handle(), 10, 10), testkit::PixelRgb(kFace));
  // No choice: face and button only.
  cb->SetItemIndex(-1);
  calls = 0;
  Paint();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(testkit::GrabPixel(cb->Handle(), 10, 10), testkit::PixelRgb(kFace));
  // Hot: the active face.
  cb->Perform(CM_MOUSEENTER, 0, 0);
  Paint();
  EXPECT_EQ(testkit::GrabPixel(cb->Handle(), 10, 10), testkit::PixelRgb(kHotFace));
}

TEST_F(SkinComboBoxDraw, DisabledTextTakesTheEditElementsColour) {
  cb->Items()->Add("禁用");
  cb->SetItemIndex(0);
  TColor color = clNone;
  cb->OnComboBoxDrawItem = [&](TCanvas* Cnvs, int, int, int, TRect, TOwnerDrawState) {
    color = Cnvs->Font()->Color();
  };
  // The default look greys the text too.
  cb->SetEnabled(false);
  Paint();
  EXPECT_EQ(color, clGrayText);
  cb->SetEnabled(true);
  for (bool edit : {true, false}) {
    cb->SetSkinData(MakeSkin(edit));
    cb->SetEnabled(false);
    Paint();
    EXPECT_EQ(color, edit ? kEditDisabledText : clGrayText);
    const TRect b = cb->DropButton().R;
    EXPECT_EQ(testkit::GrabPixel(cb->Handle(), b.Left + 5, 10), testkit::PixelRgb(kDisabledButton));
    cb->SetEnabled(true);
    Paint();
    EXPECT_EQ(color, C(10, 20, 30));
  }
}

TEST_F(SkinComboBoxDraw, PaintSkinToDrawsTheTextWithoutChangingIt) {
  cb->Items()->Add("正常");
  cb->SetItemIndex(0);
  int changes = 0;
  cb->OnChange = [&](TObject*) { ++changes; };
  TBitmap b;
  b.SetSize(200, 40);
  b.Canvas()->Brush()->SetColor(clWhite);
  b.Canvas()->FillRect({0, 0, 200, 40});
  cb->PaintSkinTo(b.Canvas(), 10, 5, "最高");
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(cb->Text(), "正常");
  EXPECT_EQ(ColorToRGB(b.Canvas()->Pixels(10, 5)), ColorToRGB(clBtnShadow));  // the frame
  int ink = 0;
  for (int x = 12; x < 60; ++x)
    for (int y = 8; y < 24; ++y) ink += ColorToRGB(b.Canvas()->Pixels(x, y)) != ColorToRGB(clWindow) ? 1 : 0;
  EXPECT_GT(ink, 10);  // the text
}

TEST_F(SkinComboBoxDraw, OwnerDrawnRowsAndFace) {
  for (int i = 0; i < 12; ++i) cb->Items()->Add("盘 " + std::to_string(i));
  cb->SetItemIndex(3);
  std::vector<int> rows;
  int face = -1;
  cb->SetOnListBoxDrawItem([&](TCanvas*, int Index, int, int H, TRect, TOwnerDrawState) {
    rows.push_back(Index);
    EXPECT_EQ(H, cb->ListBox()->ListBox->ItemHeight());
  });
  cb->OnComboBoxDrawItem = [&](TCanvas*, int Index, int, int, TRect, TOwnerDrawState State) {
    face = Index;
    EXPECT_FALSE(State.Contains(odSelected));
  };
  Paint();
  EXPECT_EQ(face, 3);
  cb->DropDown();
  cb->ListBox()->ListBox->Repaint();
  ProcessMessages();
  // The visible rows from the chosen one on, each drawn by the handler.
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(*std::min_element(rows.begin(), rows.end()), 3);
  EXPECT_EQ(*std::max_element(rows.begin(), rows.end()), 10);
  cb->CloseUp(false);
}

// ---- The drop-down window ------------------------------------------------------------------------

class PopupListBox : public SkinComboBoxDraw {
 protected:
  BYTE Alpha(HWND h) {
    BYTE a = 0;
    DWORD flags = 0;
    COLORREF key = 0;
    GetLayeredWindowAttributes(h, &key, &a, &flags);
    return a;
  }
  bool Layered(HWND h) { return (GetWindowLong(h, GWL_EXSTYLE) & WS_EX_LAYERED) != 0; }
};

TEST_F(PopupListBox, NeverActivatesAndShowsAtThePoint) {
  auto* lonely = TComponent::Create<TbsPopupListBox>(form);
  lonely->Items()->Add("一");
  lonely->Show(TPoint{300, 400});
  RECT r;
  GetWindowRect(lonely->Handle(), &r);
  EXPECT_EQ(r.Left, 300);
  EXPECT_EQ(r.Top, 400);
  EXPECT_TRUE(lonely->Visible());
  EXPECT_FALSE(Layered(lonely->Handle()));  // no combo box: no transparency
  EXPECT_EQ(SendMessage(lonely->Handle(), WM_MOUSEACTIVATE, 0, 0), MA_NOACTIVATE);
  EXPECT_NE(GetActiveWindow(), lonely->Handle());
  lonely->Hide();
  EXPECT_FALSE(IsWindowVisible(lonely->Handle()));
  EXPECT_FALSE(lonely->Visible());
}

TEST_F(PopupListBox, TransparencyAndFadeInFollowTheComboBox) {
  cb->Items()->Add("一");
  cb->Items()->Add("二");
  TbsPopupListBox* pl = cb->ListBox();
  // Fully transparent without the animation.
  cb->SetAlphaBlend(true);
  cb->SetAlphaBlendValue(0);
  cb->DropDown();
  EXPECT_TRUE(Layered(pl->Handle()));
  EXPECT_EQ(Alpha(pl->Handle()), 0);
  EXPECT_FALSE(pl->Fading());
  cb->CloseUp(false);
  // Value 10 with the animation: step 1, the first at once, then one a timer tick (the
  // platform's shortest interval, 10 ms), ten in all.
  cb->SetAlphaBlendValue(10);
  cb->SetAlphaBlendAnimation(true);
  cb->DropDown();
  EXPECT_EQ(Alpha(pl->Handle()), 1);
  int steps = 1;
  while (pl->Fading() && steps < 50) {
    Advance(10);
    ++steps;
  }
  EXPECT_EQ(steps, 10);
  EXPECT_EQ(Alpha(pl->Handle()), 10);
  cb->CloseUp(false);
  // Every showing starts from 0 again; closing stops a fade half-way.
  cb->SetAlphaBlendValue(200);
  cb->DropDown();
  Advance(10);
  EXPECT_TRUE(pl->Fading());
  const BYTE half = Alpha(pl->Handle());
  EXPECT_EQ(half, 2 * (200 / 15));
  cb->CloseUp(false);
  EXPECT_FALSE(pl->Fading());
  Advance(50);
  EXPECT_EQ(Alpha(pl->Handle()), half);
  // Switched off between two showings: the layered style goes at the next showing.
  cb->SetAlphaBlend(false);
  cb->DropDown();
  EXPECT_FALSE(Layered(pl->Handle()));
  cb->CloseUp(false);
}

TEST_F(PopupListBox, DestroyingTheComboBoxDuringTheFadeIsSafe) {
  cb->Items()->Add("一");
  cb->SetAlphaBlend(true);
  cb->SetAlphaBlendValue(255);
  cb->SetAlphaBlendAnimation(true);
  cb->DropDown();
  ASSERT_TRUE(cb->ListBox()->Fading());
  delete cb;
  cb = nullptr;
  Advance(10);
  Advance(10);
  SUCCEED();
}

}  // namespace
