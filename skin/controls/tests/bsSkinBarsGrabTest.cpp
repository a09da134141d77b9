// Run by hand to look at the panels and bars: writes a PNG to $TOLVANE_GRAB_PNG, e.g.
//   xvfb-run -a env QT_QPA_PLATFORM=xcb TOLVANE_GRAB_PNG=/tmp/bars.png skin_controls_tests
//     --gtest_also_run_disabled_tests --gtest_filter='SkinBarsGrab.*'
// Left column: the test skin (with the bar elements below), or the skin file $TOLVANE_GRAB_SKIN
// (a .skn container) when set; right column: the default look.
// Rows: a scrolling tool bar with the "添加" menu speed button, a status bar with panels and a
// grip, group boxes, buttons bars with their arrows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/controls/Menus.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/GrabKit.h"
#include "skin/controls/bsSkinBevel.h"
#include "skin/controls/bsSkinButtonsBar.h"
#include "skin/controls/bsSkinLabels.h"
#include "skin/controls/bsSkinMenuSpeedButton.h"
#include "skin/controls/bsSkinStatusBar.h"
#include "skin/controls/bsSkinToolBar.h"
#include "skin/controls/tests/TestSkin.h"
#include "skin/core/bsSkinPanelElements.h"

using namespace pl;
using namespace skin;

namespace {

using testskin::Mix;
using testskin::Rgb;

// A vertical gradient face with a 1-pixel border on the given sides.
void Gradient(TCanvas* c, const TRect& r, TColor top, TColor bottom, TColor border, bool t, bool b, bool lr) {
  for (int y = r.Top; y < r.Bottom; ++y) {
    const double k = r.Height() > 1 ? static_cast<double>(y - r.Top) / (r.Height() - 1) : 0;
    c->Brush()->SetColor(Mix(top, bottom, k));
    c->FillRect({r.Left, y, r.Right, y + 1});
  }
  c->Brush()->SetColor(border);
  if (t) c->FillRect({r.Left, r.Top, r.Right, r.Top + 1});
  if (b) c->FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom});
  if (lr) {
    c->FillRect({r.Left, r.Top, r.Left + 1, r.Bottom});
    c->FillRect({r.Right - 1, r.Top, r.Right, r.Bottom});
  }
}

std::unique_ptr<TbsDataSkinPanelControl> Panel(const String& name, const TRect& r, int l, int t, int rr, int b) {
  auto e = std::make_unique<TbsDataSkinPanelControl>(name);
  e->PictureIndex = 2;
  e->SkinRect = r;
  const int w = r.Width(), h = r.Height();
  e->LTPoint = {l, t};
  e->RTPoint = {w - rr, t};
  e->LBPoint = {l, h - b};
  e->RBPoint = {w - rr, h - b};
  e->ClRect = {l, t, w - rr, h - b};
  e->StretchEffect = true;
  e->LeftStretch = e->TopStretch = e->RightStretch = e->BottomStretch = true;
  e->FontName = "Tahoma";
  e->FontHeight = 12;
  e->FontColor = Rgb(0x1E, 0x2A, 0x3A);
  e->Alignment = taLeftJustify;
  return e;
}

// The test skin plus a picture of bar faces and the elements of tool bars, status bars, group
// boxes, panels and tool buttons.
TbsSkinData* MakeBarsSkin(TComponent* owner) {
  TbsSkinData* sd = testskin::MakeSkin(owner);
  auto pic = std::make_unique<TBitmap>();
  pic->SetSize(200, 120);
  TCanvas* c = pic->Canvas();
  c->Brush()->SetColor(testskin::kBackground);
  c->FillRect({0, 0, 200, 120});
  const TColor line = Rgb(0xA9, 0xB8, 0xCC);
  Gradient(c, {0, 0, 60, 40}, Rgb(0xFD, 0xFE, 0xFF), Rgb(0xDD, 0xE6, 0xF1), line, false, true, false);  // tool bar
  Gradient(c, {60, 0, 120, 22}, Rgb(0xE9, 0xEF, 0xF6), Rgb(0xD6, 0xE0, 0xEC), line, true, false, false);  // status
  // Group box: a caption band over a framed area.
  Gradient(c, {0, 40, 80, 100}, Rgb(0xFB, 0xFC, 0xFE), Rgb(0xFB, 0xFC, 0xFE), line, true, true, true);
  Gradient(c, {1, 41, 79, 62}, Rgb(0xF3, 0xF7, 0xFC), Rgb(0xDE, 0xE8, 0xF4), line, false, true, false);
  // Plain panel.
  Gradient(c, {80, 40, 140, 100}, Rgb(0xFB, 0xFC, 0xFE), Rgb(0xF3, 0xF6, 0xFA), line, true, true, true);
  // Check box pictures (13 × 13): checked at (140, 40), unchecked at (160, 40).
  for (int k = 0; k < 2; ++k) {
    const TRect box{140 + k * 20, 40, 153 + k * 20, 53};
    Gradient(c, box, Rgb(0xFF, 0xFF, 0xFF), Rgb(0xE8, 0xEE, 0xF5), Rgb(0x7F, 0x95, 0xB3), true, true, true);
    if (k == 0) {
      c->Pen()->SetColor(Rgb(0x1F, 0x5F, 0xB8));
      c->Pen()->SetWidth(2);
      c->MoveTo(box.Left + 3, box.Top + 6);
      c->LineTo(box.Left + 5, box.Top + 9);
      c->LineTo(box.Left + 10, box.Top + 3);
      c->Pen()->SetWidth(1);
    }
  }
  sd->FActivePictures.push_back(std::move(pic));

  sd->CtrlList.push_back(Panel("toolpanel", {0, 0, 60, 40}, 2, 2, 2, 2));
  sd->CtrlList.push_back(Panel("statusbar", {60, 0, 120, 22}, 2, 3, 2, 2));
  auto group = Panel("groupbox", {0, 40, 80, 100}, 4, 24, 4, 4);
  group->CaptionRect = {6, 1, 74, 21};
  group->CheckImageRect = {140, 40, 153, 53};
  group->UnCheckImageRect = {160, 40, 173, 53};
  sd->CtrlList.push_back(std::move(group));
  sd->CtrlList.push_back(Panel("panel", {80, 40, 140, 100}, 3, 3, 3, 3));
  for (const char* name : {"toolbutton", "resizetoolbutton"}) {
    auto b = std::make_unique<TbsDataSkinMenuButtonControl>(name);
    testskin::SetButtonElement(*b);
    sd->CtrlList.push_back(std::move(b));
  }
  return sd;
}

// 24 × 24 pictures: coloured rounded tiles with a white mark.
TCustomImageList* MakeIcons(TComponent* owner) {
  auto* list = TComponent::Create<TCustomImageList>(owner, 24, 24);
  const TColor colours[] = {Rgb(0x2F, 0x7B, 0xE0), Rgb(0x3C, 0xA5, 0x5C), Rgb(0xE0, 0x8A, 0x2F),
                            Rgb(0xC8, 0x3E, 0x4A), Rgb(0x7A, 0x55, 0xC8), Rgb(0x2F, 0xA8, 0xB0),
                            Rgb(0x55, 0x66, 0x77), Rgb(0xD0, 0x5A, 0x9E)};
  for (TColor col : colours) {
    TBitmap b;
    b.SetSize(24, 24);
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x) {
        const double cover = testskin::Coverage(x, y, 24, 24, 5, 1);
        TColor px = Mix(clFuchsia, Mix(col, clWhite, 0.25 * (1 - y / 23.0)), cover > 0.5 ? 1.0 : 0.0);
        const double dx = x - 11.5, dy = y - 11.5;
        if (cover > 0.5 && std::hypot(dx, dy) < 5.5) px = Mix(px, clWhite, 0.9);
        b.Canvas()->SetPixels(x, y, px);
      }
    list->AddMasked(&b, clFuchsia);
  }
  return list;
}

// The window's picture with every child window's drawn over it, recursively.
std::unique_ptr<TBitmap> GrabTree(TWinControl* w) {
  auto whole = testkit::Grab(w->Handle());
  if (!whole) return whole;
  const TPoint origin = w->ClientOrigin();
  RECT wr;
  GetWindowRect(w->Handle(), &wr);
  const int ox = origin.X - wr.Left, oy = origin.Y - wr.Top;
  for (int i = 0; i < w->ControlCount(); ++i) {
    auto* child = dynamic_cast<TWinControl*>(w->Controls(i));
    if (!child || !child->HandleAllocated() || !child->Visible()) continue;
    RECT cr;
    GetWindowRect(child->Handle(), &cr);
    if (auto part = GrabTree(child)) whole->Canvas()->Draw(cr.Left - wr.Left, cr.Top - wr.Top, part.get());
  }
  (void)ox;
  (void)oy;
  return whole;
}

class SkinBarsGrab : public testkit::ControlTest {};

TEST_F(SkinBarsGrab, DISABLED_ToolBarStatusBarGroupBoxAndButtonsBar) {
  const char* out = std::getenv("TOLVANE_GRAB_PNG");
  if (!out) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  TForm* form = testkit::ShowBareForm(20, 20, 760, 540, testskin::kBackground);
  TbsSkinData* sd = nullptr;
  if (const char* skin = std::getenv("TOLVANE_GRAB_SKIN")) {
    sd = TComponent::Create<TbsSkinData>(form);
    sd->LoadFromCompressedFile(skin);
    ASSERT_FALSE(sd->Empty) << skin;
    form->SetColor(sd->SkinColors()->cBtnFace());
  } else {
    sd = MakeBarsSkin(form);
  }
  sd->FEnableSkinEffects = false;
  TCustomImageList* icons = MakeIcons(form);
  auto* popup = TComponent::Create<TPopupMenu>(form);

  const char* tools[] = {"转换", "暂停", "停止", "播放", "截图", "设置", "信息"};
  for (int look = 0; look < 2; ++look) {
    TbsSkinData* data = look == 0 ? sd : nullptr;
    const int x0 = 10 + look * 375;
    // Tool bar: "添加" menu speed button, speed buttons and a divider; too wide, so it scrolls.
    auto* bar = TComponent::Create<TbsSkinToolBar>(form);
    bar->SetBounds(x0, 10, 360, 62);
    bar->SetParent(form);
    bar->SetImages(icons);
    bar->SetShowCaptions(true);
    auto* add = TComponent::Create<TbsSkinMenuSpeedButton>(form);
    add->SetSkinDataName("resizetoolbutton");
    add->SetParent(bar);
    add->SetBounds(4, 0, 70, 54);
    add->SetCaption("添加");
    add->SetImageIndex(0);
    add->SetLayout(blGlyphTop);
    add->SetSkinPopupMenu(popup);
    int x = 78;
    auto* bevel = TComponent::Create<TbsSkinBevel>(form);
    bevel->SetParent(bar);
    bevel->SetDividerMode(true);
    bevel->SetBounds(x, 0, 8, 44);
    x += 10;
    for (int i = 0; i < 7; ++i) {
      auto* b = TComponent::Create<TbsSkinSpeedButton>(form);
      b->SetSkinDataName("toolbutton");
      b->SetParent(bar);
      b->SetBounds(x, 0, 54, 54);
      b->SetCaption(tools[i]);
      b->SetImageIndex(i + 1);
      b->SetLayout(blGlyphTop);
      b->SetFlat(i != 1);
      if (i == 1) b->Perform(CM_MOUSEENTER, 0, 0);
      if (i == 4) b->SetEnabled(false);
      x += 56;
    }
    bar->SetSkinData(data);
    bar->SetCanScroll(true);

    // Status bar with two panels and a grip.
    auto* host = TComponent::Create<TbsSkinPanel>(form);
    host->SetBounds(x0, 84, 360, 60);
    host->SetBorderStyle(bvFrame);
    host->SetParent(form);
    host->SetSkinData(data);
    auto* status = TComponent::Create<TbsSkinStatusBar>(form);
    status->SetParent(host);
    status->SetHeight(23);
    status->SetSizeGrip(true);
    auto* p1 = TComponent::Create<TbsSkinStatusPanel>(form);
    p1->SetParent(status);
    p1->SetBounds(3, 2, 170, 19);
    p1->SetCaption("就绪：3 个文件");
    auto* p2 = TComponent::Create<TbsSkinStatusPanel>(form);
    p2->SetParent(status);
    p2->SetBounds(176, 2, 140, 19);
    p2->SetCaption("已完成 42%");
    status->SetSkinData(data);

    // Group boxes: a plain one and one with a check box.
    auto* group = TComponent::Create<TbsSkinGroupBox>(form);
    group->SetBounds(x0, 156, 175, 110);
    group->SetCaption("媒体信息");
    group->SetParent(form);
    auto* lbl = TComponent::Create<TbsSkinStdLabel>(form);
    lbl->SetParent(group);
    lbl->SetBounds(12, 34, 150, 18);
    lbl->SetCaption("时长：00:03:25");
    auto* lbl2 = TComponent::Create<TbsSkinStdLabel>(form);
    lbl2->SetParent(group);
    lbl2->SetBounds(12, 56, 150, 18);
    lbl2->SetCaption("分辨率：1280×720");
    group->SetSkinData(data);
    lbl->SetSkinData(data);
    lbl2->SetSkinData(data);
    auto* checked = TComponent::Create<TbsSkinGroupBox>(form);
    checked->SetBounds(x0 + 185, 156, 175, 110);
    checked->SetCaption("视频设置");
    checked->SetCheckedMode(true);
    checked->SetRollUpMode(true);
    checked->SetParent(form);
    auto* lbl3 = TComponent::Create<TbsSkinStdLabel>(form);
    lbl3->SetParent(checked);
    lbl3->SetBounds(12, 34, 150, 18);
    lbl3->SetCaption("比特率 768 kbps");
    checked->SetSkinData(data);
    lbl3->SetSkinData(data);
    checked->SetChecked(look == 0);

    // Buttons bar with two sections; too many items, so the arrows show.
    auto* bb = TComponent::Create<TbsSkinButtonsBar>(form);
    bb->SetAlign(alNone);
    bb->SetItemHeight(62);
    bb->SetItemImages(icons);
    bb->SetSectionButtonSkinDataName("toolbutton");
    bb->SetShowSelectedItem(true);
    TbsButtonBarSection* s = bb->Sections()->Add();
    s->SetText("视频类别");
    s->SetImageIndex(-1);
    const char* cats[] = {"Apple视频", "MP4视频", "iPhone视频", "iPad视频", "H.264视频", "AVI视频"};
    for (int i = 0; i < 6; ++i) {
      TbsButtonBarItem* it = s->Items()->Add();
      it->SetText(cats[i]);
      it->SetImageIndex(i);
    }
    bb->Sections()->Add()->SetText("音频类别");
    bb->SetBounds(x0, 278, 145, 250);
    bb->SetParent(form);
    bb->SetSkinDataName(look == 0 ? "panel" : "panel");
    bb->HandleNeeded();
    bb->SetSkinData(data);
    // Item 1 selected, then item 4 while out of view; one step down shows items 1 to 3, all up.
    bb->SetItemIndex(0, 1);
    bb->SetItemIndex(0, 4);
    bb->ScrollDown();

    // A plain panel beside it.
    auto* plain = TComponent::Create<TbsSkinPanel>(form);
    plain->SetBounds(x0 + 160, 278, 200, 250);
    plain->SetCaptionMode(true);
    plain->SetCaption("输出设置");
    plain->SetSkinDataName("groupbox");
    plain->SetParent(form);
    plain->SetSkinData(data);
  }
  form->Repaint();
  ProcessMessages();
  auto shot = GrabTree(form);
  ASSERT_TRUE(shot);
  testkit::SaveGrabPng(*shot, out, testkit::GrabZoom());
}

}  // namespace
