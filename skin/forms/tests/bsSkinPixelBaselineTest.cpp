// The pixel baseline of the skinned controls: every control of skin/controls (and the menu bar,
// the ribbon and the MDI tabs bar) in each state it has, in each of the seven program skins and in the default
// look, rendered offscreen and reduced to a hash that must match the pinned table in PixelBaseline.inc. A change to the
// painting that is meant re-pins the table:
//   skin/forms/tests/pin-pixels [build folder, default build-test]
// which runs this test with $TOLVANE_PIN_PIXELS naming the file to write. With $TOLVANE_PIXEL_PNGS
// naming a folder, each picture is also written there (skin_control_state.png) to be looked at.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/Assets.h"
#include "platform/controls/Menus.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/GrabKit.h"
#include "skin/controls/bsSkinBevel.h"
#include "skin/controls/bsSkinButton.h"
#include "skin/controls/bsSkinCheckRadio.h"
#include "skin/controls/bsSkinComboBox.h"
#include "skin/controls/bsSkinEdit.h"
#include "skin/controls/bsSkinLabels.h"
#include "skin/controls/bsSkinListBox.h"
#include "skin/controls/bsSkinListView.h"
#include "skin/controls/bsSkinMenuButton.h"
#include "skin/controls/bsSkinMenuSpeedButton.h"
#include "skin/controls/bsSkinPageControl.h"
#include "skin/controls/bsSkinPanel.h"
#include "skin/controls/bsSkinScrollBar.h"
#include "skin/controls/bsSkinSlider.h"
#include "skin/controls/bsSkinSpeedButton.h"
#include "skin/controls/bsSkinStatusBar.h"
#include "skin/controls/bsSkinTabs.h"
#include "skin/controls/bsSkinToolBar.h"
#include "skin/controls/bsSkinTreeView.h"
#include "skin/controls/bsSkinUpDown.h"
#include "skin/forms/bsRibbon.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/bsSkinMDITabsBar.h"
#include "skin/forms/bsSkinMainMenuBar.h"

using namespace pl;
using namespace skin;

namespace {

const std::map<std::string, std::string> kPinnedPixels = {
#include "skin/forms/tests/PixelBaseline.inc"
};

// An MDI main form owned by F with a tabs bar of 300 × 21 along its top and one tab for each of
// three children (owned by F as well, so that the case's clean-up takes them), the first marked
// active: the application's main form is the grab form, so the bar's own lookup of the active
// child finds none.
TbsSkinMDITabsBar* PixelMDITabsBar(TForm* F, TbsSkinData* Sd) {
  auto* mdi = TCustomForm::Create<TForm>(F);
  mdi->SetBorderStyle(bsNone);
  mdi->SetFormStyle(fsMDIForm);
  mdi->SetBounds(20, 200, 330, 150);
  mdi->Show();
  auto* bar = TComponent::Create<TbsSkinMDITabsBar>(mdi);
  bar->SetBounds(0, 0, 300, 21);
  bar->SetParent(mdi);
  bar->SetSkinData(Sd);
  for (const char* cap : {"片头.mp4", "访谈.avi", "片尾.mkv"}) {
    TForm* child = TCustomForm::Create<TForm>(F);
    child->SetCaption(cap);
    child->SetFormStyle(fsMDIChild);
    child->SetBounds(0, 0, 200, 100);
    child->Show();
    bar->AddTab(child);
  }
  bar->Tabs(0)->Active = true;
  return bar;
}

// 64-bit FNV-1a over the size and the RGB of each pixel of R within B.
std::string PixelBaselineHash(TBitmap& B, const TRect& R) {
  std::uint64_t h = 14695981039346656037ull;
  const auto mix = [&h](std::uint32_t V) {
    for (int i = 0; i < 4; ++i) {
      h ^= (V >> (i * 8)) & 0xFF;
      h *= 1099511628211ull;
    }
  };
  mix(static_cast<std::uint32_t>(R.Width()));
  mix(static_cast<std::uint32_t>(R.Height()));
  for (int y = R.Top; y < R.Bottom; ++y)
    for (int x = R.Left; x < R.Right; ++x) mix(static_cast<std::uint32_t>(ColorToRGB(B.Canvas()->Pixels(x, y))));
  char s[17];
  std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(h));
  return s;
}

using TPixelState = std::pair<const char*, std::function<void(TControl*)>>;
struct TPixelCase {
  const char* Control;
  // Makes the control on F in skin Sd, placed and shown.
  std::function<TControl*(TForm* F, TbsSkinData* Sd)> Make;
  std::vector<TPixelState> States;
};

void PixelHot(TControl* C) { C->Perform(CM_MOUSEENTER, 0, 0); }
// A left press at (X, Y) of C and its release.
void PixelPress(TControl* C, int X, int Y) {
  C->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(X, Y));
  C->Perform(WM_LBUTTONUP, 0, MAKELPARAM(X, Y));
}
// The hot fade caught two steps in (the skin's effects on for this case only).
template <class T>
void PixelMorphMidway(TControl* C) {
  auto* b = static_cast<T*>(C);
  if (b->SkinData()) b->SkinData()->FEnableSkinEffects = true;
  b->GetSkinData();
  PixelHot(C);
  static_cast<FakeClock&>(CurrentClock()).Advance(40);
  ProcessMessages();
}
// A glyph strip of four cells (normal, disabled, down, hot), each a different colour on the
// transparent fuchsia, laid out by ALayout on the button.
template <class T>
void PixelGlyph(TControl* C, TbsButtonLayout ALayout) {
  TBitmap g;
  g.SetSize(64, 16);
  g.Canvas()->Brush()->SetColor(clFuchsia);
  g.Canvas()->FillRect({0, 0, 64, 16});
  const TColor cells[] = {TColor(0x00A05000), clGray, TColor(0x000000C0), TColor(0x0000A000)};
  for (int i = 0; i < 4; ++i) {
    g.Canvas()->Brush()->SetColor(cells[i]);
    g.Canvas()->FillRect({i * 16 + 3, 3, i * 16 + 13, 13});
  }
  auto* b = static_cast<T*>(C);
  b->SetGlyph(&g);
  b->SetNumGlyphs(4);
  b->SetLayout(ALayout);
  PixelHot(C);
}

// A menu that stays open until closed, as the skinned popup menu does.
class TPixelHeldMenu : public TPopupMenu, public TbsRectPopupMenu {
 public:
  PL_CLASS(TPixelHeldMenu, TPopupMenu)
  using TPopupMenu::TPopupMenu;
  void PopupFromRect2(TControl*, const TRect&, bool) override {}
};

// A menu button with a held menu, pressed at (X, Y): the menu stays open.
void PixelMenuOpen(TControl* C, int X, int Y = 10) {
  auto* held = TComponent::Create<TPixelHeldMenu>(C->Owner());
  if (auto* m = dynamic_cast<TbsSkinMenuButton*>(C))
    m->SetSkinPopupMenu(held);
  else
    static_cast<TbsSkinMenuSpeedButton*>(C)->SetSkinPopupMenu(held);
  PixelHot(C);
  PixelPress(C, X, Y);
}
// Hot, then down.
template <class T>
void PixelHotDown(TControl* C) {
  PixelHot(C);
  static_cast<T*>(C)->SetDown(true);
}
// Split, with the menu opened from the drop strip.
template <class T>
void PixelTrackOpen(TControl* C) {
  static_cast<T*>(C)->SetTrackButtonMode(true);
  PixelMenuOpen(C, C->Width() - 5);
}
void PixelOpen(TControl* C) { PixelMenuOpen(C, 20); }
void PixelDisabled(TControl* C) { C->SetEnabled(false); }
void PixelFocused(TControl* C) { static_cast<TWinControl*>(C)->SetFocus(); }

template <class T>
T* PixelMake(TForm* F, int W, int H) {
  auto* c = TComponent::Create<T>(F);
  c->SetBounds(8, 8, W, H);
  c->SetParent(F);
  return c;
}
// PixelMake in skin Sd.
template <class T>
T* PixelSkinned(TForm* F, TbsSkinData* Sd, int W, int H) {
  T* c = PixelMake<T>(F, W, H);
  c->SetSkinData(Sd);
  return c;
}
// PixelMake with Caption, then skin Sd.
template <class T>
T* PixelCaptioned(TForm* F, TbsSkinData* Sd, int W, int H, const char* Caption) {
  T* c = PixelMake<T>(F, W, H);
  c->SetCaption(Caption);
  c->SetSkinData(Sd);
  return c;
}

std::vector<TPixelCase> PixelCases() {
  const TPixelState normal{"normal", [](TControl*) {}};
  const TPixelState hot{"hot", PixelHot};
  const TPixelState disabled{"disabled", PixelDisabled};
  const TPixelState focused{"focused", PixelFocused};
  const TPixelState boxChecked{"checked", [](TControl* c) { static_cast<TbsSkinCheckRadioBox*>(c)->SetChecked(true); }};
  return {
      {"button",
       [](TForm* f, TbsSkinData* sd) { return PixelCaptioned<TbsSkinButton>(f, sd, 96, 28, "转换"); },
       {normal, hot,
        {"down", PixelHotDown<TbsSkinButton>},
        disabled, focused, {"default", [](TControl* c) { static_cast<TbsSkinButton*>(c)->SetDefault(true); }},
        {"down-out", [](TControl* c) { static_cast<TbsSkinButton*>(c)->SetDown(true); }},
        {"group-down",
         [](TControl* c) {
           auto* b = static_cast<TbsSkinButton*>(c);
           b->SetGroupIndex(1);
           b->SetDown(true);
         }},
        {"checked",
         [](TControl* c) {
           static_cast<TbsSkinButton*>(c)->SetCheckedMode(true);
           PixelPress(c, 10, 10);
         }},
        {"morph", PixelMorphMidway<TbsSkinButton>},
        {"glyph-hot", [](TControl* c) { PixelGlyph<TbsSkinButton>(c, blGlyphRight); }}}},
      {"speedbutton",
       [](TForm* f, TbsSkinData* sd) { return PixelCaptioned<TbsSkinSpeedButton>(f, sd, 80, 26, "播放"); },
       {normal, hot,
        {"down", PixelHotDown<TbsSkinSpeedButton>},
        disabled,
        {"checked",
         [](TControl* c) {
           auto* b = static_cast<TbsSkinSpeedButton*>(c);
           b->SetGroupIndex(1);
           b->SetDown(true);
         }},
        {"flat", [](TControl* c) { static_cast<TbsSkinSpeedButton*>(c)->SetFlat(true); }},
        {"flat-hot",
         [](TControl* c) {
           static_cast<TbsSkinSpeedButton*>(c)->SetFlat(true);
           PixelHot(c);
         }},
        {"down-out", [](TControl* c) { static_cast<TbsSkinSpeedButton*>(c)->SetDown(true); }},
        {"checked-hot",
         [](TControl* c) {
           static_cast<TbsSkinSpeedButton*>(c)->SetCheckedMode(true);
           PixelHot(c);
           PixelPress(c, 10, 10);
         }},
        {"group-pressed",
         [](TControl* c) {
           static_cast<TbsSkinSpeedButton*>(c)->SetGroupIndex(2);
           PixelHot(c);
           PixelPress(c, 10, 10);
           c->Perform(CM_MOUSELEAVE, 0, 0);
         }},
        {"flat-down",
         [](TControl* c) {
           static_cast<TbsSkinSpeedButton*>(c)->SetFlat(true);
           PixelHot(c);
           static_cast<TbsSkinSpeedButton*>(c)->SetDown(true);
         }},
        {"transparent", [](TControl* c) { static_cast<TbsSkinSpeedButton*>(c)->SetTransparent(true); }},
        {"morph", PixelMorphMidway<TbsSkinSpeedButton>},
        {"glyph-hot", [](TControl* c) { PixelGlyph<TbsSkinSpeedButton>(c, blGlyphTop); }}}},
      {"menubutton",
       [](TForm* f, TbsSkinData* sd) {
         auto* m = PixelMake<TbsSkinMenuButton>(f, 110, 28);
         m->SetCaption("添加");
         m->SetSkinDataName("resizebutton");
         m->SetSkinData(sd);
         m->SetSkinPopupMenu(TComponent::Create<TPopupMenu>(f));
         return m;
       },
       {normal, hot, disabled,
        {"track-hot",
         [](TControl* c) {
           static_cast<TbsSkinMenuButton*>(c)->SetTrackButtonMode(true);
           PixelHot(c);
         }},
        {"down", PixelHotDown<TbsSkinMenuButton>},
        {"open", PixelOpen},
        {"track-open", PixelTrackOpen<TbsSkinMenuButton>},
        {"track-main-pressed",
         [](TControl* c) {
           static_cast<TbsSkinMenuButton*>(c)->SetTrackButtonMode(true);
           PixelHot(c);
           c->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
         }}}},
      {"toolmenubutton",
       [](TForm* f, TbsSkinData* sd) { return PixelCaptioned<TbsSkinMenuButton>(f, sd, 110, 28, "导出"); },
       {normal, hot,
        {"down", PixelHotDown<TbsSkinMenuButton>},
        {"open", PixelOpen},
        {"track-open", PixelTrackOpen<TbsSkinMenuButton>}}},
      {"toolnamemenubutton",
       [](TForm* f, TbsSkinData* sd) {
         auto* m = PixelMake<TbsSkinMenuButton>(f, 110, 28);
         m->SetCaption("工具");
         m->SetSkinDataName("toolbutton");
         m->SetSkinData(sd);
         return m;
       },
       {normal, hot,
        {"track-open", PixelTrackOpen<TbsSkinMenuButton>}}},
      {"menuspeedbutton",
       [](TForm* f, TbsSkinData* sd) {
         auto* m = PixelMake<TbsSkinMenuSpeedButton>(f, 90, 26);
         m->SetCaption("打开");
         m->SetSkinData(sd);
         m->SetSkinPopupMenu(TComponent::Create<TPopupMenu>(f));
         return m;
       },
       {normal, hot, disabled,
        {"down", PixelHotDown<TbsSkinMenuSpeedButton>},
        {"open", PixelOpen},
        {"track-open", PixelTrackOpen<TbsSkinMenuSpeedButton>},
        {"flat", [](TControl* c) { static_cast<TbsSkinMenuSpeedButton*>(c)->SetFlat(true); }},
        {"flat-hot",
         [](TControl* c) {
           static_cast<TbsSkinMenuSpeedButton*>(c)->SetFlat(true);
           PixelHot(c);
         }},
        {"newstyle-bottom-open",
         [](TControl* c) {
           auto* m = static_cast<TbsSkinMenuSpeedButton*>(c);
           m->SetHeight(40);
           m->SetNewStyle(true);
           m->SetTrackPosition(bstpBottom);
           m->SetTrackButtonMode(true);
           PixelMenuOpen(c, 20, 35);
         }},
        {"newstyle-arrow-hot",
         [](TControl* c) {
           auto* m = static_cast<TbsSkinMenuSpeedButton*>(c);
           m->SetNewStyle(true);
           m->FDrawStandardArrow = true;
           m->SetTrackButtonMode(true);
           PixelHot(c);
         }}}},
      {"checkbox",
       [](TForm* f, TbsSkinData* sd) { return PixelCaptioned<TbsSkinCheckRadioBox>(f, sd, 120, 22, "完成后关机"); },
       {normal, hot, boxChecked, disabled, focused}},
      {"radiobox",
       [](TForm* f, TbsSkinData* sd) {
         auto* b = PixelMake<TbsSkinCheckRadioBox>(f, 120, 22);
         b->SetRadio(true);
         b->SetCaption("高质量");
         b->SetSkinData(sd);
         return b;
       },
       {normal, boxChecked, disabled}},
      {"edit",
       [](TForm* f, TbsSkinData* sd) {
         auto* e = PixelMake<TbsSkinEdit>(f, 120, 22);
         e->SetText("文本");
         e->SetSkinData(sd);
         return e;
       },
       {normal, disabled}},
      {"combobox",
       [](TForm* f, TbsSkinData* sd) { return PixelSkinned<TbsSkinComboBox>(f, sd, 140, 22); },
       {normal, disabled}},
      {"listbox",
       [](TForm* f, TbsSkinData* sd) {
         auto* l = PixelMake<TbsSkinListBox>(f, 140, 80);
         l->Items()->Add("默认经典");
         l->Items()->Add("蓝色风格");
         l->SetSkinData(sd);
         return l;
       },
       {normal, disabled}},
      {"panel",
       [](TForm* f, TbsSkinData* sd) { return PixelSkinned<TbsSkinPanel>(f, sd, 120, 60); },
       {normal}},
      {"groupbox",
       [](TForm* f, TbsSkinData* sd) { return PixelCaptioned<TbsSkinGroupBox>(f, sd, 150, 80, "输出"); },
       {normal}},
      {"scrollbar",
       [](TForm* f, TbsSkinData* sd) {
         auto* s = PixelMake<TbsSkinScrollBar>(f, 180, 18);
         s->SetRange(0, 100, 30, 20);
         s->SetSkinData(sd);
         return s;
       },
       {normal, disabled}},
      {"slider",
       [](TForm* f, TbsSkinData* sd) {
         auto* s = PixelMake<TbsSkinSlider>(f, 200, 31);
         s->SetSkinData(sd);
         s->SetValue(40);
         return s;
       },
       {normal, disabled}},
      {"updown",
       [](TForm* f, TbsSkinData* sd) { return PixelSkinned<TbsSkinUpDown>(f, sd, 18, 24); },
       {normal, disabled}},
      {"label",
       [](TForm* f, TbsSkinData* sd) { return PixelCaptioned<TbsSkinLabel>(f, sd, 150, 24, "输出文件夹"); },
       {normal, disabled}},
      {"stdlabel",
       [](TForm* f, TbsSkinData* sd) { return PixelCaptioned<TbsSkinStdLabel>(f, sd, 120, 20, "标准标签"); },
       {normal, disabled}},
      {"statuspanel",
       [](TForm* f, TbsSkinData* sd) { return PixelCaptioned<TbsSkinStatusPanel>(f, sd, 200, 24, "就绪：3 个文件"); },
       {normal}},
      {"bevel",
       [](TForm* f, TbsSkinData* sd) {
         auto* b = PixelMake<TbsSkinBevel>(f, 120, 30);
         b->SetShape(bsFrame);
         b->SetSkinData(sd);
         return b;
       },
       {normal, {"divider", [](TControl* c) { static_cast<TbsSkinBevel*>(c)->SetDividerMode(true); }}}},
      {"statusbar",
       [](TForm* f, TbsSkinData* sd) {
         auto* s = PixelMake<TbsSkinStatusBar>(f, 260, 23);
         s->SetSizeGrip(true);
         auto* p = TComponent::Create<TbsSkinStatusPanel>(f);
         p->SetParent(s);
         p->SetBounds(3, 2, 170, 19);
         p->SetCaption("已完成 42%");
         s->SetSkinData(sd);
         return s;
       },
       {normal}},
      {"toolbar",
       [](TForm* f, TbsSkinData* sd) {
         auto* bar = PixelMake<TbsSkinToolBar>(f, 240, 40);
         for (int i = 0; i < 3; ++i) {
           auto* b = TComponent::Create<TbsSkinSpeedButton>(f);
           b->SetSkinDataName("toolbutton");
           b->SetParent(bar);
           b->SetBounds(4 + i * 60, 0, 56, 34);
           b->SetCaption(i == 0 ? "添加" : i == 1 ? "删除" : "开始");
           b->SetFlat(i != 1);
           if (i == 2) b->SetEnabled(false);
         }
         bar->SetSkinData(sd);
         return bar;
       },
       {normal, {"hot", [](TControl* c) { PixelHot(static_cast<TWinControl*>(c)->Controls(0)); }}}},
      {"pagecontrol",
       [](TForm* f, TbsSkinData* sd) {
         auto* pc = PixelMake<TbsSkinPageControl>(f, 240, 100);
         for (const char* cap : {"视频格式", "音频格式"}) {
           auto* s = TComponent::Create<TbsSkinTabSheet>(f);
           s->SetCaption(cap);
           s->SetPageControl(pc);
         }
         pc->SetSkinData(sd);
         pc->SetActivePageIndex(0);
         return pc;
       },
       {normal,
        {"hot",
         [](TControl* c) {
           auto* pc = static_cast<TbsSkinPageControl*>(c);
           const TRect r = pc->TabItemRect(1);
           pc->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(r.Left + r.Width() / 2, r.Top + r.Height() / 2));
         }}}},
      {"menubar",
       [](TForm* f, TbsSkinData* sd) {
         auto* menu = TComponent::Create<TMainMenu>(f);
         for (const char* cap : {"文件", "编辑", "帮助"}) {
           auto* m = TComponent::Create<TMenuItem>(f);
           m->SetCaption(cap);
           auto* sub = TComponent::Create<TMenuItem>(f);
           sub->SetCaption("打开");
           m->Add(sub);
           menu->Items()->Add(m);
         }
         auto* bar = PixelMake<TbsSkinMainMenuBar>(f, 260, 24);
         bar->SetSkinData(sd);
         bar->SetMainMenu(menu);
         return bar;
       },
       {normal}},
      {"ribbon",
       [](TForm* f, TbsSkinData* sd) {
         auto* r = PixelMake<TbsRibbon>(f, 300, 120);
         r->SetSkinData(sd);
         r->SetAppButtonCaption("文件");
         for (const char* cap : {"开始", "视图"}) r->Tabs()->Add()->Page()->SetCaption(cap);
         r->SetTabIndex(0);
         return r;
       },
       {normal,
        {"hot",
         [](TControl* c) {
           auto* r = static_cast<TbsRibbon*>(c);
           r->Repaint();  // lays the tabs out
           const TRect hot = r->Tabs()->Items(1)->ItemRect;
           r->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(hot.Left + 5, hot.Top + 5));
         }}}},
      {"treeview",
       [](TForm* f, TbsSkinData* sd) {
         auto* t = PixelMake<TbsSkinTreeView>(f, 160, 110);
         TTreeNode* home = t->Items()->Add(nullptr, "主文件夹");
         for (const char* cap : {"视频", "音乐"}) t->Items()->AddChild(home, cap);
         t->Items()->AddChild(home->Item(0), "电影");
         t->Items()->Add(nullptr, "计算机");
         home->Expand(false);
         t->SetSkinData(sd);
         t->SetSelected(home->Item(1));
         return t;
       },
       {normal, {"skin-drawn", [](TControl* c) { static_cast<TbsSkinTreeView*>(c)->SetDrawSkin(true); }}, disabled}},
      {"listview",
       [](TForm* f, TbsSkinData* sd) {
         auto* l = PixelMake<TbsSkinListView>(f, 200, 90);
         l->SetViewStyle(vsReport);
         for (const char* cap : {"配置名称", "格式"}) {
           TListColumn* col = l->Columns()->Add();
           col->SetCaption(cap);
           col->SetWidth(90);
         }
         for (const char* cap : {"MP4 视频", "AVI 视频", "MP3 音频"}) {
           TListItem* it = l->Items()->Add();
           it->SetCaption(cap);
           it->SubItems()->Add(String(cap).substr(0, 3));
         }
         l->SetHideSelection(false);
         l->SetSkinData(sd);
         l->Items()->Item(1)->SetSelected(true);
         return l;
       },
       {normal,
        {"skin-drawn",
         [](TControl* c) {
           auto* l = static_cast<TbsSkinListView*>(c);
           l->SetDrawSkinLines(true);
           l->SetDrawSkin(true);
         }},
        disabled}},
      {"mditabs", PixelMDITabsBar,
       {normal,
        {"hot",
         [](TControl* c) {
           auto* bar = static_cast<TbsSkinMDITabsBar*>(c);
           bar->Repaint();  // lays the tabs out
           const TRect r = bar->Tabs(1)->ObjectRect;
           bar->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(r.Left + r.Width() / 2, r.Top + r.Height() / 2));
         }},
        {"buttons", [](TControl* c) { static_cast<TbsSkinMDITabsBar*>(c)->SetTabKind(bstkButton); }},
        {"close-add",
         [](TControl* c) {
           auto* bar = static_cast<TbsSkinMDITabsBar*>(c);
           bar->ShowCloseButtons = true;
           bar->SetShowAddButton(true);
         }},
        {"hidden",
         [](TControl* c) {
           auto* bar = static_cast<TbsSkinMDITabsBar*>(c);
           bar->MinTabWidth = 120;
           bar->Repaint();  // lays the tabs out and adds the hidden tabs' list button
         }}}},
  };
}

class SkinPixelBaseline : public testkit::ControlTest {};

TEST_F(SkinPixelBaseline, EveryControlInEveryStateAndSkinMatchesThePinnedPixels) {
  std::vector<std::string> skinNames;
  for (const auto& s : assets::UserSkins()) skinNames.push_back(s.Name);
  skinNames.push_back(assets::FixedSkin().Name);
  TbsCompressedSkinList list(nullptr);
  assets::LoadUserSkinList(list);
  assets::LoadFixedSkinList(list);
  ASSERT_EQ(list.Skins()->Count(), static_cast<int>(skinNames.size()));

  const std::vector<TPixelCase> cases = PixelCases();
  std::vector<std::pair<std::string, std::string>> hashes;
  TForm* form = testkit::ShowBareForm(20, 20, 330, 150, TColor(0xE8E4E0));
  skinNames.push_back("default");  // last: no skin data, the default look
  for (int i = 0; i < static_cast<int>(skinNames.size()); ++i) {
    TbsSkinData data(nullptr);
    TbsSkinData* sd = nullptr;
    if (i < list.Skins()->Count()) {
      data.SetSkinIndex(i);
      data.SetSkinList(&list);
      ASSERT_FALSE(data.Empty);
      data.FEnableSkinEffects = false;  // no timed animation: the pictures are the steady states
      sd = &data;
    }
    for (const TPixelCase& pc : cases)
      for (const TPixelState& st : pc.States) {
        const std::string key = skinNames[static_cast<std::size_t>(i)] + "/" + pc.Control + "/" + st.first;
        TControl* c = pc.Make(form, sd);
        st.second(c);
        ProcessMessages();
        form->Repaint();
        ProcessMessages();
        std::unique_ptr<TBitmap> shot;
        TRect r;
        if (auto* w = dynamic_cast<TWinControl*>(c)) {
          shot = testkit::GrabWithDescendants(w->Handle());
          if (shot) r = {0, 0, shot->Width(), shot->Height()};
        } else {
          shot = testkit::Grab(form->Handle());
          r = c->BoundsRect();
        }
        ASSERT_TRUE(shot) << key;
        hashes.emplace_back(key, PixelBaselineHash(*shot, r));
        if (const char* dir = std::getenv("TOLVANE_PIXEL_PNGS")) {
          std::string name = key;
          for (char& ch : name) ch = ch == '/' ? '_' : ch;
          TBitmap part;
          part.SetSize(r.Width(), r.Height());
          part.Canvas()->CopyRect(TRect{0, 0, r.Width(), r.Height()}, shot->Canvas(), r);
          testkit::SaveGrabPng(part, (std::string(dir) + "/" + name + ".png").c_str());
        }
        if (sd) sd->FEnableSkinEffects = false;  // a case may have switched them on
        // Everything made for the case goes with it: the form owns only what a case made.
        while (form->ComponentCount() > 0) delete form->Components(form->ComponentCount() - 1);
        ProcessMessages();
      }
  }
  delete form;

  if (const char* pin = std::getenv("TOLVANE_PIN_PIXELS")) {
    std::ofstream out(pin);
    for (const auto& [key, hash] : hashes) out << "{\"" << key << "\", \"" << hash << "\"},\n";
    ASSERT_TRUE(out.good()) << pin;
    return;
  }
  EXPECT_EQ(kPinnedPixels.size(), hashes.size()) << "the pinned table and the cases differ; re-pin with pin-pixels";
  for (const auto& [key, hash] : hashes) {
    const auto it = kPinnedPixels.find(key);
    if (it == kPinnedPixels.end()) {
      ADD_FAILURE() << key << " is not pinned";
      continue;
    }
    EXPECT_EQ(it->second, hash) << key << " draws differently from its pinned picture";
  }
}

}  // namespace
