// Run by hand on an X server to look at and use the menu bar: shows three skinned forms with the
// skin file $TOLVANE_GRAB_SKIN (a .skn container; the code-built test skin without it) for
// $TOLVANE_GRAB_SECONDS seconds, while a script drives them (xdotool) and grabs the screen:
//   a main form with a six-item bar at (40, 40) 560 × 300, a narrow form whose items overflow
//   behind the marker at (620, 40) 260 × 200, and a form whose bar carries a maximized child's
//   buttons at (40, 380) 560 × 200 (an MDI main form with a maximized child). E.g. with openbox on DISPLAY:
//     QT_QPA_PLATFORM=xcb TOLVANE_GRAB_SECONDS=20 TOLVANE_GRAB_SKIN=Blue.skn skin_forms_tests
//       --gtest_also_run_disabled_tests --gtest_filter='MainMenuBarGrab.*'
// MainMenuBarGrab.DISABLED_MDIFormWithTwoChildren shows an MDI main form at (40, 40) 760 × 520
// with the bar and two children side by side, each with an edit: "任务 1" merges its own menu
// (its "编辑(&E)" replaces the main one, "视图(&V)" comes before "窗口(&W)"), "任务 2" has none;
// "窗口(&W)" activates the next child or the one picked from its list.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls/Menus.h"
#include "platform/testkit/Xvfb.h"
#include "skin/controls/bsSkinEdit.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/bsSkinMainMenuBar.h"
#include "skin/forms/tests/FormTestSkin.h"
#include "skin/forms/tests/bsMenuBarTestSkin.h"

using namespace pl;
using namespace skin;

namespace {

struct TTop {
  const char* Caption;
  std::vector<const char*> Subs;
};

const std::vector<TTop> kMenu = {
    {"文件(&F)", {"添加文件...", "添加文件夹...", "-", "退出"}},
    {"编辑(&E)", {"全选", "删除所选", "清空列表"}},
    {"转换(&C)", {"开始转换", "暂停", "停止"}},
    {"播放(&P)", {"播放", "截图"}},
    {"工具(&T)", {"媒体信息", "设置..."}},
    {"帮助(&H)", {"使用帮助", "关于"}},
};

// T's item with its submenu items, all owned by Owner.
TMenuItem* MakeTop(TComponent* Owner, const TTop& T) {
  auto* m = TComponent::Create<TMenuItem>(Owner);
  m->SetCaption(T.Caption);
  for (const char* s : T.Subs) {
    auto* sub = TComponent::Create<TMenuItem>(Owner);
    sub->SetCaption(s);
    m->Add(sub);
  }
  return m;
}

TMainMenu* MakeMenu(TComponent* Owner) {
  auto* menu = TComponent::Create<TMainMenu>(Owner);
  for (const TTop& t : kMenu) menu->Items()->Add(MakeTop(Owner, t));
  menu->Items()->Items(3)->Items(1)->SetEnabled(false);
  return menu;
}

// The skin file named by $TOLVANE_GRAB_SKIN, else the test skin with its menu bar (owned by Owner).
TbsSkinData* GrabSkinData(TComponent* Owner) {
  auto* sd = TComponent::Create<TbsSkinData>(Owner);
  if (const char* file = std::getenv("TOLVANE_GRAB_SKIN")) {
    sd->LoadFromCompressedFile(file);
  } else {
    formtest::BuildTestSkin(*sd);
    menutest::AddMenuBarSkin(sd);
  }
  return sd;
}

// Handles the windows' events for ASeconds seconds.
void RunFor(const char* ASeconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(ASeconds));
  // RunEventsUntil gives up after 20 s: the whole time is waited in rounds.
  while (std::chrono::steady_clock::now() < end)
    testkit::RunEventsUntil([&] { return std::chrono::steady_clock::now() >= end; });
}

// Skipped without $TOLVANE_GRAB_SECONDS; else the application is set up and the grab skin made
// (sd, owned by owner, which the case deletes).
class MainMenuBarGrab : public ::testing::Test {
 protected:
  void SetUp() override {
    seconds = std::getenv("TOLVANE_GRAB_SECONDS");
    if (!seconds) GTEST_SKIP() << "TOLVANE_GRAB_SECONDS not set";
    Application->Initialize();
    owner = TComponent::Create<TComponent>(nullptr);
    sd = GrabSkinData(owner);
    ASSERT_FALSE(sd->Empty) << std::getenv("TOLVANE_GRAB_SKIN");
  }
  const char* seconds = nullptr;
  TComponent* owner = nullptr;
  TbsSkinData* sd = nullptr;
};

TEST_F(MainMenuBarGrab, DISABLED_FormsWithMenuBars) {
  TMainMenu* menu = MakeMenu(owner);
  std::vector<TForm*> forms;
  const auto make = [&](const char* caption, int x, int y, int w, int h, bool AMDI = false) {
    TForm* f = nullptr;
    if (AMDI) {
      Application->CreateForm(&f);  // the main form: its maximized child goes to its bar
      f->SetFormStyle(fsMDIForm);
    } else {
      f = TCustomForm::Create<TForm>(nullptr);
    }
    forms.push_back(f);
    f->SetBounds(x, y, w, h);
    f->SetCaption(caption);
    auto* c = TComponent::Create<TbsSkinForm>(f);
    c->SetSkinData(sd);
    c->SetMenusSkinData(sd);
    f->SetColor(sd->SkinColors()->cBtnFace());
    auto* bar = TComponent::Create<TbsSkinMainMenuBar>(f);
    bar->SetParent(f);
    bar->SetSkinData(sd);
    bar->SetMainMenu(menu);
    c->SetMainMenuBar(bar);
    return bar;
  };
  make("格式转换", 40, 40, 560, 300);
  make("窄窗口", 620, 40, 260, 200);
  make("MDI 主窗口", 40, 380, 560, 200, true);
  // TOLVANE_GRAB_FORM=n shows only the n-th form (0..2).
  const char* only = std::getenv("TOLVANE_GRAB_FORM");
  const auto shown = [&](int I) { return !only || std::string(only) == "all" || std::atoi(only) == I; };
  for (size_t i = 0; i < forms.size(); ++i)
    if (shown(static_cast<int>(i))) forms[i]->Show();
  // The MDI form's child, maximized: its buttons go to the bar and its caption to the form's.
  TForm* child = nullptr;
  if (shown(2)) {
    child = TCustomForm::Create<TForm>(Application);
    child->SetFormStyle(fsMDIChild);
    child->SetCaption("任务 1");
    child->SetBounds(10, 10, 300, 120);
    auto* childSkin = TComponent::Create<TbsSkinForm>(child);
    childSkin->SetSkinData(sd);
    child->Show();
    Application->ProcessMessages();
    childSkin->SetWindowState(wsMaximized);
  }
  RunFor(seconds);
  delete child;
  for (TForm* f : forms) delete f;
  delete owner;
  Application->ProcessMessages();
}

TEST_F(MainMenuBarGrab, DISABLED_MDIFormWithTwoChildren) {
  TForm* main = nullptr;
  Application->CreateForm(&main);
  main->SetFormStyle(fsMDIForm);
  main->SetBounds(40, 40, 760, 520);
  main->SetCaption("MDI 主窗口");
  main->SetColor(sd->SkinColors()->cBtnFace());
  auto* mainSkin = TComponent::Create<TbsSkinForm>(main);
  mainSkin->SetSkinData(sd);
  mainSkin->SetMenusSkinData(sd);
  TMainMenu* menu = MakeMenu(main);
  const BYTE groups[] = {0, 1, 2, 3, 4, 9};
  for (int i = 0; i < menu->Items()->Count(); ++i) menu->Items()->Items(i)->SetGroupIndex(groups[i]);
  // "窗口(&W)": the next child, then the children's list (the window menu).
  auto* window = TComponent::Create<TMenuItem>(main);
  window->SetCaption("窗口(&W)");
  window->SetGroupIndex(8);
  auto* next = TComponent::Create<TMenuItem>(main);
  next->SetCaption("下一个窗口");
  next->OnClick = [main](TObject*) { main->Next(); };
  window->Add(next);
  auto* line = TComponent::Create<TMenuItem>(main);
  line->SetCaption("-");
  window->Add(line);
  menu->Items()->Insert(5, window);
  main->SetWindowMenu(window);
  auto* bar = TComponent::Create<TbsSkinMainMenuBar>(main);
  bar->SetParent(main);
  bar->SetSkinData(sd);
  bar->SetMainMenu(menu);
  mainSkin->SetMainMenuBar(bar);
  main->Show();
  const auto child = [&](const char* name, const char* caption, int x, bool AMenu) {
    TForm* c = TCustomForm::Create<TForm>(Application);
    c->SetName(name);  // the window menu links its items to the children by name
    c->SetFormStyle(fsMDIChild);
    c->SetCaption(caption);
    c->SetBounds(x, 10, 340, 260);
    c->SetColor(sd->SkinColors()->cBtnFace());
    if (AMenu) {
      auto* m = TComponent::Create<TMainMenu>(c);
      const std::pair<TTop, BYTE> tops[] = {{{"编辑(&E)", {"撤销", "复制任务"}}, 1},
                                            {{"视图(&V)", {"放大", "缩小", "实际大小"}}, 5}};
      for (const auto& [t, group] : tops) {
        TMenuItem* item = MakeTop(c, t);
        item->SetGroupIndex(group);
        m->Items()->Add(item);
      }
    }
    auto* cs = TComponent::Create<TbsSkinForm>(c);
    cs->SetSkinData(sd);
    auto* edit = TComponent::Create<TbsSkinEdit>(c);
    edit->SetParent(c);
    edit->SetSkinData(sd);
    edit->SetBounds(16, 16, 200, 24);
    c->Show();
    Application->ProcessMessages();
    return c;
  };
  TForm* first = child("Task1", "任务 1", 10, true);
  TForm* second = child("Task2", "任务 2", 370, false);
  RunFor(seconds);
  delete second;
  delete first;
  delete main;
  delete owner;
  Application->ProcessMessages();
}

}  // namespace
