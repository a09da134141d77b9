// On a real X server (a private Xvfb, when installed): a framed form with a graphic control and
// a windowed child holding a graphic control of its own reaches the screen painted as in the
// backing images. With TOLVANE_SMOKE_SHOT=<file.png> the child saves a screen shot of the form.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdlib>

#include "platform/controls/tests/TestControls.h"
#include "platform/gfx/GdiText.h"
#include "platform/testkit/Xvfb.h"

using namespace pl;
using namespace controlstest;

namespace {

TEST(ControlsXvfbSmokeTest, AFormWithGraphicAndWindowedChildrenPaintsOnARealXServer) {
  const testkit::XvfbRun run = testkit::RunTestUnderXvfb(
      "pl_controls_tests", "ControlsXvfbSmokeChild.DISABLED_FormPaints");
  if (run.skipped) GTEST_SKIP() << run.message;
  EXPECT_TRUE(run.passed) << run.message;
}

// ---- The child (runs only under the parent above) ------------------------------------------

class TLabelBox : public TBox {
 public:
  PL_CLASS(TLabelBox, TBox)
  using TBox::TBox;

 protected:
  void Paint() override {
    TBox::Paint();
    Canvas()->Font()->SetColor(clWhite);
    Canvas()->Font()->SetStyle({fsBold});
    Canvas()->Brush()->SetStyle(bsClear);
    RECT r = Rect(0, 0, Width(), Height());
    String text = Caption();
    DrawText(Canvas()->Handle(), std::string_view(text), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
};

TEST(ControlsXvfbSmokeChild, DISABLED_FormPaints) {
  ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
  Application->Initialize();
  TForm* form = TCustomForm::Create<TForm>(nullptr);
  form->SetBorderStyle(bsSingle);
  form->SetCaption("Tolvane 控件");
  form->SetBounds(60, 60, 360, 220);
  auto* graphic = TComponent::Create<TLabelBox>(form);
  graphic->SetBounds(12, 12, 140, 90);
  graphic->fill = RGB(200, 40, 40);
  graphic->SetCaption("图形控件");
  graphic->SetParent(form);
  auto* panel = TComponent::Create<TPanelBox>(form);
  panel->SetBounds(170, 12, 170, 150);
  panel->fill = RGB(40, 80, 200);
  panel->SetParent(form);
  auto* inner = TComponent::Create<TLabelBox>(form);
  inner->SetBounds(15, 15, 140, 50);
  inner->fill = RGB(40, 160, 70);
  inner->SetCaption("窗口里的图形");
  inner->SetParent(panel);
  form->Show();
  ASSERT_TRUE(testkit::RunEventsUntil([&] { return testkit::WindowExposed(form->Handle()); }));
  const TPoint client = form->ClientOrigin();
  auto at = [&](int x, int y) { return testkit::ScreenPixel(client.X + x, client.Y + y); };
  EXPECT_TRUE(testkit::RunEventsUntil([&] { return at(16, 16) == 0xC82828; })) << std::hex << at(16, 16);
  EXPECT_TRUE(testkit::RunEventsUntil([&] { return at(172, 150) == 0x2850C8; })) << std::hex << at(172, 150);
  EXPECT_TRUE(testkit::RunEventsUntil([&] { return at(190, 30) == 0x28A046; })) << std::hex << at(190, 30);
  EXPECT_EQ(at(5, 150), 0xD4D0C8u);  // the form's face
  // What reached the screen is what the backing images hold.
  EXPECT_EQ(testkit::GrabPixel(panel->Handle(), 20, 20), 0x28A046);
  if (const char* shot = std::getenv("TOLVANE_SMOKE_SHOT")) {
    RECT r;
    GetWindowRect(form->Handle(), &r);
    QGuiApplication::primaryScreen()
        ->grabWindow(0, r.Left - 10, r.Top - 10, r.Width() + 20, r.Height() + 20)
        .save(QString::fromUtf8(shot));
  }
  delete form;
  ProcessMessages();
}

}  // namespace
