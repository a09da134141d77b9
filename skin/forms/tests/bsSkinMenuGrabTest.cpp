// Run by hand to look at an open cascade in the skinned and the default look: writes a PNG to
// $TOLVANE_GRAB_PNG, e.g.
//   xvfb-run -a env QT_QPA_PLATFORM=xcb TOLVANE_GRAB_PNG=/tmp/menu.png skin_forms_tests
//     --gtest_also_run_disabled_tests --gtest_filter='SkinMenuGrab.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/controls/Menus.h"
#include "platform/gfx/ImageList.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/GrabKit.h"
#include "skin/forms/bsSkinMenus.h"
#include "skin/forms/tests/bsSkinMenuTestKit.h"

using namespace pl;
using namespace skin;
using namespace menutest;

namespace {

class SkinMenuGrab : public testkit::ControlTest {};

// Three 16 × 16 icons: a document, a folder and a cross, on a see-through magenta ground.
TCustomImageList* MakeIcons(TComponent* Owner) {
  auto* il = TComponent::Create<TCustomImageList>(Owner);
  TBitmap strip;
  strip.SetSize(48, 16);
  TCanvas* c = strip.Canvas();
  c->Brush()->SetColor(clFuchsia);
  c->FillRect({0, 0, 48, 16});
  c->Pen()->SetColor(static_cast<TColor>(RGB(0x28, 0x4C, 0x7E)));
  c->Brush()->SetColor(static_cast<TColor>(RGB(0xFF, 0xFF, 0xFF)));
  c->RoundRect(3, 1, 13, 15, 3, 3);
  c->Brush()->SetColor(static_cast<TColor>(RGB(0x2F, 0x7B, 0xE0)));
  c->FillRect({5, 5, 11, 6});
  c->FillRect({5, 8, 11, 9});
  c->FillRect({5, 11, 9, 12});
  c->Pen()->SetColor(static_cast<TColor>(RGB(0xB0, 0x80, 0x20)));
  c->Brush()->SetColor(static_cast<TColor>(RGB(0xF2, 0xC4, 0x4E)));
  c->RoundRect(17, 3, 24, 7, 2, 2);
  c->RoundRect(17, 5, 31, 14, 3, 3);
  c->Pen()->SetColor(static_cast<TColor>(RGB(0xC6, 0x3A, 0x3A)));
  c->Pen()->SetWidth(2);
  c->MoveTo(36, 4);
  c->LineTo(44, 12);
  c->MoveTo(44, 4);
  c->LineTo(36, 12);
  il->AddMasked(&strip, clFuchsia);
  return il;
}

TEST_F(SkinMenuGrab, DISABLED_OpenCascade) {
  const char* out = std::getenv("TOLVANE_GRAB_PNG");
  if (!out) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  TForm* form = testkit::ShowBareForm(0, 0, 760, 420, static_cast<TColor>(RGB(0xE9, 0xEE, 0xF5)));
  auto* host = TComponent::Create<TTestMenuHost>(form);
  auto* menu = TComponent::Create<TbsSkinPopupMenu>(form);
  menu->SetImages(MakeIcons(form));
  auto add = [&](const String& caption, TMenuItem* parent = nullptr) {
    auto* m = TComponent::Create<TMenuItem>(form);
    m->SetCaption(caption);
    (parent ? parent : menu->Items())->Add(m);
    return m;
  };
  TMenuItem* file = add("添加文件(&A)...");
  file->SetImageIndex(0);
  file->SetShortCut(scCtrl | 'O');
  add("添加文件夹(&F)...")->SetImageIndex(1);
  add("-");
  TMenuItem* recent = add("最近添加(&R)");
  add("演示视频.mp4", recent);
  add("会议录音.mp3", recent);
  add("-", recent);
  add("清除列表", recent);
  add("-");
  TMenuItem* preview = add("转换后预览");
  preview->SetChecked(true);
  TMenuItem* keep = add("保持宽高比");
  keep->SetRadioItem(true);
  keep->SetChecked(true);
  TMenuItem* del = add("删除选中项(&D)");
  del->SetImageIndex(2);
  del->SetEnabled(false);
  del->SetShortCut(VK_DELETE);
  add("-");
  add("退出(&X)");

  auto shot = std::make_unique<TBitmap>();
  shot->SetSize(760, 420);
  shot->Canvas()->Brush()->SetColor(form->Color());
  shot->Canvas()->FillRect({0, 0, 760, 420});
  auto compose = [&] {
    for (TbsSkinPopupWindow* w : host->SkinMenu()->FPopupList)
      if (auto part = testkit::Grab(w->Handle())) shot->Canvas()->Draw(w->Left(), w->Top(), part.get());
  };
  auto openAt = [&](int x, TbsSkinData* sd) {
    host->skinData = sd;
    menu->SetSkinData(sd);
    menu->Popup(x, 20);
    ProcessMessages();
    TbsSkinPopupWindow* w = host->SkinMenu()->DeepestWindow();
    for (int i = 0; i < 2; ++i) w->PopupKeyDown(VK_DOWN);
    w->PopupKeyDown(VK_RIGHT);
    host->SkinMenu()->DeepestWindow()->PopupKeyDown(VK_DOWN);
    ProcessMessages();
    for (TbsSkinPopupWindow* p : host->SkinMenu()->FPopupList) p->Repaint();
    ProcessMessages();
    compose();
    host->SkinMenu()->Hide();
    ProcessMessages();
  };
  openAt(20, BuildMenuSkin(form));
  openAt(400, nullptr);
  testkit::SaveGrabPng(*shot, out);
}

}  // namespace
