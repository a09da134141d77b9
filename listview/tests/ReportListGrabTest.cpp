// Run by hand to look at the queue list: writes PNGs of the converter's queue list (plain header,
// as the converter keeps it) and of the same list with an owner-drawn header to
// $TOLVANE_GRAB_PNG (…-owner.png for the second), e.g.
//   xvfb-run -a env QT_QPA_PLATFORM=xcb TOLVANE_GRAB_PNG=/tmp/queue.png listview_tests
//     --gtest_also_run_disabled_tests --gtest_filter='ReportListGrab.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "listview/ReportList.h"
#include "platform/core/Format.h"
#include "platform/gfx/ImageCodecs.h"
#include "platform/stdctrls/tests/StdTest.h"
#include "platform/testkit/Testkit.h"

using namespace pl;
using namespace pl::listview;

namespace {

class ReportListGrab : public stdtest::StdControlTest {
 protected:
  void Shoot(TForm* form, const String& path) {
    ProcessMessages();
    PaintPendingWindows();
    std::unique_ptr<TBitmap> shot = testkit::Grab(form->Handle());
    std::function<void(HWND)> compose = [&](HWND parentWnd) {
      EnumChildWindows(parentWnd, [&](HWND child) {
        if (GetParent(child) != parentWnd) return TRUE;
        RECT r{};
        GetWindowRect(child, &r);
        POINT p{r.Left, r.Top};
        ScreenToClient(form->Handle(), &p);
        if (std::unique_ptr<TBitmap> part = testkit::Grab(child)) shot->Canvas()->Draw(p.X, p.Y, part.get());
        compose(child);
        return TRUE;
      });
    };
    compose(form->Handle());
    TPngImage png;
    png.Assign(shot.get());
    png.SaveToFile(path);
  }
};

TEST_F(ReportListGrab, DISABLED_QueueList) {
  const char* out = std::getenv("TOLVANE_GRAB_PNG");
  if (!out) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  for (bool ownerHeader : {false, true}) {
    TForm* form = stdtest::ShownForm();
    form->SetBounds(50, 50, 640, 260);
    auto* lv = stdtest::Child<TReportListView>(form, form, TRect{8, 8, 632, 252});
    lv->SetViewStyle(vsReport);
    lv->SetGridLines(true);
    lv->SetOwnerDraw(true);
    lv->SetRowSelect(true);
    lv->SetHeaderColor(static_cast<TColor>(0xE9B478));
    lv->SetHeaderHeight(15);
    lv->HeaderFont()->SetName("宋体");
    lv->HeaderFont()->SetHeight(-12);
    lv->HeaderFont()->SetCharset(GB2312_CHARSET);
    lv->SetItemHeight(20);
    lv->ProgressSettings()->SetColorFrom(clBlue);
    lv->ProgressSettings()->SetFontColorFrom(clWhite);
    lv->ProgressSettings()->SetValueFormat("%d%%");
    lv->PrintSettings()->DateFormat = "dd/mm/yyyy";
    lv->PrintSettings()->PageNumSep = "/";
    lv->DetailView()->Font()->SetColor(clBlue);
    const char* captions[] = {"序号", "视频源文件", "源格式", "目标格式", "当前时间", "转换大小", "转换进度", "状态"};
    const int widths[] = {40, 120, 60, 60, 80, 70, 100, 70};
    for (int c = 0; c < 8; ++c) {
      TListColumn* col = lv->Columns()->Add();
      col->SetCaption(captions[c]);
      col->SetWidth(widths[c]);
    }
    if (ownerHeader) lv->SetHeaderOwnerDraw(true);
    struct Row {
      const char *file, *from, *to, *time, *size;
      int progress;
      const char* state;
    } rows[] = {{"假期视频.avi", "AVI", "MP4", "00:03:25", "48.2 MB", 100, "完成"},
                {"concert_live_recording.mkv", "MKV", "MP4", "00:31:08", "512.0 MB", 45, "转换中"},
                {"讲座录像.wmv", "WMV", "AVI", "00:05:10", "21.7 MB", 8, "转换中"},
                {"family_dinner.mov", "MOV", "3GP", "00:00:00", "0 KB", 0, "等待"},
                {"音乐会.flv", "FLV", "MP3", "00:00:00", "0 KB", 0, "等待"},
                {"clip.mp4", "MP4", "WMV", "00:00:12", "3.1 MB", 73, "暂停"}};
    int r = 0;
    for (const Row& row : rows) {
      lv->Items()->Add();
      lv->SetTextAtColRow(0, r, IntToStr(r + 1));
      lv->SetTextAtColRow(1, r, row.file);
      lv->SetTextAtColRow(2, r, row.from);
      lv->SetTextAtColRow(3, r, row.to);
      lv->SetTextAtColRow(4, r, row.time);
      lv->SetTextAtColRow(5, r, row.size);
      lv->SetProgressCell(r, 6, row.progress);
      lv->SetTextAtColRow(7, r, row.state);
      ++r;
    }
    lv->Items()->Item(1)->SetSelected(true);
    lv->Items()->Item(1)->SetFocused(true);
    lv->SetFocus();
    String path = out;
    if (ownerHeader) path = path.substr(0, path.size() - 4) + "-owner.png";
    Shoot(form, path);
    delete form;
  }
}

// Links, check boxes, mini-HTML and rich-text cells, the detail line and a sorted owner-drawn
// header, written to …-cells.png.
TEST_F(ReportListGrab, DISABLED_CellKinds) {
  const char* out = std::getenv("TOLVANE_GRAB_PNG");
  if (!out) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  TForm* form = stdtest::ShownForm();
  form->SetBounds(50, 50, 560, 240);
  auto* lv = stdtest::Child<TReportListView>(form, form, TRect{8, 8, 552, 232});
  lv->SetViewStyle(vsReport);
  lv->SetOwnerDraw(true);
  lv->SetGridLines(true);
  lv->SetCheckboxes(true);
  lv->SetURLShow(true);
  lv->SetItemHeight(34);
  lv->DetailView()->SetVisible(true);
  lv->DetailView()->SetColumn(3);
  lv->DetailView()->SetHeight(14);
  lv->DetailView()->SetIndent(24);
  lv->SetHeaderColor(static_cast<TColor>(0xE9B478));
  lv->SetHeaderHeight(16);
  lv->SetHeaderOwnerDraw(true);
  const char* captions[] = {"名称", "链接", "说明", ""};
  const int widths[] = {140, 170, 200, 0};
  for (TBitmap* glyph : {lv->SortUpGlyph(), lv->SortDownGlyph()}) {
    glyph->SetSize(9, 6);
    glyph->Canvas()->Brush()->SetColor(clFuchsia);
    glyph->Canvas()->FillRect(TRect{0, 0, 9, 6});
    glyph->Canvas()->Brush()->SetColor(clGray);
    glyph->Canvas()->Pen()->SetColor(clGray);
    if (glyph == lv->SortUpGlyph()) glyph->Canvas()->Polygon({{0, 5}, {8, 5}, {4, 0}});
    else glyph->Canvas()->Polygon({{0, 0}, {8, 0}, {4, 5}});
  }
  for (int c = 0; c < 4; ++c) {
    TListColumn* col = lv->Columns()->Add();
    col->SetCaption(captions[c]);
    col->SetWidth(widths[c]);
  }
  struct Row {
    const char *name, *link, *note, *detail;
    bool checked;
  } rows[] = {
      {"片头.avi", "http://example.org/intro", "<b>粗体</b> 和 <font color=\"clred\">红色</font> 文字", "详细: 00:01:12", true},
      {"访谈.mkv", "mailto:someone@example.org",
       "{\\rtf1{\\colortbl ;\\red0\\green128\\blue0;}\\fs18 \\b RTF\\b0  \\cf1 green\\cf0  text}", "详细: 00:45:00",
       false},
      {"片尾.mp4", "plain text", "<i>italic</i> <u>underline</u>", "详细: 00:00:30", true}};
  int r = 0;
  for (const Row& row : rows) {
    lv->Items()->Add();
    lv->SetTextAtColRow(0, r, row.name);
    lv->SetTextAtColRow(1, r, row.link);
    lv->SetTextAtColRow(2, r, row.note);
    lv->SetTextAtColRow(3, r, row.detail);
    lv->Items()->Item(r)->SetChecked(row.checked);
    ++r;
  }
  lv->SetSortShow(true);
  lv->SetSortColumn(0);
  String path = out;
  Shoot(form, path.substr(0, path.size() - 4) + "-cells.png");
  delete form;
}

}  // namespace
