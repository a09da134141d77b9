// What a parent shows under a control: erase, face (not a form's), graphic children before the
// control clipped to their own bounds; hidden and windowed siblings left out.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/controls/Forms.h"
#include "platform/gfx/Gdi.h"
#include "platform/testkit/ControlsTestkit.h"
#include "skin/controls/bsParentBackground.h"
#include "skin/controls/bsSkinEdit.h"

using namespace pl;
using namespace skin;

namespace {

constexpr TColor Rgb(int r, int g, int b) { return static_cast<TColor>(RGB(r, g, b)); }
constexpr TColor kErase = Rgb(200, 220, 240), kFace = Rgb(30, 140, 60), kSwatch = Rgb(220, 40, 40),
                 kHidden = Rgb(250, 250, 0), kSibling = Rgb(0, 0, 200);

// A panel whose face is a stripe over its erase colour: rows 0..9 of its client area.
class TStripePanel : public TCustomControl {
 public:
  PL_CLASS(TStripePanel, TCustomControl)
  using TCustomControl::TCustomControl;
  bool Throw = false;

 protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(kFace);
    Canvas()->FillRect({0, 0, Width(), 10});
    if (Throw) throw std::runtime_error("paint failed");
  }
};

class TSwatch : public TGraphicControl {
 public:
  PL_CLASS(TSwatch, TGraphicControl)
  using TGraphicControl::TGraphicControl;
  TColor Fill = clBlack;
  bool SawPaintCopy = false;

 protected:
  void Paint() override {
    SawPaintCopy = ControlState().Contains(csPaintCopy);
    Canvas()->Brush()->SetColor(Fill);
    Canvas()->FillRect({0, 0, Width(), Height()});
  }
};

class ParentBackground : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&form);
    form->SetBorderStyle(bsNone);
    form->SetBounds(10, 10, 300, 200);
    form->SetColor(kErase);
    form->Show();
  }
  template <class T>
  T* Add(TWinControl* parent, TRect r) {
    auto* c = TComponent::Create<T>(form);
    c->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    c->SetParent(parent);
    return c;
  }
  static TColor At(TBitmap& b, int x, int y) { return GetPixel(b.Canvas()->Handle(), x, y); }
  TForm* form = nullptr;
};

TEST_F(ParentBackground, PanelGivesEraseFaceAndGraphicChildrenUnderTheControl) {
  auto* panel = Add<TStripePanel>(form, {0, 0, 300, 200});
  panel->SetColor(kErase);
  auto* swatch = Add<TSwatch>(panel, {40, 0, 70, 30});  // reaches 10 px into the control
  swatch->Fill = kSwatch;
  auto* hidden = Add<TSwatch>(panel, {50, 0, 100, 40});
  hidden->Fill = kHidden;
  hidden->SetVisible(false);
  auto* sibling = Add<TStripePanel>(panel, {80, 0, 100, 40});  // windowed: never painted
  sibling->SetColor(kSibling);
  auto* edit = Add<TbsCustomEdit>(panel, {60, 5, 160, 29});

  TBitmap b;
  b.SetSize(edit->Width(), edit->Height());
  DrawParentImageInRect(edit, TRect{0, 0, edit->Width(), edit->Height()}, b.Canvas());
  EXPECT_EQ(At(b, 50, 2), kFace);     // the panel's stripe (rows 0..9 of the panel = 0..4 here)
  EXPECT_EQ(At(b, 50, 10), kErase);   // below the stripe: the erase
  EXPECT_EQ(At(b, 5, 10), kSwatch);   // the swatch, at its offset
  EXPECT_EQ(At(b, 10, 10), kErase);   // clipped to its own bounds (it ends at x 70)
  EXPECT_EQ(At(b, 25, 15), kErase);   // neither the hidden swatch nor the windowed sibling
  EXPECT_TRUE(swatch->SawPaintCopy);
  EXPECT_FALSE(swatch->ControlState().Contains(csPaintCopy));
  EXPECT_FALSE(panel->ControlState().Contains(csPaintCopy));

  // A rectangle of the control: the origin is the rectangle's corner.
  TBitmap part;
  part.SetSize(10, 10);
  DrawParentImageInRect(edit, TRect{2, 3, 12, 13}, part.Canvas());
  EXPECT_EQ(At(part, 5, 3), kSwatch);   // control (7, 6) = panel (47, 11)
  EXPECT_EQ(At(part, 9, 0), kFace);     // control (11, 3) = panel (71, 8)

  // A throwing face leaves no csPaintCopy behind.
  panel->Throw = true;
  EXPECT_THROW(DrawParentImageInRect(edit, TRect{0, 0, 10, 10}, b.Canvas()), std::runtime_error);
  EXPECT_FALSE(panel->ControlState().Contains(csPaintCopy));
}

TEST_F(ParentBackground, FormGivesItsEraseOnlyAndNoParentDoesNothing) {
  auto* edit = Add<TbsCustomEdit>(form, {10, 10, 110, 34});
  TBitmap b;
  b.SetSize(20, 20);
  b.Canvas()->Brush()->SetColor(clBlack);
  b.Canvas()->FillRect({0, 0, 20, 20});
  DrawParentImageInRect(edit, TRect{0, 0, 20, 20}, b.Canvas());
  EXPECT_EQ(At(b, 5, 5), kErase);

  auto* orphan = TComponent::Create<TbsCustomEdit>(form);
  b.Canvas()->FillRect({0, 0, 20, 20});
  DrawParentImageInRect(orphan, TRect{0, 0, 20, 20}, b.Canvas());
  DrawParentImageInRect(nullptr, TRect{0, 0, 20, 20}, b.Canvas());
  EXPECT_EQ(At(b, 5, 5), clBlack);
}

TEST_F(ParentBackground, TransparentEditShowsTheParentBehindItsText) {
  auto* panel = Add<TStripePanel>(form, {0, 0, 300, 200});
  panel->SetColor(kErase);
  auto* swatch = Add<TSwatch>(panel, {10, 10, 40, 40});
  swatch->Fill = kSwatch;
  auto* edit = Add<TbsCustomEdit>(panel, {20, 15, 140, 39});
  edit->SetText("输出");
  edit->SetEditTransparent(true);
  edit->Repaint();
  ProcessMessages();
  const auto rgb = [](TColor c) {
    const std::int64_t v = ColorToRGB(c);
    return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
  };
  EXPECT_EQ(testkit::GrabPixel(edit->Handle(), 5, 20), rgb(kSwatch));
  EXPECT_EQ(testkit::GrabPixel(edit->Handle(), 100, 20), rgb(kErase));
  // Opaque again: the window colour.
  edit->SetEditTransparent(false);
  edit->Repaint();
  ProcessMessages();
  EXPECT_EQ(testkit::GrabPixel(edit->Handle(), 5, 20), rgb(clWindow));
}

}  // namespace
