// The form-skinning component with a skin: the client area from the skin, the caption buttons'
// layout, the skinned hit test, the window region from the mask, hover and press looks, the
// inactive frame, roll-up and the limits the skin sets.
#include <gtest/gtest.h>

#include "platform/testkit/ControlsTestkit.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/tests/FormTestSkin.h"

using namespace pl;
using namespace skin;

namespace {

using G = formtest::TestSkinGeometry;

class SkinFormSkinned : public testkit::ControlTest {
 protected:
  void TearDown() override {
    testkit::ControlTest::TearDown();
    delete sd;
  }
  TForm* MakeForm(TFormBorderStyle style = bsSizeable, int w = 380, int h = 220) {
    if (!sd) {
      sd = TComponent::Create<TbsSkinData>(nullptr);
      formtest::BuildTestSkin(*sd);
    }
    auto* f = TComponent::Create<TForm>(nullptr);
    f->SetBorderStyle(style);
    f->SetBounds(100, 100, w, h);
    f->SetCaption("Skinned");
    sf = TComponent::Create<TbsSkinForm>(f);
    sf->SetSkinData(sd);
    f->Show();
    ProcessMessages();
    return f;
  }
  LRESULT Hit(TForm* f, int x, int y) {
    return SendMessage(f->Handle(), WM_NCHITTEST, 0, PointToLParam({f->Left() + x, f->Top() + y}));
  }
  TbsActiveSkinObject* Object(const char* name) {
    const int i = sf->GetIndex(name);
    return i < 0 ? nullptr : sf->ObjectList[static_cast<std::size_t>(i)].get();
  }
  static POINT Center(TForm* f, const TRect& r) {
    return {f->Left() + (r.Left + r.Right) / 2, f->Top() + (r.Top + r.Bottom) / 2};
  }

  TbsSkinData* sd = nullptr;
  TbsSkinForm* sf = nullptr;
};

TEST_F(SkinFormSkinned, ClientAreaLimitsAndButtonLayoutFollowTheSkin) {
  TForm* f = MakeForm();
  const TPoint origin = f->ClientOrigin();
  EXPECT_EQ(origin.X - f->Left(), G::Border);
  EXPECT_EQ(origin.Y - f->Top(), G::Caption);
  EXPECT_EQ(f->ClientWidth(), 380 - 2 * G::Border);
  EXPECT_EQ(f->ClientHeight(), 220 - G::Caption - G::Border);
  EXPECT_EQ(sf->GetMinWidth(), G::W);
  EXPECT_EQ(sf->GetMinHeight(), G::Caption + G::Border);

  // The buttons keep their distance from the right edge, right to left with the skin's offset.
  EXPECT_EQ(Object("closebutton")->ObjectRect, Rect(352, 4, 374, 22));
  EXPECT_EQ(Object("maxbutton")->ObjectRect, Rect(329, 4, 351, 22));
  EXPECT_EQ(Object("minbutton")->ObjectRect, Rect(306, 4, 328, 22));
  // The caption strip grows with the form (its rectangle spans the top edge).
  EXPECT_EQ(Object("caption")->ObjectRect, Rect(G::Border, 0, 306, G::Caption));
  // A rectangle that touches the picture's right edge is in no corner region and stays put.
  EXPECT_EQ(sf->MapSkinRect({192, 2, 200, 10}), Rect(192, 2, 200, 10));
  EXPECT_EQ(sf->MapSkinRect({192, 2, 199, 10}), Rect(372, 2, 379, 10));
  EXPECT_EQ(sf->MapSkinRect({5, 2, 150, 10}), Rect(5, 2, 330, 10));

  EXPECT_EQ(Object("closebutton")->Hint, "Close");
  EXPECT_EQ(dynamic_cast<TbsSkinStdButtonObject*>(Object("maxbutton"))->RestoreHint, "Restore");
}

TEST_F(SkinFormSkinned, SkinnedHitTest) {
  TForm* f = MakeForm();
  const struct {
    int x, y;
    LRESULT hit;
  } cases[] = {
      {7, 3, HTTOPLEFT},      {375, 3, HTTOPRIGHT}, {2, 215, HTBOTTOMLEFT}, {376, 217, HTBOTTOMRIGHT},
      {190, 2, HTTOP},        {190, 218, HTBOTTOM}, {1, 100, HTLEFT},       {378, 100, HTRIGHT},
      {190, 8, HTCAPTION},    {190, 100, HTCLIENT}, {5, 100, HTCLIENT},
  };
  for (const auto& c : cases) EXPECT_EQ(Hit(f, c.x, c.y), c.hit) << c.x << "," << c.y;

  // Maximized or rolled up: no sizing codes.
  sf->SetWindowState(wsMaximized);
  for (const auto& c : cases) {
    const LRESULT h = Hit(f, c.x, c.y);
    EXPECT_FALSE(h >= HTLEFT && h <= HTBOTTOMRIGHT) << c.x << "," << c.y;
  }
  sf->SetWindowState(wsNormal);
  sf->SetRollUpState(true);
  EXPECT_EQ(f->Height(), G::H - (G::H - G::Caption - G::Border));
  EXPECT_EQ(Hit(f, 7, 3), HTCAPTION);
  EXPECT_EQ(Hit(f, 1, 10), HTOBJECT);
}

TEST_F(SkinFormSkinned, MaskedButtonIsNotHitAtItsTransparentCorners) {
  // A close button whose mask is black only on a disc.
  sd = TComponent::Create<TbsSkinData>(nullptr);
  formtest::BuildTestSkin(*sd);
  auto mask = std::make_unique<TBitmap>();
  mask->SetSize(G::ButtonW, G::ButtonH);
  mask->Canvas()->Brush()->SetColor(clWhite);
  mask->Canvas()->FillRect({0, 0, G::ButtonW, G::ButtonH});
  mask->Canvas()->Brush()->SetColor(clBlack);
  mask->Canvas()->Pen()->SetColor(clBlack);
  mask->Canvas()->Ellipse(2, 0, 20, 18);
  sd->FActivePictures.push_back(std::move(mask));
  sd->FActivePicturesNames->Add("closemask.bmp");
  for (auto& o : sd->ObjectList)
    if (o->IDName == "closebutton") o->ActiveMaskPictureIndex = 1;
  TForm* f = MakeForm();
  const TRect r = Object("closebutton")->ObjectRect;
  EXPECT_EQ(Hit(f, r.Left + 11, r.Top + 9), HTOBJECT);
  EXPECT_EQ(sf->ActiveObject, sf->GetIndex("closebutton"));
  // Its corner falls through: no object is under it.
  sf->UpdateActiveObject(r.Left, r.Top, true);
  EXPECT_EQ(sf->ActiveObject, -1);
  sf->UpdateActiveObject(r.Left + 11, r.Top + 1, true);
  EXPECT_EQ(sf->ActiveObject, sf->GetIndex("closebutton"));
}

TEST_F(SkinFormSkinned, WindowRegionFromTheMask) {
  TForm* f = MakeForm();
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(f->Handle(), rgn), 0);
  EXPECT_FALSE(PtInRegion(rgn, 0, 0));
  EXPECT_FALSE(PtInRegion(rgn, 379, 0));
  EXPECT_TRUE(PtInRegion(rgn, 6, 0));
  EXPECT_TRUE(PtInRegion(rgn, 0, 219));
  EXPECT_TRUE(PtInRegion(rgn, 190, 100));
  // Back at a size it had before, the form has the region it had then, and its right corner
  // moves with its width in between.
  const auto regionNow = [f] {
    HRGN r = CreateRectRgn(0, 0, 0, 0);
    GetWindowRgn(f->Handle(), r);
    return r;
  };
  const LRESULT hits[] = {Hit(f, 0, 0), Hit(f, 6, 0), Hit(f, 379, 5)};
  f->SetWidth(420);
  HRGN wider = regionNow();
  EXPECT_FALSE(EqualRgn(wider, rgn));
  EXPECT_FALSE(PtInRegion(wider, 419, 0));
  EXPECT_TRUE(PtInRegion(wider, 379, 0));
  f->SetWidth(380);
  HRGN back = regionNow();
  EXPECT_TRUE(EqualRgn(back, rgn));
  EXPECT_EQ(Hit(f, 0, 0), hits[0]);
  EXPECT_EQ(Hit(f, 6, 0), hits[1]);
  EXPECT_EQ(Hit(f, 379, 5), hits[2]);
  for (HRGN r : {wider, back}) DeleteObject(r);
  DeleteObject(rgn);
  delete f;
  delete sd;

  // A mask of another size than the frame picture is not applied: the window stays rectangular.
  sd = TComponent::Create<TbsSkinData>(nullptr);
  formtest::BuildTestSkin(*sd, G::W / 2, G::H);
  f = MakeForm();
  rgn = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(f->Handle(), rgn), 0);
  EXPECT_TRUE(PtInRegion(rgn, 0, 0));
  EXPECT_TRUE(PtInRegion(rgn, 379, 219));
  DeleteObject(rgn);
  EXPECT_EQ(Hit(f, 1, 1), HTTOPLEFT);
}

TEST_F(SkinFormSkinned, HoverPressAndInactiveLooks) {
  TForm* f = MakeForm();
  const TRect r = Object("closebutton")->ObjectRect;
  const std::int64_t normal = testkit::GrabPixel(f->Handle(), r.Left + 2, r.Top + 2);
  testkit::MouseMove(Center(f, r));
  ProcessMessages();
  EXPECT_TRUE(Object("closebutton")->Active);
  const std::int64_t hot = testkit::GrabPixel(f->Handle(), r.Left + 2, r.Top + 2);
  EXPECT_NE(hot, normal);
  EXPECT_GT((hot >> 16) & 0xFF, hot & 0xFF);  // red-tinted on hover
  testkit::MouseDown(Center(f, r));
  ProcessMessages();
  EXPECT_TRUE(dynamic_cast<TbsSkinButtonObject*>(Object("closebutton"))->Down());
  EXPECT_NE(testkit::GrabPixel(f->Handle(), r.Left + 2, r.Top + 2), hot);
  // Released away from it: nothing happens, the button is up again.
  testkit::MouseMove({f->Left() + 150, f->Top() + 120});
  Advance(60);
  testkit::MouseUp({f->Left() + 150, f->Top() + 120});
  ProcessMessages();
  EXPECT_TRUE(f->Visible());
  EXPECT_EQ(testkit::GrabPixel(f->Handle(), r.Left + 2, r.Top + 2), normal);

  // The maximize button shows its restore look while the form is maximized.
  const TRect mr = Object("maxbutton")->ObjectRect;
  const std::int64_t maxLook = testkit::GrabPixel(f->Handle(), mr.Left + 12, mr.Top + 6);
  testkit::Click(Center(f, mr));
  ProcessMessages();
  EXPECT_EQ(sf->WindowState(), wsMaximized);
  const TRect mr2 = Object("maxbutton")->ObjectRect;
  testkit::MouseMove({300, 400});
  Advance(60);
  ProcessMessages();
  EXPECT_NE(testkit::GrabPixel(f->Handle(), mr2.Left + 12, mr2.Top + 6), maxLook);

  // Inactive: the frame comes from the inactive picture.
  const std::int64_t activeCaption = testkit::GrabPixel(f->Handle(), 150, 20);
  auto* other = TComponent::Create<TForm>(nullptr);
  other->SetBounds(600, 600, 100, 100);
  other->Show();
  SetForegroundWindow(other->Handle());
  ProcessMessages();
  EXPECT_FALSE(sf->GetFormActive());
  EXPECT_NE(testkit::GrabPixel(f->Handle(), 150, 20), activeCaption);
}

TEST_F(SkinFormSkinned, DefaultFrameWithoutSkinAndBack) {
  TForm* f = MakeForm();
  sf->SetSkinData(nullptr);
  ProcessMessages();
  EXPECT_EQ(f->ClientOrigin().Y - f->Top(), 22);
  EXPECT_GE(sf->GetIndex("closebutton"), 0);
  EXPECT_EQ(sf->GetIndex("caption"), -1);
  sf->SetSkinData(sd);
  ProcessMessages();
  EXPECT_EQ(f->ClientOrigin().Y - f->Top(), G::Caption);
  EXPECT_GE(sf->GetIndex("caption"), 0);
  // Destroying the skin data returns the form to the default frame.
  delete sd;
  sd = nullptr;
  ProcessMessages();
  EXPECT_EQ(sf->SkinData(), nullptr);
  EXPECT_EQ(f->ClientOrigin().Y - f->Top(), 22);
}

}  // namespace

namespace {

TEST_F(SkinFormSkinned, SkinWithoutFramePictureGetsTheDefaultFrame) {
  sd = TComponent::Create<TbsSkinData>(nullptr);
  formtest::BuildTestSkin(*sd);
  sd->FPicture.reset();
  TForm* f = MakeForm();
  EXPECT_EQ(f->ClientOrigin().Y - f->Top(), 22);
  EXPECT_EQ(f->ClientOrigin().X - f->Left(), 3);
  EXPECT_GE(sf->GetIndex("sysmenubutton"), 0);
  EXPECT_EQ(Hit(f, 1, 100), HTLEFT);
}

TEST_F(SkinFormSkinned, InactiveFrameRenderedWithTheSkinsEffect) {
  sd = TComponent::Create<TbsSkinData>(nullptr);
  formtest::BuildTestSkin(*sd);
  sd->FInActivePicture.reset();
  sd->AutoRenderingInActiveImage = true;
  sd->InActiveEffect = ieDarkness;
  TForm* f = MakeForm();
  const std::int64_t active = testkit::GrabPixel(f->Handle(), 2, 100);
  auto* other = TComponent::Create<TForm>(nullptr);
  other->SetBounds(600, 600, 100, 100);
  other->Show();
  SetForegroundWindow(other->Handle());
  ProcessMessages();
  const std::int64_t inactive = testkit::GrabPixel(f->Handle(), 2, 100);
  for (int shift : {0, 8, 16}) {
    const int a = static_cast<int>((active >> shift) & 0xFF), i = static_cast<int>((inactive >> shift) & 0xFF);
    EXPECT_NEAR(i, a * 0.7, 3) << shift;
  }
}

TEST_F(SkinFormSkinned, CaptionAnimationRunsOnActivation) {
  sd = TComponent::Create<TbsSkinData>(nullptr);
  formtest::BuildTestSkin(*sd);
  for (auto& o : sd->ObjectList)
    if (auto* c = dynamic_cast<TbsDataSkinCaption*>(o.get())) {
      c->ActivePictureIndex = 0;
      c->ActiveSkinRect = {0, 0, 22, 18};
      c->AnimateSkinRect = {0, 0, 44, 18};
      c->FrameCount = 2;
      c->AnimateInterval = 25;
    }
  TForm* f = MakeForm();
  auto* c = dynamic_cast<TbsSkinCaptionObject*>(Object("caption"));
  ASSERT_TRUE(c);
  // Shown and activated: the animation runs to the active look.
  for (int i = 0; i < 3; ++i) Advance(25);
  EXPECT_EQ(c->CurrentFrame, 3);
  auto* other = TComponent::Create<TForm>(nullptr);
  other->SetBounds(600, 600, 100, 100);
  other->Show();
  SetForegroundWindow(other->Handle());
  ProcessMessages();
  EXPECT_FALSE(c->Active);
  EXPECT_EQ(c->CurrentFrame, 0);  // no inactive animation: straight to the inactive look
  SetForegroundWindow(f->Handle());
  ProcessMessages();
  EXPECT_TRUE(c->Active);
  EXPECT_EQ(c->CurrentFrame, 1);
  EXPECT_TRUE(sf->AnimateTimer->Enabled());
  Advance(25);
  EXPECT_EQ(c->CurrentFrame, 2);
  Advance(25);
  EXPECT_EQ(c->CurrentFrame, 3);
  Advance(25);
  EXPECT_FALSE(sf->AnimateTimer->Enabled());
}

}  // namespace

namespace {

TEST_F(SkinFormSkinned, APressedButtonKeepsTheMouseUntilTheRelease) {
  TForm* f = MakeForm();
  const TRect close = Object("closebutton")->ObjectRect, max = Object("maxbutton")->ObjectRect;
  testkit::MouseMove(Center(f, close));
  testkit::MouseDown(Center(f, close));
  // Onto the maximize button while the close button holds the mouse: nothing becomes active.
  testkit::MouseMove(Center(f, max));
  Advance(60);
  EXPECT_FALSE(Object("maxbutton")->Active);
  EXPECT_FALSE(Object("closebutton")->Active);
  EXPECT_EQ(sf->ActiveObject, -1);
  testkit::MouseUp(Center(f, max));
  ProcessMessages();
  EXPECT_EQ(sf->WindowState(), wsNormal);
  EXPECT_TRUE(f->Visible());
  // After the release the maximize button takes the hover.
  Advance(60);
  EXPECT_TRUE(Object("maxbutton")->Active);
}

}  // namespace

namespace {

// Broken frame geometry never crashes the frame: the client area stays a real rectangle and the
// frame paints, hit-tests and rolls up.
TEST_F(SkinFormSkinned, BrokenFrameGeometryIsSafe) {
  const struct {
    const char* name;
    TRect clRect;
    TPoint lt, rb;
    int borderW;
  } cases[] = {
      {"no client rect", {0, 0, 0, 0}, {10, 30}, {190, 110}, 4},
      {"client rect past the picture", {-5, 26, 260, 400}, {10, 30}, {190, 110}, 4},
      {"crossed corner points", {4, 26, 196, 116}, {190, 110}, {10, 30}, 4},
      {"huge border", {4, 26, 196, 116}, {10, 30}, {190, 110}, 100000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sd = TComponent::Create<TbsSkinData>(nullptr);
    formtest::BuildTestSkin(*sd);
    sd->ClRect = c.clRect;
    sd->MaskRectArea = c.clRect;
    sd->LTPoint = c.lt;
    sd->RBPoint = c.rb;
    sd->BorderW = c.borderW;
    TForm* f = MakeForm();
    EXPECT_GE(f->ClientWidth(), 0);
    EXPECT_GE(f->ClientHeight(), 0);
    for (int x : {0, 5, 150, 379})
      for (int y : {0, 5, 100, 219}) Hit(f, x, y);
    sf->SetRollUpState(true);
    sf->SetRollUpState(false);
    SendMessage(f->Handle(), WM_NCPAINT, 0, 0);
    ProcessMessages();
    delete f;
    delete sd;
    sd = nullptr;
  }
}

}  // namespace
