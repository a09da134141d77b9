// List view benchmark (not a test): a report list view of 10,000 owner-data rows and five
// columns; milliseconds to scroll by a page and repaint it, and to repaint in place.
//
//   listview_bench [--smoke]
//     --smoke   three rounds instead of 200: only that it runs (the figures mean little)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/stdctrls/ListView.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/NonClient.h"

using namespace pl;

namespace {

LRESULT ParentProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NOTIFY) {
    auto* hdr = reinterpret_cast<NMHDR*>(lp);
    if (hdr->code == LVN_GETDISPINFO) {
      auto* di = reinterpret_cast<NMLVDISPINFO*>(lp);
      if (di->item.mask & LVIF_TEXT)
        di->item.pszText = di->item.iSubItem == 0 ? "源文件 " + std::to_string(di->item.iItem) + ".avi"
                                                  : std::to_string(di->item.iItem * 7 + di->item.iSubItem);
    }
    return 0;
  }
  return DefWindowProc(h, msg, wp, lp);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  InitPlatform(argc, argv);
  InitCommonControls();
  WNDCLASS wc;
  wc.lpfnWndProc = MakeWndProc(ParentProc);
  wc.lpszClassName = "BenchParent";
  RegisterClass(wc);
  HWND form = CreateWindowEx(0, "BenchParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, 0, nullptr);
  HWND lv = CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA, 0, 0, 800, 600,
                           form, 1, nullptr);
  SendMessage(lv, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES);
  for (int c = 0; c < 5; ++c) {
    LVCOLUMN col;
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    col.pszText = "列 " + std::to_string(c);
    col.cx = 150;
    SendMessage(lv, LVM_INSERTCOLUMN, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
  }
  SendMessage(lv, LVM_SETITEMCOUNT, 10000);
  PaintPendingWindows();
  int page = static_cast<int>(SendMessage(lv, LVM_GETCOUNTPERPAGE));
  using Clock = std::chrono::steady_clock;
  std::vector<double> scroll, repaint;
  const int rounds = smoke ? 3 : 200;
  for (int k = 0; k < rounds; ++k) {
    auto t0 = Clock::now();
    SendMessage(lv, WM_VSCROLL, SB_PAGEDOWN, 0);
    UpdateWindow(lv);
    auto t1 = Clock::now();
    InvalidateRect(lv, nullptr, TRUE);
    UpdateWindow(lv);
    auto t2 = Clock::now();
    scroll.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    repaint.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    if (SendMessage(lv, LVM_GETTOPINDEX) >= 10000 - page) SendMessage(lv, WM_VSCROLL, SB_TOP, 0);
  }
  std::printf("list view, 10000 owner-data rows, 5 columns, %d rows a page (800x600)\n", page);
  std::printf("scroll a page and repaint: median %.2f ms, worst %.2f ms\n", Median(scroll),
              *std::max_element(scroll.begin(), scroll.end()));
  std::printf("repaint in place:          median %.2f ms, worst %.2f ms\n", Median(repaint),
              *std::max_element(repaint.begin(), repaint.end()));
  DestroyWindow(form);
  return 0;
}
