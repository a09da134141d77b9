// Run by hand to look at the skinned controls: writes a PNG to $TOLVANE_GRAB_PNG, e.g.
//   xvfb-run -a env QT_QPA_PLATFORM=xcb TOLVANE_GRAB_PNG=/tmp/controls.png skin_controls_tests
//     --gtest_also_run_disabled_tests --gtest_filter='SkinControlsGrab.*'
// Row 1: the test skin's buttons in every state; row 2: the default look; then labels, a status
// panel, bevels and menu buttons.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "platform/controls/Menus.h"
#include "platform/stdctrls/Edit.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/GrabKit.h"
#include "skin/controls/bsSkinBevel.h"
#include "skin/controls/bsSkinButton.h"
#include "skin/controls/bsSkinLabels.h"
#include "skin/controls/bsSkinMenuButton.h"
#include "skin/controls/tests/TestSkin.h"

using namespace pl;
using namespace skin;

namespace {

class SkinControlsGrab : public testkit::ControlTest {};

TEST_F(SkinControlsGrab, DISABLED_ButtonsLabelsAndBevels) {
  const char* out = std::getenv("TOLVANE_GRAB_PNG");
  if (!out) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  TForm* form = testkit::ShowBareForm(20, 20, 700, 340, testskin::kBackground);
  TbsSkinData* sd = testskin::MakeSkin(form);
  sd->FEnableSkinEffects = false;
  auto* edit = TComponent::Create<TEdit>(form);
  edit->SetBounds(600, 290, 80, 22);
  edit->SetParent(form);

  auto shot = std::make_unique<TBitmap>();
  shot->SetSize(700, 340);
  TCanvas* c = shot->Canvas();
  c->Brush()->SetColor(testskin::kBackground);
  c->FillRect({0, 0, 700, 340});
  c->Font()->SetName("Tahoma");
  c->Font()->SetHeight(12);
  c->Font()->SetColor(testskin::Rgb(0x60, 0x68, 0x74));
  c->Brush()->SetStyle(bsClear);

  const char* states[] = {"normal", "hot", "pressed", "disabled", "focused", "default"};
  const std::function<void(TbsSkinButton*)> set[] = {
      [](TbsSkinButton*) {},
      [](TbsSkinButton* b) { b->Perform(CM_MOUSEENTER, 0, 0); },
      [](TbsSkinButton* b) {
        b->Perform(CM_MOUSEENTER, 0, 0);
        b->SetDown(true);
      },
      [](TbsSkinButton* b) { b->SetEnabled(false); },
      [](TbsSkinButton* b) { b->SetFocus(); },
      [edit](TbsSkinButton* b) {
        b->SetDefault(true);
        edit->SetFocus();
      },
  };
  for (int look = 0; look < 2; ++look) {
    for (int i = 0; i < 6; ++i) {
      auto* b = TComponent::Create<TbsSkinButton>(form);
      b->SetBounds(10, 10, 96, 28);
      b->SetCaption(i == 5 ? "确定" : "转换");
      b->SetParent(form);
      if (look == 0) b->SetSkinData(sd);
      b->DefaultFont()->SetHeight(12);
      set[i](b);
      ProcessMessages();
      b->Repaint();
      const int x = 12 + i * 112, y = 30 + look * 56;
      if (auto part = testkit::Grab(b->Handle())) {
        // The region (rounded corners) shows the form's background there.
        c->Draw(x, y, part.get());
      }
      if (look == 0) c->TextOut(x + 4, 10, states[i]);
      delete b;
    }
  }
  c->TextOut(12, 66, "default look");

  // Labels, a status panel and bevels, skinned and not.
  for (int look = 0; look < 2; ++look) {
    TbsSkinData* data = look == 0 ? sd : nullptr;
    const int y = 150 + look * 80;
    auto* l = TComponent::Create<TbsSkinLabel>(form);
    l->SetBounds(12, y, 150, 24);
    l->SetCaption("输出文件夹");
    l->SetParent(form);
    l->SetSkinData(data);
    auto* p = TComponent::Create<TbsSkinStatusPanel>(form);
    p->SetBounds(176, y, 200, 24);
    p->SetCaption("就绪：3 个文件");
    p->SetParent(form);
    p->SetSkinData(data);
    auto* s = TComponent::Create<TbsSkinStdLabel>(form);
    s->SetBounds(392, y + 4, 120, 20);
    s->SetCaption("标准标签");
    s->SetParent(form);
    s->SetSkinData(data);
    auto* d = TComponent::Create<TbsSkinStdLabel>(form);
    d->SetBounds(392, y + 28, 120, 20);
    d->SetCaption("禁用的标签");
    d->SetParent(form);
    d->SetEnabled(false);
    d->SetSkinData(data);
    auto* v = TComponent::Create<TbsSkinBevel>(form);
    v->SetBounds(520, y, 25, 30);
    v->SetDividerMode(true);
    v->SetParent(form);
    v->SetSkinData(data);
    auto* h = TComponent::Create<TbsSkinBevel>(form);
    h->SetBounds(556, y, 120, 30);
    h->SetShape(bsFrame);
    h->SetParent(form);
    h->SetSkinData(data);
    auto* m = TComponent::Create<TbsSkinMenuButton>(form);
    m->SetBounds(12, y + 34, 110, 28);
    m->SetCaption("添加");
    m->SetSkinDataName("resizebutton");
    m->SetParent(form);
    m->SetSkinData(data);
    auto* popup = TComponent::Create<TPopupMenu>(form);
    m->SetSkinPopupMenu(popup);
    auto* t = TComponent::Create<TbsSkinMenuButton>(form);
    t->SetBounds(136, y + 34, 110, 28);
    t->SetCaption("打开");
    t->SetSkinDataName("resizebutton");
    t->SetTrackButtonMode(true);
    t->SetParent(form);
    t->SetSkinData(data);
    t->SetSkinPopupMenu(popup);
    t->Perform(CM_MOUSEENTER, 0, 0);
    auto* g = TComponent::Create<TbsSkinLabel>(form);
    g->SetBounds(260, y + 34, 120, 30);
    g->SetCaption(look == 0 ? "阴影标签" : "倒影标签");
    g->SetTransparent(true);
    g->SetAlignment(taCenter);
    g->SetShadowEffect(look == 0);
    g->SetReflectionEffect(look == 1);
    g->SetShadowColor(testskin::Rgb(0x2F, 0x7B, 0xE0));
    g->SetParent(form);
    g->SetSkinData(data);
    auto* big = TComponent::Create<TbsSkinButton>(form);
    big->SetUseSkinSize(false);
    big->SetBounds(556, y + 36, 130, 40);
    big->SetCaption("开始转换");
    big->SetParent(form);
    big->SetSkinData(data);
  }
  form->Repaint();
  ProcessMessages();
  // The form's own picture, then each child window's over it.
  if (auto whole = testkit::Grab(form->Handle())) {
    for (int i = 0; i < form->ControlCount(); ++i) {
      auto* w = dynamic_cast<TWinControl*>(form->Controls(i));
      if (!w || w == edit || !w->HandleAllocated()) continue;
      if (auto part = testkit::Grab(w->Handle())) whole->Canvas()->Draw(w->Left(), w->Top(), part.get());
    }
    c->CopyRect({0, 140, 700, 340}, whole->Canvas(), {0, 140, 700, 340});
  }
  // TOLVANE_GRAB_ZOOM=n writes the picture n times larger, to judge single pixels.
  testkit::SaveGrabPng(*shot, out, testkit::GrabZoom());
}

}  // namespace
