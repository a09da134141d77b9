#include <gtest/gtest.h>

#include "platform/controls/Forms.h"
#include "platform/testkit/ControlsTestkit.h"
#include "skin/controls/bsGraphicSkinCtrl.h"
#include "skin/controls/bsSkinCtrlBase.h"
#include "skin/controls/tests/TestSkin.h"

using namespace pl;
using namespace skin;

namespace {

class SkinCtrlBase : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&form);
    form->SetBorderStyle(bsNone);
    form->SetBounds(10, 10, 400, 300);
    form->SetColor(testskin::kBackground);
    form->Show();
    sd = testskin::MakeSkin(form);
  }
  TbsSkinCustomControl* Make(const String& name) {
    auto* c = TComponent::Create<TbsSkinCustomControl>(form);
    c->SetSkinDataName(name);
    c->SetBounds(10, 10, 100, 40);
    c->SetParent(form);
    return c;
  }
  // A custom element of the test picture with the given points.
  TbsDataSkinCustomControl* AddElement(const String& name, TPoint rt, TPoint lb, TPoint rb) {
    auto e = std::make_unique<TbsDataSkinCustomControl>(name);
    e->PictureIndex = 0;
    e->SkinRect = testskin::kNormal;
    e->LTPoint = {4, 4};
    e->RTPoint = rt;
    e->LBPoint = lb;
    e->RBPoint = rb;
    e->ClRect = {4, 4, 56, 20};
    auto* raw = e.get();
    sd->CtrlList.push_back(std::move(e));
    return raw;
  }
  TForm* form = nullptr;
  TbsSkinData* sd = nullptr;
};

TEST_F(SkinCtrlBase, ElementIsFoundByExactNameElseTheDefaultLookIsDrawn) {
  TbsSkinCustomControl* c = Make("label");
  c->Repaint();
  EXPECT_EQ(c->SkinIndex(), -1);  // no skin data yet
  const std::int64_t face = static_cast<std::int64_t>(ColorToRGB(clBtnFace));
  const auto rgb = [](std::int64_t bgr) { return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF); };
  EXPECT_EQ(testkit::GrabPixel(c->Handle(), 50, 20), rgb(face));

  c->SetSkinData(sd);
  EXPECT_EQ(c->SkinIndex(), sd->GetControlIndex("label"));
  EXPECT_EQ(c->ResizeMode, bsrmBoth);
  EXPECT_NE(testkit::GrabPixel(c->Handle(), 50, 20), rgb(face));

  // Names compare exactly; the new name counts only from the next paint.
  c->SetSkinDataName("Label");
  EXPECT_NE(c->SkinIndex(), -1);
  c->Repaint();
  EXPECT_EQ(c->SkinIndex(), -1);
  EXPECT_EQ(testkit::GrabPixel(c->Handle(), 50, 20), rgb(face));

  // An element without picture geometry: fixed size and no picture, painted without a crash.
  c->SetSkinDataName("bevel");
  c->Repaint();
  EXPECT_NE(c->SkinIndex(), -1);
  EXPECT_EQ(c->ResizeMode, bsrmFixed);
  EXPECT_EQ(c->Picture, nullptr);
}

TEST_F(SkinCtrlBase, ResizeModeFollowsTheCornerPoints) {
  struct Case {
    TRect skin;
    TPoint rt, lb, rb;
    int mode;
  } cases[] = {
      {{0, 0, 0, 24}, {56, 4}, {4, 20}, {56, 20}, bsrmNoSkinRect},
      {{0, 0, 60, 24}, {56, 4}, {4, 20}, {56, 20}, bsrmBoth},
      {{0, 0, 60, 24}, {56, 4}, {4, 20}, {5, 0}, bsrmHorz},
      {{0, 0, 60, 24}, {0, 0}, {4, 20}, {0, 7}, bsrmVert},
      {{0, 0, 60, 24}, {0, 0}, {0, 0}, {5, 0}, bsrmFixed},
  };
  for (const Case& k : cases) {
    TbsSkinGeometry g;
    g.SkinRect = k.skin;
    g.RTPt = k.rt;
    g.LBPt = k.lb;
    g.RBPt = k.rb;
    EXPECT_EQ(g.GetResizeMode(), k.mode);
  }
}

TEST_F(SkinCtrlBase, SizeFollowsTheResizeMode) {
  AddElement("horz", {56, 4}, {0, 0}, {0, 0});
  AddElement("vert", {0, 0}, {4, 20}, {0, 0});
  AddElement("fixed", {0, 0}, {0, 0}, {0, 0});
  TbsSkinCustomControl* h = Make("horz");
  h->SetSkinData(sd);
  h->SetBounds(0, 0, 300, 77);
  EXPECT_EQ(h->Width(), 300);
  EXPECT_EQ(h->Height(), 24);
  EXPECT_EQ(h->NewRTPoint.X, 56 + 240);
  EXPECT_EQ(h->RealClientRect(), TRect(4, 4, 56 + 240, 20));

  TbsSkinCustomControl* v = Make("vert");
  v->SetSkinData(sd);
  v->SetBounds(0, 0, 300, 77);
  EXPECT_EQ(v->Width(), 60);
  EXPECT_EQ(v->Height(), 77);
  EXPECT_EQ(v->RealClientRect(), TRect(4, 4, 56, 20 + 53));

  TbsSkinCustomControl* f = Make("fixed");
  f->SetSkinData(sd);
  EXPECT_EQ(f->Width(), 60);
  EXPECT_EQ(f->Height(), 24);
  f->SetBounds(0, 0, 10, 10);
  EXPECT_EQ(f->Width(), 60);
  EXPECT_EQ(f->Height(), 24);

  TbsSkinCustomControl* b = Make("label");
  b->SetSkinData(sd);
  b->SetBounds(0, 0, 131, 57);
  EXPECT_EQ(b->Width(), 131);
  EXPECT_EQ(b->Height(), 57);
  EXPECT_EQ(b->NewRBPoint, TPoint(57 + 71, 17 + 37));
}

TEST_F(SkinCtrlBase, ElementRectanglesMapToTheCurrentSize) {
  TbsSkinGeometry g;
  g.SkinRect = {0, 0, 60, 24};
  g.LTPt = {4, 4};
  g.RTPt = {56, 4};
  g.LBPt = {4, 20};
  g.RBPt = {56, 20};
  g.ResizeMode = bsrmBoth;
  struct Case {
    TRect in, out;
  } cases[] = {
      {{1, 1, 3, 3}, {1, 1, 3, 3}},          // left-top corner: unchanged
      {{57, 1, 59, 3}, {97, 1, 99, 3}},      // right-top: moved right
      {{1, 21, 3, 23}, {1, 31, 3, 33}},      // left-bottom: moved down
      {{57, 21, 59, 23}, {97, 31, 99, 33}},  // right-bottom: moved both ways
      {{2, 2, 58, 22}, {2, 2, 98, 32}},      // spans left-top to right-bottom: grows both ways
      {{2, 2, 58, 3}, {2, 2, 98, 3}},        // spans the top: grows to the right
  };
  for (const Case& k : cases) EXPECT_EQ(g.ResizeSkinRect(k.in, 100, 34), k.out);
  g.ResizeMode = bsrmHorz;
  EXPECT_EQ(g.ResizeSkinRect({2, 2, 58, 10}, 100, 24), TRect(2, 2, 98, 10));
  EXPECT_EQ(g.ResizeSkinRect({56, 2, 58, 10}, 100, 24), TRect(96, 2, 98, 10));
  EXPECT_EQ(g.ResizeSkinRect({1, 2, 3, 10}, 100, 24), TRect(1, 2, 3, 10));
  g.ResizeMode = bsrmVert;
  EXPECT_EQ(g.ResizeSkinRect({2, 2, 10, 22}, 60, 44), TRect(2, 2, 10, 42));
  EXPECT_EQ(g.ResizeSkinRect({2, 20, 10, 22}, 60, 44), TRect(2, 40, 10, 42));
}

TEST_F(SkinCtrlBase, SkinWithoutTheElementAppliesTheDefaultSizeAndDropsTheRegion) {
  auto* e = AddElement("masked", {56, 4}, {4, 20}, {56, 20});
  e->MaskPictureIndex = 1;
  TbsSkinCustomControl* c = Make("masked");
  c->SetDefaultWidth(90);
  c->SetDefaultHeight(0);
  EXPECT_EQ(c->Width(), 90);  // unskinned: applied at once
  c->SetSkinData(sd);
  c->SetBounds(0, 0, 120, 30);
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  EXPECT_NE(GetWindowRgn(c->Handle(), rgn), ERROR);
  // The next skin lacks the element.
  c->BeforeChangeSkinData();
  EXPECT_EQ(c->SkinIndex(), -1);
  e->IDName = "other";
  c->SetBounds(0, 0, 120, 33);
  c->ChangeSkinData();
  EXPECT_EQ(c->SkinIndex(), -1);
  EXPECT_EQ(c->Width(), 90);
  EXPECT_EQ(c->Height(), 33);  // DefaultHeight 0 keeps the height
  EXPECT_EQ(GetWindowRgn(c->Handle(), rgn), ERROR);
  DeleteObject(rgn);
}

TEST_F(SkinCtrlBase, BorderAndClientPaintingTilesTheClientPieceAndSurvivesAnEmptyOne) {
  TbsSkinCustomControl* c = Make("label");
  c->SetSkinData(sd);
  c->ForcebackGround = true;
  c->SetBounds(0, 0, 200, 60);
  c->Repaint();
  // The client piece is repeated into the larger client area (no stretch).
  const std::int64_t inner = testkit::GrabPixel(c->Handle(), 10, 10);
  EXPECT_EQ(testkit::GrabPixel(c->Handle(), 10 + 52, 10), inner);
  // Without DrawbackGround only the border strips are painted.
  c->DrawbackGround = false;
  c->Repaint();
  // An element whose client rectangle is empty paints its border only and does not divide by 0.
  c->DrawbackGround = true;
  auto* e = AddElement("noclient", {56, 4}, {4, 20}, {56, 20});
  e->ClRect = {4, 4, 4, 20};
  c->SetSkinDataName("noclient");
  c->Repaint();
  EXPECT_EQ(c->SkinIndex(), sd->GetControlIndex("noclient"));
}

TEST_F(SkinCtrlBase, GraphicControlIgnoresTheMaskAndTheParentBackgroundMessage) {
  auto* e = AddElement("fixedmask", {0, 0}, {0, 0}, {0, 0});
  e->MaskPictureIndex = 1;
  auto* g = TComponent::Create<TbsGraphicSkinCustomControl>(form);
  g->SetSkinDataName("fixedmask");
  g->SetBounds(20, 100, 10, 10);
  g->SetParent(form);
  g->SetSkinData(sd);
  EXPECT_EQ(g->Width(), 60);  // mode 0 forces the element's size
  EXPECT_EQ(g->Height(), 24);
  EXPECT_EQ(g->Perform(WM_BSCHECKPARENTBG, 0, 0), 0);
  form->SetColor(clRed);
  form->Repaint();
  // The corner that the mask cuts is painted too: it shows the picture's corner, not the form.
  EXPECT_NE(testkit::GrabPixel(form->Handle(), 20, 100), 0xFF0000);
  EXPECT_EQ(testkit::GrabPixel(form->Handle(), 19, 100), 0xFF0000);
  // A graphic control of the default look fills its rectangle with clBtnFace.
  g->SetSkinDataName("none");
  g->SetDefaultWidth(30);
  g->ChangeSkinData();
  EXPECT_EQ(g->Width(), 30);
}

}  // namespace
