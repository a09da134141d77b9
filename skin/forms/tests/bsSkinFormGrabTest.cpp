// Run by hand to look at the frames (SkinFormGrab.DISABLED_CaptionButtonHint writes the hint of
// a hovered caption button to $TOLVANE_GRAB_PNG the same way): writes a PNG of a skinned form (active, inactive, and
// maximized with the restore button and a hovered close button) and of the default frame (active
// and inactive) to $TOLVANE_GRAB_PNG, e.g.
//   xvfb-run -a env QT_QPA_PLATFORM=xcb TOLVANE_GRAB_PNG=/tmp/forms.png skin_forms_tests
//     --gtest_also_run_disabled_tests --gtest_filter='SkinFormGrab.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/GrabKit.h"
#include "skin/core/bsSkinHint.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/tests/FormTestSkin.h"

using namespace pl;
using namespace skin;

namespace {

class SkinFormGrab : public testkit::ControlTest {};

// Copies the form's picture into Shot at (X, Y), leaving out what its window region cuts away.
void Paste(TBitmap& Shot, TForm* F, int X, int Y) {
  std::unique_ptr<TBitmap> g = testkit::Grab(F->Handle());
  ASSERT_TRUE(g);
  testkit::PasteThroughRegion(Shot, *g, F->Handle(), X, Y);
}

TEST_F(SkinFormGrab, DISABLED_SkinnedAndDefaultFrames) {
  const char* out = std::getenv("TOLVANE_GRAB_PNG");
  if (!out) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  TBitmap shot;
  shot.SetSize(820, 560);
  shot.Canvas()->Brush()->SetColor(static_cast<TColor>(0x00504030));
  shot.Canvas()->FillRect({0, 0, 820, 560});

  auto* sd = TComponent::Create<TbsSkinData>(nullptr);
  formtest::BuildTestSkin(*sd);
  const auto make = [&](const char* caption, bool skinned, int x, int y) {
    auto* f = TComponent::Create<TForm>(nullptr);
    f->SetBounds(x, y, 380, 220);
    f->SetCaption(caption);
    auto* c = TComponent::Create<TbsSkinForm>(f);
    if (skinned) c->SetSkinData(sd);
    f->Show();
    ProcessMessages();
    return f;
  };
  TForm* a = make("格式转换 - 活动窗口", true, 20, 20);
  TForm* b = make("格式转换 - 非活动窗口", true, 420, 20);
  TForm* d = make("Default frame - active", false, 20, 300);
  TForm* e = make("Default frame - inactive", false, 420, 300);
  // Each pair: grab the first while it is active, then the second while the first is.
  SetForegroundWindow(a->Handle());
  ProcessMessages();
  TbsSkinForm* as = FindSkinForm(a);
  const TRect close = as->ObjectList[static_cast<std::size_t>(as->GetIndex("closebutton"))]->ObjectRect;
  testkit::MouseMove({a->Left() + close.Left + 6, a->Top() + close.Top + 6});
  ProcessMessages();
  Paste(shot, a, 20, 20);
  Paste(shot, b, 420, 20);
  SetForegroundWindow(d->Handle());
  ProcessMessages();
  // Hover the default close button of the active default frame.
  TbsSkinForm* ds = FindSkinForm(d);
  const TRect cr = ds->ObjectList[static_cast<std::size_t>(ds->GetIndex("minbutton"))]->ObjectRect;
  testkit::MouseMove({d->Left() + cr.Left + 5, d->Top() + cr.Top + 5});
  ProcessMessages();
  Paste(shot, d, 20, 300);
  Paste(shot, e, 420, 300);

  testkit::SaveGrabPng(shot, out);
  delete sd;
}

TEST_F(SkinFormGrab, DISABLED_CaptionButtonHint) {
  const char* out = std::getenv("TOLVANE_GRAB_PNG");
  if (!out) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  TBitmap shot;
  shot.SetSize(800, 600);  // the Xvfb screen: form and hint at their places
  shot.Canvas()->Brush()->SetColor(static_cast<TColor>(0x00504030));
  shot.Canvas()->FillRect({0, 0, 800, 600});
  auto* sd = TComponent::Create<TbsSkinData>(nullptr);
  formtest::BuildTestSkin(*sd);
  TForm* f = nullptr;
  Application->CreateForm(&f);
  f->SetBounds(40, 40, 380, 220);
  f->SetCaption("格式转换");
  auto* hint = TComponent::Create<TbsSkinHint>(f);
  auto* c = TComponent::Create<TbsSkinForm>(f);
  c->SetSkinData(sd);
  c->SetSkinHint(hint);
  c->ShowObjectHint = true;
  f->Show();
  SetForegroundWindow(f->Handle());
  ProcessMessages();
  const TRect mx = c->ObjectList[static_cast<std::size_t>(c->GetIndex("maxbutton"))]->ObjectRect;
  testkit::MouseMove({f->Left() + (mx.Left + mx.Right) / 2, f->Top() + (mx.Top + mx.Bottom) / 2});
  ProcessMessages();
  c->MouseTimer->SetEnabled(false);  // the X pointer need not follow the fake one
  c->UpdateActiveObject((mx.Left + mx.Right) / 2, (mx.Top + mx.Bottom) / 2, true);
  Advance(static_cast<std::uint64_t>(Application->HintPause) + 25);
  ProcessMessages();
  ASSERT_TRUE(hint->IsVisible());
  Paste(shot, f, f->Left(), f->Top());
  TbsSkinHintWindow* w = hint->Window();
  std::unique_ptr<TBitmap> g = testkit::Grab(w->Handle());
  ASSERT_TRUE(g);
  shot.Canvas()->Draw(w->Left(), w->Top(), g.get());
  testkit::SaveGrabPng(shot, out);
  delete sd;
}


// The layered border of the test skin (a soft shadow) around an active and an inactive form, over
// a light backdrop: the strips are blended in with the picture each window holds, at its place.
TEST_F(SkinFormGrab, DISABLED_LayeredBorder) {
  const char* out = std::getenv("TOLVANE_GRAB_PNG");
  if (!out) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  TbsBitmap shot;
  shot.SetSize(860, 340);
  for (int y = 0; y < 340; ++y)
    shot.FillRect({0, y, 860, y + 1}, 0xFF000000u | static_cast<TbsColor>((0xE8 - y / 12) * 0x010101));
  auto* sd = TComponent::Create<TbsSkinData>(nullptr);
  formtest::BuildTestSkin(*sd);
  formtest::AddLayerFrame(*sd);
  const auto make = [&](const char* caption, int x) {
    auto* f = TComponent::Create<TForm>(nullptr);
    f->SetBounds(x, 50, 360, 230);
    f->SetCaption(caption);
    TComponent::Create<TbsSkinForm>(f)->SetSkinData(sd);
    f->Show();
    ProcessMessages();
    return f;
  };
  TForm* a = make("格式转换 - 活动窗口", 40);
  TForm* b = make("格式转换 - 非活动窗口", 460);
  SetForegroundWindow(a->Handle());
  ProcessMessages();
  for (TForm* f : {a, b}) {
    TbsFormLayerBorder* layer = FindSkinForm(f)->BorderLayer();
    ASSERT_TRUE(layer->Visible());
    for (auto t : {bsflLeft, bsflTop, bsflRight, bsflBottom}) {
      TbsBitmap* img = layer->Image(t);
      if (!img || img->Empty()) continue;
      const TRect r = layer->Window(t)->BoundsRect();
      img->SetAlphaBlend(true);
      img->Draw(&shot, r.Left, r.Top);
    }
  }
  TBitmap out32;
  out32.Assign(&shot);
  Paste(out32, a, a->Left(), a->Top());
  Paste(out32, b, b->Left(), b->Top());
  TPngImage png;
  png.Assign(&out32);
  png.SaveToFile(out);
  delete a;
  delete b;
  delete sd;
}


// Caption quick buttons on the test skin: the first form with the second button hovered, the
// second with it pressed, the third inactive.
TEST_F(SkinFormGrab, DISABLED_CaptionQuickButtons) {
  const char* out = std::getenv("TOLVANE_GRAB_PNG");
  if (!out) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  TBitmap shot;
  shot.SetSize(800, 330);
  shot.Canvas()->Brush()->SetColor(static_cast<TColor>(0x00504030));
  shot.Canvas()->FillRect({0, 0, 800, 330});
  auto* sd = TComponent::Create<TbsSkinData>(nullptr);
  formtest::BuildTestSkin(*sd);
  formtest::AddQuickButtonLook(*sd);
  std::vector<TForm*> forms;
  const auto make = [&](int x, int y) {
    auto* f = TComponent::Create<TForm>(nullptr);
    forms.push_back(f);
    f->SetBounds(x, y, 360, 140);
    f->SetCaption("格式转换");
    auto* c = TComponent::Create<TbsSkinForm>(f);
    c->QuickImageList = formtest::MakeQuickImages(f);
    for (int i = 0; i < 3; ++i) c->QuickButtons()->Add()->SetImageIndex(i);
    c->SetSkinData(sd);
    f->Show();
    ProcessMessages();
    return c;
  };
  TbsSkinForm* inactive = make(420, 170);
  TbsSkinForm* pressed = make(20, 170);
  TbsSkinForm* hovered = make(20, 10);
  const auto centre = [](TbsSkinForm* c, int i) {
    const TRect r = c->QuickButtons()->Items(i)->ItemRect;
    return POINT{c->Form()->Left() + (r.Left + r.Right) / 2, c->Form()->Top() + (r.Top + r.Bottom) / 2};
  };
  SetForegroundWindow(pressed->Form()->Handle());
  ProcessMessages();
  testkit::MouseMove(centre(pressed, 1));
  testkit::MouseDown(centre(pressed, 1));
  ProcessMessages();
  Paste(shot, static_cast<TForm*>(pressed->Form()), 20, 170);
  testkit::MouseUp(centre(pressed, 1));
  SetForegroundWindow(hovered->Form()->Handle());
  ProcessMessages();
  testkit::MouseMove(centre(hovered, 1));
  ProcessMessages();
  Paste(shot, static_cast<TForm*>(hovered->Form()), 20, 10);
  Paste(shot, static_cast<TForm*>(inactive->Form()), 420, 170);
  TPngImage png;
  png.Assign(&shot);
  png.SaveToFile(out);
  for (TForm* f : forms) delete f;
  delete sd;
}


// A full-border layer frame: caption, caption buttons (close hovered) and quick buttons drawn in
// the top strip; the active form at the left, an inactive one at the right.
TEST_F(SkinFormGrab, DISABLED_FullLayeredBorder) {
  const char* out = std::getenv("TOLVANE_GRAB_PNG");
  if (!out) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  TbsBitmap shot;
  shot.SetSize(860, 320);
  for (int y = 0; y < 320; ++y)
    shot.FillRect({0, y, 860, y + 1}, 0xFF000000u | static_cast<TbsColor>((0xE8 - y / 12) * 0x010101));
  auto* sd = TComponent::Create<TbsSkinData>(nullptr);
  formtest::BuildTestSkin(*sd);
  formtest::AddQuickButtonLook(*sd);
  formtest::AddFullBorderLayerFrame(*sd);
  std::vector<TForm*> forms;
  const auto make = [&](int x) {
    auto* f = TComponent::Create<TForm>(nullptr);
    forms.push_back(f);
    f->SetBounds(x, 70, 360, 200);
    f->SetCaption("格式转换");
    auto* c = TComponent::Create<TbsSkinForm>(f);
    c->QuickImageList = formtest::MakeQuickImages(f);
    for (int i = 0; i < 3; ++i) c->QuickButtons()->Add()->SetImageIndex(i);
    c->SetSkinData(sd);
    f->Show();
    ProcessMessages();
    return c;
  };
  TbsSkinForm* b = make(460);
  TbsSkinForm* a = make(50);
  SetForegroundWindow(a->Form()->Handle());
  ProcessMessages();
  TbsFormLayerBorder* la = a->BorderLayer();
  const TRect top = la->Window(bsflTop)->BoundsRect();
  const TRect close = a->ObjectList[static_cast<std::size_t>(a->GetIndex("closebutton"))]->ObjectRect;
  testkit::MouseMove({top.Left + (close.Left + close.Right) / 2, top.Top + (close.Top + close.Bottom) / 2});
  ProcessMessages();
  for (TbsSkinForm* s : {a, b}) {
    TbsFormLayerBorder* layer = s->BorderLayer();
    ASSERT_TRUE(layer->Visible());
    for (auto t : {bsflLeft, bsflTop, bsflRight, bsflBottom}) {
      TbsBitmap* img = layer->Image(t);
      if (!img || img->Empty()) continue;
      const TRect r = layer->Window(t)->BoundsRect();
      img->SetAlphaBlend(true);
      img->Draw(&shot, r.Left, r.Top);
    }
  }
  TBitmap out32;
  out32.Assign(&shot);
  Paste(out32, static_cast<TForm*>(a->Form()), a->Form()->Left(), a->Form()->Top());
  Paste(out32, static_cast<TForm*>(b->Form()), b->Form()->Left(), b->Form()->Top());
  TPngImage png;
  png.Assign(&out32);
  png.SaveToFile(out);
  for (TForm* f : forms) delete f;
  delete sd;
}

}  // namespace
