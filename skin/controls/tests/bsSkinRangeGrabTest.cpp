// Run by hand to look at the scroll bars, sliders and check boxes: writes a PNG to
// $TOLVANE_GRAB_PNG, e.g.
//   xvfb-run -a env QT_QPA_PLATFORM=xcb TOLVANE_GRAB_PNG=/tmp/range.png skin_controls_tests
//     --gtest_also_run_disabled_tests --gtest_filter='SkinRangeGrab.*'
// Each control in its states, in the test skin (upper row of a pair) and the default look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/GrabKit.h"
#include "skin/controls/bsSkinCheckRadio.h"
#include "skin/controls/bsSkinScrollBar.h"
#include "skin/controls/bsSkinSlider.h"
#include "skin/controls/tests/TestSkinRange.h"

using namespace pl;
using namespace skin;

namespace {

class SkinRangeGrab : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    out = std::getenv("TOLVANE_GRAB_PNG");
    if (!out) return;
    form = testkit::ShowBareForm(20, 20, W, H, testskin::kBackground);
    sd = testskin::MakeSkin(form);
    testskin::AddScrollBarElements(sd);
    testskin::AddSliderElement(sd);
    testskin::AddCheckRadioElements(sd);
    sd->FEnableSkinEffects = false;
    shot = std::make_unique<TBitmap>();
    shot->SetSize(W, H);
    TCanvas* c = shot->Canvas();
    c->Brush()->SetColor(testskin::kBackground);
    c->FillRect({0, 0, W, H});
    c->Font()->SetName("Tahoma");
    c->Font()->SetHeight(12);
    c->Font()->SetColor(testskin::Rgb(0x60, 0x68, 0x74));
    c->Brush()->SetStyle(bsClear);
  }
  static POINT At(TControl* c, int x, int y) {
    const TPoint p = c->ClientToScreen({x, y});
    return {p.X, p.Y};
  }
  // Grabs the control's window into the shot at (X, Y).
  void Take(TWinControl* w, int X, int Y) {
    ProcessMessages();
    w->Repaint();
    if (auto part = testkit::Grab(w->Handle())) shot->Canvas()->Draw(X, Y, part.get());
  }
  void Label(int X, int Y, const String& Text) { shot->Canvas()->TextOut(X, Y, Text); }
  // TOLVANE_GRAB_ZOOM=n writes the picture n times larger, to judge single pixels.
  // Suffix goes before the file's extension: "/tmp/range.png" → "/tmp/range-slider.png".
  void Save(const std::string& Suffix = {}) {
    std::string path = out;
    if (!Suffix.empty()) {
      const auto dot = path.rfind('.');
      path.insert(dot == std::string::npos ? path.size() : dot, "-" + Suffix);
    }
    testkit::SaveGrabPng(*shot, path.c_str(), testkit::GrabZoom());
  }
  static constexpr int W = 760, H = 420;
  const char* out = nullptr;
  TForm* form = nullptr;
  TbsSkinData* sd = nullptr;
  std::unique_ptr<TBitmap> shot;
};

TEST_F(SkinRangeGrab, DISABLED_ScrollBars) {
  if (!out) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  const char* states[] = {"normal", "hot arrow", "pressed arrow", "hot thumb", "dragged thumb", "focused",
                          "disabled"};
  for (int look = 0; look < 2; ++look) {
    for (int i = 0; i < 7; ++i) {
      auto* b = TComponent::Create<TbsSkinScrollBar>(form);
      b->SetBounds(10, 10, 160, 19);
      b->SetParent(form);
      if (look == 0) b->SetSkinData(sd);
      b->SetRange(0, 100, 30, i % 2 ? 20 : 0);
      const int h = b->Height();
      switch (i) {
        case 1: testkit::MouseMove(At(b, b->Width() - 8, h / 2)); break;
        case 2:
          testkit::MouseMove(At(b, 8, h / 2));
          testkit::MouseDown(At(b, 8, h / 2));
          break;
        case 3: case 4: {
          ProcessMessages();
          b->CalcRects();
          const TRect t = b->Button(TbsSkinScrollBar::THUMB).R;
          testkit::MouseMove(At(b, (t.Left + t.Right) / 2, h / 2));
          if (i == 4) testkit::MouseDown(At(b, (t.Left + t.Right) / 2, h / 2));
          break;
        }
        case 5:
          b->SetCanFocused(true);
          b->SetFocus();
          break;
        case 6: b->SetEnabled(false); break;
        default: break;
      }
      const int x = 12 + (i % 4) * 180, y = 30 + (i / 4) * 50 + look * 110;
      Take(b, x, y);
      if (look == 0) Label(x, y - 16, states[i]);
      testkit::MouseUp(At(b, 8, h / 2));
      testkit::MouseMove(At(b, 0, 200));
      ProcessMessages();
      delete b;
    }
  }
  Label(560, 96, "default look");
  // Vertical bars with a page, skinned and default, and a default bar with Both.
  for (int look = 0; look < 2; ++look) {
    auto* v = TComponent::Create<TbsSkinScrollBar>(form);
    v->SetKind(sbVertical);
    v->SetSkinDataName("vscrollbar");
    v->SetBounds(10, 10, 19, 150);
    v->SetParent(form);
    if (look == 0) v->SetSkinData(sd);
    v->SetRange(0, 100, 60, 30);
    Take(v, 20 + look * 40, 250);
    delete v;
  }
  auto* both = TComponent::Create<TbsSkinScrollBar>(form);
  both->SetBounds(10, 10, 220, 19);
  both->SetParent(form);
  both->SetBoth(true);
  both->SetRange(0, 50, 50, 10);
  Take(both, 120, 250);
  delete both;
  Save();
}

TEST_F(SkinRangeGrab, DISABLED_Sliders) {
  if (!out) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  const char* states[] = {"seek 0", "seek 40", "held thumb", "focused", "disabled"};
  for (int look = 0; look < 2; ++look) {
    for (int i = 0; i < 5; ++i) {
      auto* s = TComponent::Create<TbsSkinSlider>(form);
      s->SetBounds(10, 10, 254, 31);
      s->SetParent(form);
      if (look == 0) {
        s->SetTransparent(true);
        s->SetOptions({soShowFocus, soSmooth});
        s->SetSkinData(sd);
      } else {
        s->SetBounds(10, 10, 254, 40);
      }
      s->SetValue(i == 0 ? 0 : 40);
      if (i == 2) {
        const TRect t = s->ThumbRect();
        const POINT p = At(s, (t.Left + t.Right) / 2, (t.Top + t.Bottom) / 2);
        testkit::MouseMove(p);
        testkit::MouseDown(p);
      }
      if (i == 3) s->SetFocus();
      if (i == 4) s->SetEnabled(false);
      const int x = 12 + (i % 2) * 280, y = 30 + (i / 2) * 56 + look * 180;
      Take(s, x, y);
      if (look == 0) Label(x, y - 16, states[i]);
      testkit::MouseUp(At(s, 0, 0));
      ProcessMessages();
      delete s;
    }
  }
  Label(580, 190, "default look");
  auto* v = TComponent::Create<TbsSkinSlider>(form);
  v->SetOrientation(soVertical);
  v->SetBounds(10, 10, 40, 160);
  v->SetParent(form);
  v->SetValue(70);
  Take(v, 600, 230);
  delete v;
  auto* vs = TComponent::Create<TbsSkinSlider>(form);
  vs->SetOrientation(soVertical);
  vs->SetBounds(10, 10, 31, 160);
  vs->SetParent(form);
  vs->SetSkinData(sd);
  vs->SetValue(30);
  Take(vs, 660, 230);
  delete vs;
  Save("slider");
}

TEST_F(SkinRangeGrab, DISABLED_CheckAndRadioBoxes) {
  if (!out) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  const char* captions[] = {"允许截取视频", "视频水平翻转", "视频垂直翻转",  "视频底片效果",
                            "禁用的选项",   "单选：原始尺寸", "单选：适合窗口"};
  // Rows: flat skinned, flat default, non-flat skinned, non-flat default.
  for (int row = 0; row < 4; ++row) {
    for (int i = 0; i < 7; ++i) {
      auto* b = TComponent::Create<TbsSkinCheckRadioBox>(form);
      b->SetBounds(10, 10, 150, 25);
      b->SetCaption(captions[i]);
      b->SetFlat(row < 2);
      b->SetCanFocused(true);
      b->SetParent(form);
      if (i >= 5) {
        b->SetRadio(true);
        b->SetSkinDataName("radiobox");
      }
      if (row % 2 == 0) b->SetSkinData(sd);
      b->DefaultFont()->SetHeight(12);
      switch (i) {
        case 1: b->SetChecked(true); break;
        case 2: b->SetState(cbGrayed); break;
        case 3:
          b->SetChecked(true);
          b->Perform(CM_MOUSEENTER, 0, 0);
          break;
        case 4:
          b->SetChecked(true);
          b->SetEnabled(false);
          break;
        case 5: b->SetFocus(); break;
        case 6: b->SetChecked(true); break;
        default: break;
      }
      const int x = 12 + (i % 4) * 185, y = 20 + (i / 4) * 30 + row * 100;
      Take(b, x, y);
      delete b;
    }
  }
  Label(12, 4, "flat, skinned: unchecked / checked / grayed / hot / disabled / radio focused / radio checked");
  Label(560, 84, "flat, default look");
  Label(560, 184, "skinned, not flat");
  Label(560, 284, "default, not flat");
  Save("check");
}

}  // namespace
