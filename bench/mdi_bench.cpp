// MDI benchmark: a skinned MDI main form (1200 × 800 where the screen allows) with a tabs bar and 30
// skinned children.
// Times on the main thread, each including the repaint that follows: tile (both modes), cascade,
// maximize all (through one child), restore all, activating a child through its tab, and one step
// of scrolling the client by the horizontal MDI scroll bar's arrow.
//
//   mdi_bench [--runs N] [--skin I]
//   mdi_bench --show [--skin I]   the same window with three children, run until closed (to look
//                                 at it and use it on a display)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "assets/Assets.h"
#include "platform/controls/Forms.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Messages.h"
#include "skin/controls/bsSkinButton.h"
#include "skin/controls/bsSkinLabels.h"
#include "skin/controls/bsSkinMenuButton.h"
#include "skin/controls/bsSkinPanel.h"
#include "skin/controls/bsSkinScrollBar.h"
#include "skin/core/bsSkinData.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/bsSkinMDITabsBar.h"
#include "skin/forms/bsSkinMenus.h"

using namespace pl;
using namespace skin;

namespace {

using Clock = std::chrono::steady_clock;

struct Figure {
  double Median, Worst;
};

// Work and the repaint it causes, each run after an untimed Setup and its repaint.
Figure Time(int Runs, const std::function<void()>& Work, const std::function<void()>& Setup = {}) {
  std::vector<double> ms;
  for (int i = 0; i < Runs; ++i) {
    if (Setup) {
      Setup();
      ProcessMessages();
    }
    const auto start = Clock::now();
    Work();
    ProcessMessages();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms.back()};
}

void Print(const char* What, const Figure& F, double Budget) {
  std::printf("%-46s median %7.2f ms   worst %7.2f ms   (budget %.0f ms)\n", What, F.Median, F.Worst, Budget);
}

const char* const kNames[] = {"视频1.mp4", "片段2.avi", "音乐3.mp3", "电影4.mkv", "录像5.mov"};

struct TDemo {
  TForm* Main = nullptr;
  TbsSkinForm* MainSF = nullptr;
  TbsSkinMDITabsBar* Bar = nullptr;
  TbsSkinData* SD = nullptr;
  int Made = 0;

  TbsSkinForm* AddChild(int X, int Y) {
    TForm* c = TCustomForm::Create<TForm>(Application);
    c->SetName("Child" + std::to_string(++Made));
    c->SetCaption(kNames[(Made - 1) % 5] + (Made > 5 ? " (" + std::to_string(Made) + ")" : String()));
    c->SetFormStyle(fsMDIChild);
    c->SetBounds(X, Y, 360, 240);
    c->OnClose = [](TObject*, TCloseAction& A) { A = caFree; };
    auto* sf = TComponent::Create<TbsSkinForm>(c);
    sf->SetSkinData(SD);
    auto* label = TComponent::Create<TbsSkinStdLabel>(c);
    label->SetCaption("时长 00:03:25   分辨率 1280×720   H.264 / AAC");
    label->SetBounds(12, 12, 330, 20);
    label->SetParent(c);
    label->SetSkinData(SD);
    c->Show();
    return sf;
  }

  void Build(int ASkin) {
    static TbsCompressedSkinList list(nullptr);
    assets::LoadUserSkinList(list);
    SD = TComponent::Create<TbsSkinData>(nullptr);
    SD->SetSkinIndex(std::clamp(ASkin, 0, list.Skins()->Count() - 1));
    SD->SetSkinList(&list);
    Application->CreateForm(&Main);
    Main->SetFormStyle(fsMDIForm);
    Main->SetBounds(40, 40, 1200, 800);
    Main->SetCaption("Tolvane");
    MainSF = TComponent::Create<TbsSkinForm>(Main);
    MainSF->SetSkinData(SD);

    auto* tools = TComponent::Create<TbsSkinPanel>(Main);
    tools->SetSkinDataName("toolpanel");
    tools->SetHeight(34);
    tools->SetAlign(alTop);
    tools->SetParent(Main);
    tools->SetSkinData(SD);
    auto* windowMenu = TComponent::Create<TbsSkinPopupMenu>(Main);
    windowMenu->SetSkinData(SD);
    Main->SetWindowMenu(windowMenu->Items());
    int x = 6;
    const auto button = [&](const char* Caption, std::function<void()> Click) {
      auto* b = TComponent::Create<TbsSkinButton>(tools);
      b->SetCaption(Caption);
      b->SetSkinDataName("toolbutton");
      b->SetBounds(x, 4, 84, 26);
      b->SetParent(tools);
      b->SetSkinData(SD);
      b->OnClick = [Click](TObject*) { Click(); };
      x += 88;
    };
    button("新建", [this] { AddChild(30 * (Made % 8), 30 * (Made % 8)); });
    button("层叠", [this] { MainSF->Cascade(); });
    button("横向平铺", [this] {
      MainSF->TileMode = tbHorizontal;
      MainSF->Tile();
    });
    button("纵向平铺", [this] {
      MainSF->TileMode = tbVertical;
      MainSF->Tile();
    });
    button("全部还原", [this] { MainSF->RestoreAll(); });
    auto* menu = TComponent::Create<TbsSkinMenuButton>(tools);
    menu->SetCaption("窗口");
    menu->SetSkinDataName("toolbutton");
    menu->SetBounds(x, 4, 84, 26);
    menu->SetParent(tools);
    menu->SetSkinData(SD);
    menu->SetSkinPopupMenu(windowMenu);

    Bar = TComponent::Create<TbsSkinMDITabsBar>(Main);
    Bar->SetAlign(alTop);
    Bar->SetTop(40);
    Bar->SetParent(Main);
    Bar->SetSkinData(SD);
    Bar->SetSkinForm(MainSF);
    Bar->ShowCloseButtons = true;
    Bar->OnAddButtonClick = [this](TObject*) { AddChild(30 * (Made % 8), 30 * (Made % 8)); };
    Bar->SetShowAddButton(true);
    MainSF->SetMDITabsBar(Bar);
    Main->Show();
    ProcessMessages();
  }
};

void PressAt(TControl* C, int X, int Y) {
  C->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(X, Y));
  C->Perform(WM_LBUTTONUP, 0, MAKELPARAM(X, Y));
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 21, skinIndex = 0;
  bool show = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--show") == 0) show = true;
    if (i + 1 < argc && std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    if (i + 1 < argc && std::strcmp(argv[i], "--skin") == 0) skinIndex = std::atoi(argv[i + 1]);
  }
  InitPlatform(argc, argv);
  TDemo demo;
  demo.Build(skinIndex);

  if (show) {
    demo.AddChild(20, 20);
    demo.AddChild(260, 120);
    demo.AddChild(500, 220);
    Application->Run();
    return 0;
  }

  for (int i = 0; i < 30; ++i) demo.AddChild(20 * (i % 10), 20 * (i % 10));
  ProcessMessages();
  TForm* main = demo.Main;
  TbsSkinForm* sf = demo.MainSF;
  std::printf("MDI form %d x %d (asked 1200 x 800, kept within the screen), %d skinned children, tabs bar of %d tabs\n",
              main->Width(), main->Height(), main->MDIChildCount(), demo.Bar->TabCount());
  bool flip = false;
  Print("tile (alternating both modes)", Time(runs, [&] {
          sf->TileMode = (flip = !flip) ? tbHorizontal : tbVertical;
          sf->Tile();
        }), 50);
  Print("cascade (from tiled)", Time(runs, [&] { sf->Cascade(); }, [&] { sf->Tile(); }), 50);
  std::vector<Figure> maxs, rests;
  std::vector<double> mx, rs;
  for (int i = 0; i < runs; ++i) {
    TbsSkinForm* child = FindSkinForm(main->MDIChildren(i % main->MDIChildCount()));
    maxs.push_back(Time(1, [&] { child->SetWindowState(wsMaximized); }));
    rests.push_back(Time(1, [&] { child->SetWindowState(wsNormal); }));
  }
  const auto summary = [](std::vector<Figure> F) {
    std::sort(F.begin(), F.end(), [](const Figure& A, const Figure& B) { return A.Median < B.Median; });
    return Figure{F[F.size() / 2].Median, F.back().Median};
  };
  Print("maximize all (one child maximized)", summary(maxs), 50);
  Print("restore all (one child restored)", summary(rests), 50);
  sf->Cascade();
  ProcessMessages();
  int tab = 0;
  Print("activate a child through its tab", Time(runs, [&] {
          demo.Bar->Repaint();
          // The visible tabs, one after another.
          int visible = 0;
          for (int i = 0; i < demo.Bar->TabCount(); ++i) visible += demo.Bar->Tabs(i)->Visible ? 1 : 0;
          const TbsMDITab* t = demo.Bar->Tabs((tab++ * 7) % std::max(1, visible));
          PressAt(demo.Bar, t->ObjectRect.Left + 10, t->ObjectRect.Top + 5);
        }), 50);
  // Children far to the left: the horizontal bar shows; each arrow press scrolls 10 px.
  for (int i = 0; i < main->MDIChildCount(); ++i) {
    TCustomForm* c = main->MDIChildren(i);
    c->SetBounds(c->Left() - 2000, c->Top(), c->Width(), c->Height());
  }
  ProcessMessages();
  TbsSkinScrollBar* hb = sf->MDIHScrollBar();
  if (hb && hb->Visible()) {
    const TRect down = hb->Button(TbsSkinScrollBar::DOWNBUTTON).R;
    Print("scroll the client one step by the bar", Time(runs, [&] {
            PressAt(hb, down.Left + down.Width() / 2, down.Top + down.Height() / 2);
          }), 16);
  } else {
    std::printf("the horizontal MDI scroll bar did not show\n");
  }
  delete main;
  delete demo.SD;
  return 0;
}
