// Shell list benchmark (not a test): a skinned folder list in the report style shows a folder of
// 5,000 files and 40 folders with icons and details. Milliseconds from the navigation call to the
// painted page (first time and again), for a refresh (what a change in the folder runs on the UI
// thread), and for a column sort. Build it Release for the figures.
//   shell_list_bench [--files N] [--runs N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/shell/ShellItems.h"
#include "platform/stdctrls/CommCtrl.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/NonClient.h"
#include "skin/shell/bsShellListView.h"

using namespace pl;
using namespace skin;

namespace {

using Clock = std::chrono::steady_clock;

struct Figure {
  double Median, Best, Worst;
};

Figure Time(int Runs, const std::function<void()>& Prepare, const std::function<void()>& Work) {
  std::vector<double> ms;
  for (int i = 0; i < Runs; ++i) {
    Prepare();
    const auto start = Clock::now();
    Work();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms.front(), ms.back()};
}

void Print(const char* What, const Figure& F) {
  std::printf("%-44s median %7.1f ms   best %7.1f ms   worst %7.1f ms\n", What, F.Median, F.Best, F.Worst);
}

}  // namespace

int main(int argc, char** argv) {
  int files = 5000, runs = 11;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--files") == 0) files = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  InitPlatform(argc, argv);
  char pattern[] = "/tmp/tolvane_shell_bench_XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string big = pattern, small = big + "/small";
  std::filesystem::create_directory(small);
  const char* kinds[] = {".mp4", ".avi", ".mkv", ".mov", ".mp3", ".flv", ".wmv", ".txt"};
  for (int i = 0; i < 39; ++i) std::filesystem::create_directory(big + "/文件夹 " + std::to_string(i));
  for (int i = 0; i < files; ++i)
    std::ofstream(big + "/视频 " + std::to_string(100000 + i * 7919 % 100000) + kinds[i % 8]) << std::string(i % 4096, 'x');

  CreateDesktopShellFolder();
  TForm* form = TCustomForm::Create<TForm>(nullptr);
  form->SetBounds(40, 40, 900, 600);
  form->Show();
  auto* view = TComponent::Create<TbsSkinFileListView>(form);
  view->SetBounds(0, 0, 900, 600);
  view->SetParent(form);
  view->SetViewStyle(vsReport);
  view->SetRowSelect(true);
  PaintPendingWindows();
  const auto paint = [&] {
    view->Invalidate();
    UpdateWindow(view->Handle());
  };
  const auto show = [&](const std::string& Path) {
    view->SetPath(Path);
    paint();
  };

  const auto cold = Clock::now();
  show(big);
  const double first = std::chrono::duration<double, std::milli>(Clock::now() - cold).count();
  const int rows = view->FolderCount();
  const Figure again = Time(runs, [&] { show(small); }, [&] { show(big); });
  const Figure refresh = Time(runs, [] {}, [&] {
    view->Refresh();
    paint();
  });
  int column = 1;
  const Figure sort = Time(runs, [] {}, [&] {
    NMLISTVIEW nm;
    nm.hdr.code = LVN_COLUMNCLICK;
    nm.iSubItem = column;
    view->Perform(CN_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
    paint();
  });
  std::printf("shell folder list, report style 900x600: %d rows (%d files, 39 folders, small folder)\n", rows, files);
  std::printf("%-44s %7.1f ms\n", "show the folder, first time (icons loaded)", first);
  Print("show the folder again", again);
  Print("refresh in place (a change in the folder)", refresh);
  Print("sort by size (column click)", sort);
  delete form;
  FreeDesktopShellFolder();
  std::filesystem::remove_all(big);
  return 0;
}
