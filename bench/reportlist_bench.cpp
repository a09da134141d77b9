// Report list benchmark (not a test): the converter's queue list with 1,000 rows, each with a
// progress cell; milliseconds to repaint a visible page, and the time and repainted rows of one
// progress-cell update.
//
//   reportlist_bench [--smoke]
//     --smoke   three rounds instead of 300: only that it runs (the figures mean little)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "listview/ReportList.h"
#include "platform/controls/Forms.h"
#include "platform/core/Format.h"
#include "platform/win/MessageLoop.h"

using namespace pl;
using namespace pl::listview;

namespace {

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
  const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  InitPlatform(argc, argv);
  Application->Initialize();
  TForm* form = TCustomForm::Create<TForm>(nullptr);
  form->SetBorderStyle(bsNone);
  form->SetBounds(0, 0, 660, 480);
  form->Show();
  auto* lv = TComponent::Create<TReportListView>(form);
  lv->SetBounds(0, 0, 660, 480);
  lv->SetParent(form);
  lv->SetViewStyle(vsReport);
  lv->SetGridLines(true);
  lv->SetOwnerDraw(true);
  lv->SetRowSelect(true);
  lv->SetItemHeight(20);
  lv->ProgressSettings()->SetColorFrom(clBlue);
  lv->ProgressSettings()->SetFontColorFrom(clWhite);
  const char* captions[] = {"序号", "视频源文件", "源格式", "目标格式", "当前时间", "转换大小", "转换进度", "状态"};
  const int widths[] = {40, 120, 60, 60, 80, 70, 100, 70};
  for (int c = 0; c < 8; ++c) {
    TListColumn* col = lv->Columns()->Add();
    col->SetCaption(captions[c]);
    col->SetWidth(widths[c]);
  }
  lv->Items()->BeginUpdate();
  for (int r = 0; r < 1000; ++r) {
    lv->Items()->Add();
    lv->SetTextAtColRow(0, r, IntToStr(r + 1));
    lv->SetTextAtColRow(1, r, "视频 " + IntToStr(r) + ".avi");
    lv->SetTextAtColRow(2, r, "AVI");
    lv->SetTextAtColRow(3, r, "MP4");
    lv->SetTextAtColRow(4, r, "00:01:00");
    lv->SetTextAtColRow(5, r, "12.5 MB");
    lv->SetProgressCell(r, 6, r % 101);
    lv->SetTextAtColRow(7, r, "转换中");
  }
  lv->Items()->EndUpdate();
  ProcessMessages();
  PaintPendingWindows();
  std::vector<int> drawnRows;
  lv->OnDrawItem = [&](TObject*, TCanvas*, int index, TRect, TOwnerDrawState) { drawnRows.push_back(index); };
  using Clock = std::chrono::steady_clock;
  std::vector<double> page, update;
  size_t worstRows = 0;
  int page0 = lv->VisibleItems();
  const int rounds = smoke ? 3 : 300;
  for (int k = 0; k < rounds; ++k) {
    drawnRows.clear();
    auto t0 = Clock::now();
    lv->Invalidate();
    UpdateWindow(lv->Handle());
    page.push_back(Ms(Clock::now() - t0));
    // One progress update of a visible row, then the repaint it causes.
    drawnRows.clear();
    const int row = k % std::max(1, page0);
    auto t1 = Clock::now();
    lv->SetProgressCell(row, 6, (k * 7) % 101);
    UpdateWindow(lv->Handle());
    update.push_back(Ms(Clock::now() - t1));
    worstRows = std::max(worstRows, drawnRows.size());
    if (drawnRows.size() != 1 || drawnRows[0] != row) std::printf("update of row %d repainted %zu rows\n", row, drawnRows.size());
  }
  std::printf("report list, 1000 rows with a progress cell, 8 columns, %d rows a page (660x480)\n", page0);
  std::printf("repaint a visible page:     median %.2f ms, worst %.2f ms\n", Median(page),
              *std::max_element(page.begin(), page.end()));
  std::printf("one progress-cell update:   median %.2f ms, worst %.2f ms, rows repainted at most %zu\n",
              Median(update), *std::max_element(update.begin(), update.end()), worstRows);
  delete form;
  return 0;
}
