// Menu-bar benchmark: a skinned form whose bar shows 12 items, the first one's submenu open. The
// cursor moves from item to item across the bar (as a person sweeping the bar) and each hop is
// timed from the cursor's arrival to the next item's submenu shown and painted: the bar's 50 ms
// tracking round plus the switch itself. Also the switch alone (one tracking round run at once).
//
//   menubar_bench [--runs N]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/bsSkinMainMenuBar.h"
#include "skin/forms/tests/FormTestSkin.h"
#include "skin/forms/tests/bsMenuBarTestSkin.h"

using namespace pl;
using namespace skin;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration D) { return std::chrono::duration<double, std::milli>(D).count(); }

TMenuItem* OpenMenu(TbsSkinForm* Sf) {
  TbsSkinPopupWindow* w = Sf->SkinMenu()->DeepestWindow();
  return w && w->ItemCount() > 0 ? w->Item(0)->MenuItem->Parent() : nullptr;
}

void Report(const char* What, std::vector<double> V) {
  std::sort(V.begin(), V.end());
  std::printf("%-44s median %7.2f ms  best %7.2f ms  worst %7.2f ms  (%zu hops)\n", What, V[V.size() / 2], V.front(),
              V.back(), V.size());
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
  InitPlatform(argc, argv);

  TForm* form = TCustomForm::Create<TForm>(nullptr);
  form->SetBounds(40, 40, 1000, 400);
  form->SetCaption("格式转换");
  auto* frame = TComponent::Create<TbsSkinData>(form);
  formtest::BuildTestSkin(*frame);
  auto* sf = TComponent::Create<TbsSkinForm>(form);
  sf->SetSkinData(frame);
  TbsSkinData* barSkin = menutest::BuildMenuSkin(form);
  menutest::AddMenuBarSkin(barSkin);
  auto* menu = TComponent::Create<TMainMenu>(form);
  for (int i = 0; i < 12; ++i) {
    auto* top = TComponent::Create<TMenuItem>(form);
    top->SetCaption("菜单" + std::to_string(i + 1));
    for (int j = 0; j < 8; ++j) {
      auto* sub = TComponent::Create<TMenuItem>(form);
      sub->SetCaption("命令 " + std::to_string(j + 1));
      top->Add(sub);
    }
    menu->Items()->Add(top);
  }
  auto* bar = TComponent::Create<TbsSkinMainMenuBar>(form);
  bar->SetParent(form);
  bar->SetSkinData(barSkin);
  bar->SetMainMenu(menu);
  sf->SetMainMenuBar(bar);
  form->Show();
  ProcessMessages();
  bar->CalcObjectsRects();

  const auto center = [&](int I) {
    const TRect& r = bar->Object(I)->ObjectRect;
    return bar->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  };
  const auto press = [&] {
    const TRect& r = bar->Object(0)->ObjectRect;
    const TPoint s = bar->ClientToScreen({r.Left + 4, r.Top + 4});
    SetCursorPos(s.X, s.Y);
    bar->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(r.Left + 4, r.Top + 4));  // the cursor came onto the bar
    bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.Left + 4, r.Top + 4));
    bar->Perform(WM_LBUTTONUP, 0, MAKELPARAM(r.Left + 4, r.Top + 4));
    ProcessMessages();
  };
  std::vector<double> tracked, alone;
  for (int run = 0; run < runs; ++run) {
    press();
    for (int i = 1; i < 12; ++i) {
      const TPoint p = center(i);
      TMenuItem* want = static_cast<TbsSkinMainMenuBarItem*>(bar->Object(i))->MenuItem;
      const Clock::time_point t0 = Clock::now();
      SetCursorPos(p.X, p.Y);
      while (OpenMenu(sf) != want && Ms(Clock::now() - t0) < 1000) ProcessMessages();
      ProcessMessages();
      tracked.push_back(Ms(Clock::now() - t0));
    }
    sf->SkinMenu()->Hide();
    ProcessMessages();
    press();
    for (int i = 1; i < 12; ++i) {
      const TPoint p = bar->ScreenToClient(center(i));
      const Clock::time_point t0 = Clock::now();
      bar->TestActive(p.X, p.Y);
      ProcessMessages();
      alone.push_back(Ms(Clock::now() - t0));
    }
    sf->SkinMenu()->Hide();
    ProcessMessages();
  }
  Report("hover to the next submenu shown (tracking):", tracked);
  Report("switch alone (one tracking round):", alone);
  delete form;
  ProcessMessages();
  return 0;
}
