// A skinned menu on a real X server: the window shows at its place, on top, without taking the
// activation from its form.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "platform/controls/Menus.h"
#include "platform/testkit/Testkit.h"
#include "platform/testkit/Xvfb.h"
#include "platform/win/Input.h"
#include "skin/forms/bsSkinMenus.h"
#include "skin/forms/tests/bsSkinMenuTestKit.h"

using namespace pl;
using namespace skin;
using namespace menutest;

namespace {

TEST(SkinMenuXvfbTest, MenuShowsOnTopWithoutActivation) {
  const testkit::XvfbRun run =
      testkit::RunTestUnderXvfb("skin_forms_tests", "SkinMenuXvfbChild.DISABLED_MenuOnTop");
  if (run.skipped) GTEST_SKIP() << run.message;
  EXPECT_TRUE(run.passed) << run.message;
}

// ---- The child (runs only under the parent above) ------------------------------------------

TEST(SkinMenuXvfbChild, DISABLED_MenuOnTop) {
  ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
  Application->Initialize();
  TForm* form = TCustomForm::Create<TForm>(nullptr);
  form->SetBorderStyle(bsSingle);
  form->SetBounds(40, 40, 500, 360);
  auto* host = TComponent::Create<TTestMenuHost>(form);
  auto* menu = TComponent::Create<TbsSkinPopupMenu>(form);
  for (const char* caption : {"添加文件", "添加文件夹", "-", "退出"}) {
    auto* m = TComponent::Create<TMenuItem>(form);
    m->SetCaption(caption);
    menu->Items()->Add(m);
  }
  menu->SetSkinData(BuildMenuSkin(form));
  form->Show();
  ASSERT_TRUE(testkit::RunEventsUntil([&] { return testkit::WindowExposed(form->Handle()); }));
  SetActiveWindow(form->Handle());
  menu->Popup(120, 120);
  TbsSkinPopupWindow* w = host->SkinMenu()->DeepestWindow();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(testkit::RunEventsUntil([&] { return testkit::WindowExposed(w->Handle()); }));
  EXPECT_TRUE(testkit::RunEventsUntil([&] { return testkit::ScreenPixel(120, 120) == 0x8A9BB2; }))
      << std::hex << testkit::ScreenPixel(120, 120);
  EXPECT_EQ(GetActiveWindow(), form->Handle());
  // The first item shows highlighted, on top of the form.
  const TRect r = w->Item(0)->ObjectRect;
  EXPECT_TRUE(testkit::RunEventsUntil(
      [&] { return testkit::ScreenPixel(120 + r.Left + r.Width() / 2, 120 + r.Top + 4) != 0xFFFFFF; }));
  host->SkinMenu()->Hide();
  delete form;
  ProcessMessages();
}

}  // namespace
