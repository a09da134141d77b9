// The layered border of a skinned form: the four strip windows around the form, following its
// moves, sizes, activation and alpha; their hit zones and drag sizing; click-through frames.
#include <gtest/gtest.h>

#include <vector>

#include "platform/testkit/ControlsTestkit.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/tests/FormTestSkin.h"

using namespace pl;
using namespace skin;

namespace {

using LG = formtest::LayerGeometry;
constexpr int M = LG::Margin;

class FormLayerBorder : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    sd = TComponent::Create<TbsSkinData>(nullptr);
    formtest::BuildTestSkin(*sd);
    formtest::AddLayerFrame(*sd);
  }
  void TearDown() override {
    for (auto* f : forms) delete f;
    ControlTest::TearDown();
    delete sd;
  }
  TbsSkinForm* Make(const TRect& R) {
    auto* f = TComponent::Create<TForm>(nullptr);
    forms.push_back(f);
    f->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    f->SetCaption("Layered");
    auto* sf = TComponent::Create<TbsSkinForm>(f);
    sf->SetSkinData(sd);
    f->Show();
    SetForegroundWindow(f->Handle());
    ProcessMessages();
    return sf;
  }
  static TRect Rect(TbsFormLayerBorder* B, TbsFormLayerBorderType T) {
    TbsFormLayerWindow* w = B->Window(T);
    return w ? w->BoundsRect() : TRect{};
  }
  // The four strip rectangles expected around a form at R.
  static void ExpectAround(TbsFormLayerBorder* B, const TRect& R) {
    SCOPED_TRACE(testing::Message() << "form " << R.Left << "," << R.Top << " " << R.Width() << "x" << R.Height());
    EXPECT_EQ(Rect(B, bsflTop), (TRect{R.Left - M, R.Top - M, R.Right + M, R.Top}));
    EXPECT_EQ(Rect(B, bsflBottom), (TRect{R.Left - M, R.Bottom, R.Right + M, R.Bottom + M}));
    EXPECT_EQ(Rect(B, bsflLeft), (TRect{R.Left - M, R.Top, R.Left, R.Bottom}));
    EXPECT_EQ(Rect(B, bsflRight), (TRect{R.Right, R.Top, R.Right + M, R.Bottom}));
    for (auto t : {bsflLeft, bsflTop, bsflRight, bsflBottom}) EXPECT_TRUE(IsWindowVisible(B->Window(t)->Handle()));
  }
  TbsSkinData* sd = nullptr;
  std::vector<TForm*> forms;
};

TEST_F(FormLayerBorder, StripsFollowTheFormsMovesAndSizes) {
  TbsSkinForm* sf = Make({200, 150, 600, 450});
  TbsFormLayerBorder* b = sf->BorderLayer();
  ASSERT_TRUE(b->Visible());
  ExpectAround(b, {200, 150, 600, 450});
  TForm* f = static_cast<TForm*>(sf->Form());
  f->SetBounds(260, 190, 400, 300);  // moved only
  ProcessMessages();
  ExpectAround(b, {260, 190, 660, 490});
  f->SetBounds(260, 190, 520, 360);  // sized
  ProcessMessages();
  ExpectAround(b, {260, 190, 780, 550});
  EXPECT_EQ(b->Image(bsflTop)->Width(), 520 + 2 * M);
  EXPECT_EQ(b->Image(bsflLeft)->Height(), 360);
  // The strips are layered tool windows that never show in the task bar.
  const LONG ex = GetWindowLong(b->Window(bsflTop)->Handle(), GWL_EXSTYLE);
  EXPECT_TRUE(ex & LONG(WS_EX_LAYERED));
  EXPECT_TRUE(ex & LONG(WS_EX_TOOLWINDOW));
  EXPECT_FALSE(ex & LONG(WS_EX_TRANSPARENT));
  f->Hide();
  ProcessMessages();
  EXPECT_FALSE(b->Visible());
  EXPECT_EQ(b->Window(bsflTop), nullptr);
  f->Show();
  ProcessMessages();
  ExpectAround(b, {260, 190, 780, 550});
}

TEST_F(FormLayerBorder, ActivationSwitchesPictureAndAlpha) {
  TbsSkinForm* a = Make({100, 100, 500, 400});
  TbsFormLayerBorder* b = a->BorderLayer();
  // The shadow's densest point: just below the form's bottom edge, mid-width.
  const auto peak = [&] { return b->Image(bsflBottom)->GetPixel(200, 3) >> 24; };
  const unsigned activePeak = peak();
  EXPECT_TRUE(b->IsActive());
  EXPECT_EQ(b->CurrentAlpha(), 255);
  TbsSkinForm* other = Make({700, 100, 1000, 400});
  ASSERT_TRUE(other->Form()->Active());
  EXPECT_FALSE(b->IsActive());
  EXPECT_EQ(b->CurrentAlpha(), 200);
  EXPECT_LT(peak(), activePeak);
  EXPECT_GT(peak(), 0u);
  SetForegroundWindow(a->Form()->Handle());
  ProcessMessages();
  EXPECT_TRUE(b->IsActive());
  EXPECT_EQ(peak(), activePeak);
  EXPECT_EQ(b->CurrentAlpha(), 255);
  ExpectAround(b, {100, 100, 500, 400});
}

TEST_F(FormLayerBorder, HitZonesOfTheStrips) {
  TbsSkinForm* sf = Make({300, 200, 700, 500});
  TbsFormLayerBorder* b = sf->BorderLayer();
  const int L = 300, T = 200, R = 700, B = 500, E = LG::Live;
  const struct {
    TbsFormLayerBorderType window;
    TPoint p;
    TbsFormLayerBorderHit hit;
  } cases[] = {
      {bsflLeft, {L - E, 350}, bsflhLeft},
      {bsflLeft, {L - E - 1, 350}, bsflhNone},  // the shadow beyond the live border
      {bsflRight, {R + E, 350}, bsflhRight},
      {bsflRight, {R + E + 1, 350}, bsflhNone},
      {bsflTop, {L - E, T - E}, bsflhTopLeft},
      {bsflTop, {L - E + LG::Corner - 1, T - E + LG::Corner - 1}, bsflhTopLeft},
      {bsflTop, {500, T - E}, bsflhTop},
      {bsflTop, {500, T - E + LG::Live}, bsflhNone},
      {bsflTop, {R + E - 1, T - E}, bsflhTopRight},
      {bsflBottom, {L - E, B + E - 1}, bsflhBottomLeft},
      {bsflBottom, {500, B + E - 1}, bsflhBottom},
      {bsflBottom, {R + E - 1, B + E - 1}, bsflhBottomRight},
      {bsflBottom, {500, B + E}, bsflhNone},
  };
  for (const auto& c : cases) {
    TbsFormLayerWindow* w = b->Window(c.window);
    const TRect r = w->BoundsRect();
    EXPECT_EQ(w->GetHitMode(c.p.X - r.Left, c.p.Y - r.Top, c.p), c.hit) << c.window << " " << c.p.X << "," << c.p.Y;
  }
  // A form that cannot be sized has no sizing zones.
  sf->Form()->SetBorderStyle(bsSingle);
  TbsFormLayerWindow* w = b->Window(bsflLeft);
  const TRect r = w->BoundsRect();
  EXPECT_EQ(w->GetHitMode(M - E, 100, {L - E, r.Top + 100}), bsflhNone);
}

TEST_F(FormLayerBorder, DraggingTheStripsSizesTheForm) {
  TbsSkinForm* sf = Make({300, 200, 700, 500});
  sf->MinWidth = 300;
  TForm* f = static_cast<TForm*>(sf->Form());
  TbsFormLayerBorder* b = sf->BorderLayer();
  // The right strip pulled out by 40: the form grows and the strips follow.
  testkit::MouseMove({702, 350});
  testkit::MouseDown({702, 350});
  testkit::MouseMove({722, 350});
  testkit::MouseMove({742, 350});
  testkit::MouseUp({742, 350});
  ProcessMessages();
  EXPECT_EQ(f->BoundsRect(), (TRect{300, 200, 740, 500}));
  ExpectAround(b, {300, 200, 740, 500});
  EXPECT_FALSE(sf->FBorderLayerChangeSize);
  // The left strip pushed inwards shrinks at once, down to the minimum width; the right edge stays.
  testkit::MouseMove({297, 350});
  testkit::MouseDown({297, 350});
  testkit::MouseMove({397, 350});
  testkit::MouseMove({497, 350});
  testkit::MouseUp({497, 350});
  ProcessMessages();
  EXPECT_EQ(f->BoundsRect(), (TRect{400, 200, 740, 500}));
  // The bottom-right corner sizes both axes.
  testkit::MouseMove({744, 504});
  testkit::MouseDown({744, 504});
  testkit::MouseMove({764, 524});
  testkit::MouseUp({764, 524});
  ProcessMessages();
  EXPECT_EQ(f->BoundsRect(), (TRect{400, 200, 760, 520}));
  ExpectAround(b, {400, 200, 760, 520});
}

TEST_F(FormLayerBorder, ClickingAStripActivatesTheFormNotTheStrip) {
  TbsSkinForm* a = Make({100, 100, 500, 400});
  TbsSkinForm* other = Make({700, 100, 1000, 400});
  ASSERT_FALSE(a->Form()->Active());
  const HWND strip = a->BorderLayer()->Window(bsflLeft)->Handle();
  EXPECT_EQ(SendMessage(strip, WM_MOUSEACTIVATE, WPARAM(a->Form()->Handle().Value()), 0), MA_NOACTIVATE);
  ProcessMessages();
  EXPECT_TRUE(a->Form()->Active());
  EXPECT_NE(GetActiveWindow(), strip);
  EXPECT_FALSE(other->Form()->Active());
}

TEST_F(FormLayerBorder, EmptyLiveBorderLetsTheMouseThrough) {
  sd->LayerFrame->BorderRect = {};
  TbsSkinForm* sf = Make({100, 100, 500, 400});
  TbsFormLayerBorder* b = sf->BorderLayer();
  EXPECT_EQ(b->LeftSize + b->TopSize + b->RightSize + b->BottomSize, 0);
  for (auto t : {bsflLeft, bsflTop, bsflRight, bsflBottom})
    EXPECT_TRUE(GetWindowLong(b->Window(t)->Handle(), GWL_EXSTYLE) & LONG(WS_EX_TRANSPARENT));
  EXPECT_EQ(WindowFromPoint({95, 250}), HWND{});
}

TEST_F(FormLayerBorder, NoStripsWithoutLayerFrameOrWhenSwitchedOff) {
  TbsSkinForm* sf = Make({100, 100, 500, 400});
  ASSERT_TRUE(sf->BorderLayer()->Visible());
  sd->SetShowLayeredBorders(false);
  ProcessMessages();
  EXPECT_FALSE(sf->BorderLayer()->Visible());
  EXPECT_EQ(sf->BorderLayer()->Window(bsflTop), nullptr);
  sd->SetShowLayeredBorders(true);
  ProcessMessages();
  ExpectAround(sf->BorderLayer(), {100, 100, 500, 400});
  // Preview forms and skins without a layer picture show none.
  sf->PreviewMode = true;
  EXPECT_FALSE(sf->CheckLayeredBorders());
  sf->PreviewMode = false;
  auto* plain = TComponent::Create<TbsSkinData>(nullptr);
  formtest::BuildTestSkin(*plain);
  sf->SetSkinData(plain);
  ProcessMessages();
  EXPECT_FALSE(sf->BorderLayer()->Visible());
  EXPECT_EQ(sf->BorderLayer()->Data(), nullptr);
  sf->SetSkinData(sd);
  ProcessMessages();
  ExpectAround(sf->BorderLayer(), {100, 100, 500, 400});
  delete plain;
}

TEST_F(FormLayerBorder, FormAlphaScalesTheStripsAlpha) {
  TbsSkinForm* sf = Make({100, 100, 500, 400});
  TbsFormLayerBorder* b = sf->BorderLayer();
  const struct {
    int frame, form, expected;
  } cases[] = {{255, 128, 128}, {200, 128, 100}, {255, 0, 0}, {255, 255, 255}, {3, 85, 1}};
  for (const auto& c : cases) {
    sd->LayerFrame->AlphaBlendValue = c.frame;
    b->CheckFormAlpha(c.form, true);
    EXPECT_EQ(b->CurrentAlphaBlendValue(), c.expected) << c.frame << " x " << c.form;
  }
  // The form's own alpha blending reaches the strips.
  sd->LayerFrame->AlphaBlendValue = 255;
  sf->SetAlphaBlendValue(150);
  sf->SetAlphaBlend(true);
  EXPECT_TRUE(GetWindowLong(sf->Form()->Handle(), GWL_EXSTYLE) & LONG(WS_EX_LAYERED));
  EXPECT_EQ(b->CurrentAlphaBlendValue(), 150);
  sf->SetAlphaBlend(false);
  EXPECT_FALSE(GetWindowLong(sf->Form()->Handle(), GWL_EXSTYLE) & LONG(WS_EX_LAYERED));
  EXPECT_EQ(b->CurrentAlphaBlendValue(), 255);
}

TEST_F(FormLayerBorder, DropShadowSwitchesTheClassStyleAndKeepsTheFormShown) {
  TbsSkinForm* sf = Make({100, 100, 500, 400});
  const HWND h = sf->Form()->Handle();
  sf->EnableShadow(true, true);
  EXPECT_TRUE(sf->HaveShadow());
  EXPECT_TRUE(GetClassLongPtr(h, GCL_STYLE) & LONG_PTR(CS_DROPSHADOW));
  EXPECT_TRUE(IsWindowVisible(h));
  sf->EnableShadow(false, false);
  EXPECT_FALSE(GetClassLongPtr(h, GCL_STYLE) & LONG_PTR(CS_DROPSHADOW));
  EXPECT_TRUE(IsWindowVisible(h));
}

TEST_F(FormLayerBorder, ShortFormLeavesNoSideStrips) {
  TbsSkinForm* sf = Make({100, 100, 500, 400});
  TbsFormLayerBorder* b = sf->BorderLayer();
  // An outer height of exactly the top and bottom strips: the sides are empty and hidden.
  b->SetBounds(84, 84, 432, 2 * M);
  EXPECT_TRUE(b->Image(bsflLeft)->Empty());
  EXPECT_FALSE(IsWindowVisible(b->Window(bsflLeft)->Handle()));
  EXPECT_FALSE(IsWindowVisible(b->Window(bsflRight)->Handle()));
  // Shorter still: the bottom strip is cut to what remains.
  b->SetBounds(84, 84, 432, M + 5);
  EXPECT_EQ(b->Image(bsflBottom)->Height(), 5);
}

}  // namespace

namespace {

using FG = formtest::FullBorderGeometry;

class FullLayerBorder : public FormLayerBorder {
 protected:
  void SetUp() override {
    testkit::ControlTest::SetUp();
    sd = TComponent::Create<TbsSkinData>(nullptr);
    formtest::BuildTestSkin(*sd);
    formtest::AddFullBorderLayerFrame(*sd);
  }
  static POINT OnTop(TbsFormLayerBorder* B, const TRect& R) {
    const TRect w = B->Window(bsflTop)->BoundsRect();
    return {w.Left + (R.Left + R.Right) / 2, w.Top + (R.Top + R.Bottom) / 2};
  }
};

TEST_F(FullLayerBorder, CaptionAndButtonsLiveInTheTopStrip) {
  TbsSkinForm* sf = Make({300, 200, 700, 500});
  TForm* f = static_cast<TForm*>(sf->Form());
  TbsFormLayerBorder* b = sf->BorderLayer();
  ASSERT_TRUE(sf->IsLayerFullBorder());
  // The form keeps only its client area; the strips carry the frame.
  EXPECT_EQ(f->ClientWidth(), 400);
  EXPECT_EQ(f->ClientHeight(), 300);
  EXPECT_EQ(Rect(b, bsflTop), (TRect{300 - FG::ClLeft, 200 - FG::ClTop, 700 + FG::ClLeft, 200}));
  // Buttons right to left from the caption's end, each ButtonsOffset apart; the caption ends
  // before the leftmost.
  const auto rect = [&](const char* Name) { return sf->ObjectList[static_cast<std::size_t>(sf->GetIndex(Name))]->ObjectRect; };
  const int d = b->Image(bsflTop)->Width() - FG::W;
  const TRect close = rect("closebutton"), max = rect("maxbutton"), min = rect("minbutton");
  EXPECT_EQ(close.Right, sd->LayerFrame->CaptionRect.Right + d);
  EXPECT_EQ(close.Top, FG::CaptionTop + 4);
  EXPECT_EQ(max.Right, close.Left - sd->ButtonsOffset);
  EXPECT_EQ(min.Right, max.Left - sd->ButtonsOffset);
  EXPECT_EQ(rect("caption").Right, min.Left - sd->ButtonsOffset);
  // Hovering a button makes it the active object of the strip.
  testkit::MouseMove(OnTop(b, close));
  ProcessMessages();
  EXPECT_EQ(b->ActiveObject, sf->GetIndex("closebutton"));
  auto* closeObject = dynamic_cast<TbsSkinStdButtonObject*>(sf->ObjectList[static_cast<std::size_t>(sf->GetIndex("closebutton"))].get());
  EXPECT_TRUE(closeObject->FMouseIn);
  // Leaving the strip clears the hover at once.
  testkit::MouseMove({500, 350});
  ProcessMessages();
  EXPECT_EQ(b->ActiveObject, -1);
  EXPECT_FALSE(closeObject->FMouseIn);
  // Dragging the caption moves the form, and the strips follow.
  const TRect cap = rect("caption");
  const POINT grip = OnTop(b, {cap.Left + 40, cap.Top, cap.Left + 60, cap.Bottom});
  testkit::MouseMove(grip);
  testkit::MouseDown(grip);
  testkit::MouseMove({grip.X + 15, grip.Y + 10});
  testkit::MouseMove({grip.X + 30, grip.Y + 20});
  testkit::MouseUp({grip.X + 30, grip.Y + 20});
  ProcessMessages();
  EXPECT_EQ(f->BoundsRect(), (TRect{330, 220, 730, 520}));
  EXPECT_EQ(Rect(b, bsflTop), (TRect{330 - FG::ClLeft, 220 - FG::ClTop, 730 + FG::ClLeft, 220}));
  // The close button in the strip closes the form.
  const POINT x = OnTop(b, rect("closebutton"));
  testkit::MouseMove(x);
  testkit::MouseDown(x);
  testkit::MouseUp(x);
  ProcessMessages();
  EXPECT_FALSE(f->Visible());
  EXPECT_FALSE(b->Visible());
}

}  // namespace
