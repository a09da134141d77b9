// On a real X server (a private Xvfb, when installed): a form with an edit holding Chinese text
// and a selection, a list box, labels, a bevel and an image reaches the screen as the backing
// images hold it. With TOLVANE_SMOKE_SHOT=<file.png> the child saves a screen shot of the form.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdlib>

#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Labels.h"
#include "platform/stdctrls/ListBox.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/Xvfb.h"

using namespace pl;

namespace {

TEST(StdCtrlsXvfbSmokeTest, EditListBoxAndLabelsPaintOnARealXServer) {
  const testkit::XvfbRun run = testkit::RunTestUnderXvfb(
      "pl_stdctrls_tests", "StdCtrlsXvfbSmokeChild.DISABLED_FormPaints");
  if (run.skipped) GTEST_SKIP() << run.message;
  EXPECT_TRUE(run.passed) << run.message;
}

// ---- The child (runs only under the parent above) ------------------------------------------

TEST(StdCtrlsXvfbSmokeChild, DISABLED_FormPaints) {
  ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
  Application->Initialize();
  TForm* form = TCustomForm::Create<TForm>(nullptr);
  form->SetBorderStyle(bsSingle);
  form->SetCaption("Tolvane 标准控件");
  form->SetBounds(60, 60, 420, 260);

  auto* label = TComponent::Create<TLabel>(form);
  label->SetBounds(12, 16, 0, 0);
  label->SetCaption("文件名(&N):");
  label->SetParent(form);
  auto* edit = TComponent::Create<TEdit>(form);
  edit->SetBounds(90, 12, 300, 22);
  edit->SetParent(form);
  edit->SetText("视频转换器 - 输出文件.mp4");
  label->SetFocusControl(edit);

  auto* list = TComponent::Create<TListBox>(form);
  list->SetBounds(12, 48, 180, 160);
  list->SetParent(form);
  for (const char* s : {"高清视频 (1080p)", "标清视频 (480p)", "音频 MP3", "音频 AAC", "手机 MP4",
                        "网页 FLV", "动画 GIF", "光盘 DVD", "其他格式", "无损 FLAC", "更多…"})
    list->Items()->Add(s);
  list->SetItemIndex(2);

  auto* bevel = TComponent::Create<TBevel>(form);
  bevel->SetBounds(206, 48, 184, 2);
  bevel->SetShape(bsTopLine);
  bevel->SetParent(form);
  auto* wrap = TComponent::Create<TLabel>(form);
  wrap->SetAutoSize(false);
  wrap->SetWordWrap(true);
  wrap->SetBounds(206, 60, 184, 60);
  wrap->SetCaption("选择一个输出格式，然后按“开始”转换。文字会自动换行。");
  wrap->SetParent(form);
  auto* off = TComponent::Create<TLabel>(form);
  off->SetBounds(206, 130, 0, 0);
  off->SetCaption("不可用的标签");
  off->SetEnabled(false);
  off->SetParent(form);
  auto* image = TComponent::Create<TImage>(form);
  image->SetBounds(206, 160, 60, 40);
  image->SetStretch(true);
  TBitmap bmp;
  bmp.SetSize(6, 4);
  bmp.Canvas()->Brush()->SetColor(RGB(40, 120, 200));
  bmp.Canvas()->FillRect(TRect{0, 0, 6, 4});
  bmp.Canvas()->Brush()->SetColor(RGB(230, 160, 30));
  bmp.Canvas()->FillRect(TRect{0, 0, 3, 2});
  image->Picture()->SetGraphic(&bmp);
  image->SetParent(form);

  form->Show();
  edit->SetFocus();
  SendMessage(edit->Handle(), EM_SETSEL, 6, 10);
  ASSERT_TRUE(testkit::RunEventsUntil([&] { return testkit::WindowExposed(form->Handle()); }));
  ProcessMessages();
  // The list box's selected row reached the screen in the highlight colour.
  const TRect row = list->ItemRect(2);
  const TPoint p = list->ClientToScreen(TPoint{row.Right - 4, row.Top + 2});
  const std::uint32_t highlight = 0x0A246A;  // the classic highlight, RRGGBB
  EXPECT_TRUE(testkit::RunEventsUntil([&] { return testkit::ScreenPixel(p.X, p.Y) == highlight; }))
      << std::hex << testkit::ScreenPixel(p.X, p.Y);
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
